#pragma once
// InputSystem: the input state of the current engine and the side that hosts and tests feed.
// Fed events queue up and apply at the start of the next frame, first thing in the frame, so
// that game code sees a steady state for the whole frame and each press and release for
// exactly one frame: when one frame's queue holds two changes for the same pointer, finger or
// key (a quick tap fed between two frames), the second one and everything queued after it
// wait for the following frame.
//
// The primary pointer is the mouse, or on a touch screen the finger that touched first while
// no other finger was down; Input::GetMouseButton*(0) and mousePosition() report it.
#include <deque>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputSystem : public EngineService {
  public:
    // Before every other service, so the frame starts with this frame's input.
    int order() const override { return -100; }

    // Feeding, from the host or a test, on the main thread:
    // The mouse (or a pen) pressed at a screen point.
    void PointerDown(float x, float y);
    // The mouse moved, pressed or not.
    void PointerMove(float x, float y);
    // The mouse released where it last was.
    void PointerUp();
    // A finger touched the screen.
    void FingerDown(int fingerId, float x, float y);
    // A finger moved.
    void FingerMove(int fingerId, float x, float y);
    // A finger left the screen.
    void FingerUp(int fingerId);
    // The system took a finger away.
    void FingerCancel(int fingerId);
    // The accelerometer's reading, in units of standard gravity.
    void SetAcceleration(float x, float y, float z);
    // The mouse wheel turned, in notches (fractions from smooth wheels and touchpads): y up,
    // away from the user, is positive, x to the right. Turns fed before one frame add up.
    void Scroll(float dx, float dy);
    // A key went down.
    void KeyDown(KeyCode key);
    // A key went up.
    void KeyUp(KeyCode key);

    // Reading, for the Input facade:
    // The primary pointer went down in this frame.
    bool pointerDown() const { return _pointerDown; }
    // The primary pointer is held in this frame.
    bool pointerHeld() const { return _pointerHeld; }
    // The primary pointer went up in this frame.
    bool pointerUp() const { return _pointerUp; }
    // Where the primary pointer is, or was last.
    Vector2 pointerPosition() const { return _pointerPosition; }
    // The fingers of this frame in the order they touched, those that ended in it included.
    const std::vector<Touch>& touches() const { return _touches; }
    // The accelerometer, in units of standard gravity.
    Vector3 acceleration() const { return _acceleration; }
    // How far the mouse wheel turned in this frame, in notches.
    Vector2 scrollDelta() const { return _scrollDelta; }
    // The key is held.
    bool keyHeld(KeyCode key) const { return _keysHeld.contains(key); }
    // The key went down in this frame.
    bool keyDown(KeyCode key) const { return _keysDown.contains(key); }
    // The key went up in this frame.
    bool keyUp(KeyCode key) const { return _keysUp.contains(key); }

    // Applies what was fed since the last frame.
    void BeginFrame() override;

  private:
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        Acceleration,
        Scroll,
        KeyDown,
        KeyUp
    };
    struct Event {
        Kind kind;
        int id = 0;
        Vector3 value;
    };
    // What a change touches, so that two changes of one thing never land in one frame.
    struct Subject {
        int family;  // 0 the pointer, 1 a finger, 2 a key
        int id;
        friend auto operator<=>(const Subject&, const Subject&) = default;
    };

    void StartFrame();
    std::vector<Subject> SubjectsOf(const Event& event) const;
    void Apply(const Event& event);
    Touch* FindTouch(int fingerId);

    std::deque<Event> _queue;
    bool _pointerDown = false;
    bool _pointerHeld = false;
    bool _pointerUp = false;
    Vector2 _pointerPosition;
    std::optional<int> _primaryFinger;
    std::vector<Touch> _touches;
    Vector3 _acceleration;
    Vector2 _scrollDelta;
    std::set<KeyCode> _keysHeld;
    std::set<KeyCode> _keysDown;
    std::set<KeyCode> _keysUp;
};

}  // namespace engine
