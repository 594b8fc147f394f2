#pragma once
// DebugPanel: the kit's on-screen log (NotiManager), a dark band over the top of the screen
// whose text scrolls by dragging. It starts hidden; the kit root reveals it after the hidden
// four-finger gesture, and only then does it register and start taking lines.
#include "engine/core/GameObject.h"

namespace content {

// The panel, inactive, as the last child of `parent`.
engine::GameObject* BuildDebugPanel(engine::GameObject* parent);

}  // namespace content
