#pragma once
// LEVEL_STATE_EVENT: the level events; a member's name is the analytics event's name.
#include <cstdint>

namespace ZELK {

enum class LEVEL_STATE_EVENT : std::int32_t { start_level = 0, fail_level = 1, win_level = 2 };

const char* to_string(LEVEL_STATE_EVENT state);

}  // namespace ZELK
