#pragma once
// PointerEventData: what a pointer handler is told about the primary pointer.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    // Where the pointer is, in screen pixels.
    Vector2 position;
    // How far it moved since the last frame.
    Vector2 delta;
    // Where the current press began.
    Vector2 pressPosition;
    // The top-most object under the pointer when the press began (valid during the call only).
    GameObject* pointerPressRaycast = nullptr;
    // How far the mouse wheel turned in this frame, in notches: y up (away from the user)
    // is positive, x to the right.
    Vector2 scrollDelta;
    // True while the press has turned into a drag.
    bool dragging = false;
};

}  // namespace engine
