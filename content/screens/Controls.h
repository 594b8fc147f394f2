#pragma once
// Controls: what the game screens' tappable parts have in common. A control and everything on
// it are tagged "UI", so that the touch input does not fire the weapon in hand when a finger
// taps a button of the firing view.
#include <string>

#include "content/ui/Widgets.h"

namespace content {

// The height kept free along the screen's bottom edge: the ad banner (50 high) and a gap above it.
inline constexpr float kBannerRoom = 64;

// Tags `object` and its descendants "UI" and answers it.
engine::GameObject* MarkUI(engine::GameObject* object);

// A button (see MakeButton) tagged as a control, its label following the translation `key`
// when one is given.
engine::Button* MakeControl(engine::GameObject* parent, const std::string& name, const Placement& placement,
                            const std::string& sprite, const std::string& key = {}, int fontSize = 28);

// A fixed-size element whose top-right corner is (x, y) from the parent's top-right corner.
Placement TopRight(float x, float y, float width, float height);
// A fixed-size element whose bottom-left corner is (x, y) from the parent's bottom-left corner.
Placement BottomLeft(float x, float y, float width, float height);
// Fills the parent between `top` and `bottom` units from its top and bottom edges.
Placement Between(float top, float bottom);

}  // namespace content
