#pragma once
// Input: what game code reads about the user's input in the current frame, as the engine we
// model names it. Screen positions are pixels, origin top-left, y downwards. The state
// behind it is the current engine's InputSystem, which hosts and tests feed.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputSystem;

class Input {
  public:
    // The input state that hosts and tests feed.
    static InputSystem& system();

    // Whether the primary pointer (button 0) went down in this frame; other buttons read false.
    static bool GetMouseButtonDown(int button);
    // Whether the primary pointer is held in this frame (the frame it went down included).
    static bool GetMouseButton(int button);
    // Whether the primary pointer went up in this frame.
    static bool GetMouseButtonUp(int button);
    // Where the primary pointer is (or was last).
    static Vector2 mousePosition();
    // How far the mouse wheel turned in this frame, in notches: y up (away from the user) positive.
    static Vector2 mouseScrollDelta();

    // How many fingers the frame knows of, those that ended in it included.
    static int touchCount();
    // The index-th finger, in the order they touched; throws std::out_of_range past touchCount().
    static Touch GetTouch(int index);

    // The accelerometer, in units of standard gravity (lying flat still: about (0, 0, -1)).
    static Vector3 acceleration();

    // Whether the key went down in this frame.
    static bool GetKeyDown(KeyCode key);
    // Whether the key is held.
    static bool GetKey(KeyCode key);
    // Whether the key went up in this frame.
    static bool GetKeyUp(KeyCode key);
};

}  // namespace engine
