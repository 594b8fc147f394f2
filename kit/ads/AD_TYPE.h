#pragma once
// AD_TYPE: the kinds of ads. Indexes the switched-off flags and the click callbacks; a member's
// name is written as it stands into analytics parameters ("ad_inter_load_done").
#include <cstdint>

namespace ZELK {

enum class AD_TYPE : std::int32_t { open = 0, resume = 1, banner = 2, inter = 3, reward = 4, native = 5 };

const char* to_string(AD_TYPE type);

}  // namespace ZELK
