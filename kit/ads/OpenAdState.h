#pragma once
// OpenAdState: what an app-open ad's result callback is told, after the unit index. None means
// that no ad was shown or that the showing was cut short.
#include <cstdint>

namespace ZELK {

enum class OpenAdState : std::int32_t { None = 0, Open = 1, Click = 2, Closed = 3 };

}  // namespace ZELK
