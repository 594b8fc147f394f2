#pragma once
// NoAdNotice: the ad layer's "no ad right now" notice, a small card that rises and fades out
// (AdPopUpMoving) each time the ad layer shows it.
#include "engine/core/GameObject.h"

namespace content {

// The notice, inactive, as the last child of `parent`.
engine::GameObject* BuildNoAdNotice(engine::GameObject* parent);

}  // namespace content
