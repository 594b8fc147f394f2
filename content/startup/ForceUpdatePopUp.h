#pragma once
// ForceUpdatePopUp: the pop-up that asks for an update when the remote configuration wants
// another version. Its black full-screen background "_forceUpdateBlackPanel" and its refusal
// button "_forceUpdateNo" close it (the kit root adds quitting when the update is forced);
// "GotoMarket" opens the app's store page.
#include "engine/core/GameObject.h"
#include "kit/root/ZELK3rdLib.h"

namespace content {

// The pop-up, inactive, as the last child of `parent`, wired into `kitRoot`. Its card and
// buttons are made the first time it shows (or when the kit root wires a forced update).
engine::GameObject* BuildForceUpdatePopUp(engine::GameObject* parent, ZELK::ZELK3rdLib& kitRoot);

}  // namespace content
