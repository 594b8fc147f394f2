#pragma once
// InterVideoState: what an interstitial's result callback is told. None means that no ad was
// shown or that the showing was cut short.
#include <cstdint>

namespace ZELK {

enum class InterVideoState : std::int32_t { None = 0, Open = 1, Click = 2, Closed = 3 };

}  // namespace ZELK
