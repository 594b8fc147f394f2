#pragma once
// Touch: one finger on the screen in the current frame.
#include "engine/core/Math.h"

namespace engine {

// What a finger did in this frame.
enum class TouchPhase {
    Began,       // it touched the screen in this frame
    Moved,       // it moved in this frame
    Stationary,  // it stayed where it was
    Ended,       // it left the screen in this frame
    Canceled,    // the system took it away (a call, a gesture of the system)
};

struct Touch {
    // Stable for as long as the finger stays down.
    int fingerId = 0;
    // Where it is, in screen pixels (origin top-left, y downwards).
    Vector2 position;
    // How far it moved in this frame.
    Vector2 deltaPosition;
    // What it did in this frame.
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
