#pragma once
// RatingPopUp: the rate-us pop-up (RateController) on a dimmed screen: five star buttons
// ("star1" to "star5", each with its lit star "starOn" as first child and bound to ClickChoose
// with its own transform), the submit button "submitRate" and the no-thanks button
// "_noThankButton", which appears a few seconds after each opening and closes the pop-up.
#include "engine/core/GameObject.h"

namespace content {

// Seconds after each opening before the no-thanks button shows.
inline constexpr float kNoThanksDelay = 3;

// The pop-up, inactive, as the last child of `parent`.
engine::GameObject* BuildRatingPopUp(engine::GameObject* parent);

}  // namespace content
