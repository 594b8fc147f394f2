#pragma once
// RewardVideoState: what a rewarded video's result callback is told. A caller grants the reward
// on Watched and nothing on None (no ad shown, or the showing cut short).
#include <cstdint>

namespace ZELK {

enum class RewardVideoState : std::int32_t { None = 0, Open = 1, Click = 2, Watched = 3, Closed = 4 };

}  // namespace ZELK
