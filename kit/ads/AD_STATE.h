#pragma once
// AD_STATE: the step of an ad's life that an analytics event reports; a member's name is
// written as it stands into analytics parameters ("ad_reward_show_fail").
#include <cstdint>

namespace ZELK {

enum class AD_STATE : std::int32_t {
    load = 0,
    load_done = 1,
    load_fail = 2,
    show = 3,
    show_fail = 4,
    show_open = 5,
    show_open_fail = 6,
    show_resume = 7,
    show_resume_fail = 8,
};

const char* to_string(AD_STATE state);

}  // namespace ZELK
