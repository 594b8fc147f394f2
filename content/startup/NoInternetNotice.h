#pragma once
// NoInternetNotice: a card at the top of the screen that the kit root shows in every frame in
// which the device is offline. It lets taps through, so the screens under it stay usable.
#include "engine/core/GameObject.h"

namespace content {

// The notice, inactive, as the last child of `parent`.
engine::GameObject* BuildNoInternetNotice(engine::GameObject* parent);

}  // namespace content
