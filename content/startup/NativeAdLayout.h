#pragma once
// NativeAdLayout: arranges the parts of a native-ad view for the shape of the place it was moved
// into, whenever that shape changes. Every place gets the header (the "sponsored" caption and
// the ad-choices logo), the icon with the headline and the advertiser beside it, and the call
// to action along the bottom. A tall place (a cell of the stun-gun list) stacks the images, the
// body and a row of price and store above the call to action; a wide one (a special-weapon
// entry, the language pop-up) puts the images on the left and the body over price and store on
// the right. The texts end in an ellipsis where they do not fit.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content {

class NativeAdLayout : public engine::Component {
  public:
    // Places as wide as this times their height, or wider, take the side-by-side arrangement.
    static constexpr float kWideFrom = 1.3f;

    void LateUpdate() override;
    // Arranges the parts for a view `size` units large.
    void Arrange(engine::Vector2 size);

  private:
    engine::Vector2 _arrangedFor{-1, -1};
};

}  // namespace content
