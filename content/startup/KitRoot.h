#pragma once
// KitRoot: the service kit's root object (ZELK3rdLib) with everything it owns, on a canvas of
// its own drawn over every screen of the app. Its children, in order: the debug panel (first,
// where the kit looks for it), the no-internet notice, the native-ad view template, the
// rating pop-up, the force-update pop-up, the no-ad notice and the master library with the
// child libraries. The kit starts the child libraries itself when it first runs, all in that
// frame in list order; the debug panel opens with the hidden four-finger gesture.
#include <memory>

#include "engine/core/GameObject.h"

namespace content {

// Drawing order of the kit's canvas among the app's overlay canvases.
inline constexpr int kKitRootSortingOrder = 200;

std::unique_ptr<engine::GameObject> BuildKitRoot();

}  // namespace content
