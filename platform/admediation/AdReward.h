#pragma once
// AdReward: what a watched rewarded ad grants, as configured on the unit.
#include <string>

namespace platform {

struct AdReward {
    std::string label;
    int amount = 0;
    bool operator==(const AdReward&) const = default;
};

}  // namespace platform
