#pragma once
// CrossTrafficEntries: the promoted apps of "CrossTraffic/cross_traffic" with their pictures,
// and their weights in the same order, for the game manager's crossTrafficLst and
// crossTrafficRateLst. A missing document gives no entries; a missing picture leaves its
// entry without one (and logs a warning).
#include <vector>

#include "gameplay/CrossTrafficInfo.h"

namespace content {

struct CrossTrafficEntries {
    std::vector<game::CrossTrafficInfo> items;
    std::vector<int> rates;
};

CrossTrafficEntries LoadCrossTrafficEntries();

}  // namespace content
