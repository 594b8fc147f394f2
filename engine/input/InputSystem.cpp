/*
 * Queues raw input events and turns them into per-frame state. The feeding methods only append to
 * one queue; BeginFrame clears the last frame's edges, then applies events in arrival order until
 * one concerns a pointer, finger or key whose press state was already touched in this frame. That
 * event and those behind it wait, so a quick press and release show up in separate frames. A
 * finger that lands while nothing holds the pointer also drives the pointer.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine {

void InputSystem::PointerDown(float x, float y) {
    _queue.push_back({Kind::PointerDown, 0, {x, y, 0}});
}
void InputSystem::PointerMove(float x, float y) {
    _queue.push_back({Kind::PointerMove, 0, {x, y, 0}});
}
void InputSystem::PointerUp() {
    _queue.push_back({Kind::PointerUp, 0, {}});
}
void InputSystem::FingerDown(int fingerId, float x, float y) {
    _queue.push_back({Kind::FingerDown, fingerId, {x, y, 0}});
}
void InputSystem::FingerMove(int fingerId, float x, float y) {
    _queue.push_back({Kind::FingerMove, fingerId, {x, y, 0}});
}
void InputSystem::FingerUp(int fingerId) {
    _queue.push_back({Kind::FingerUp, fingerId, {}});
}
void InputSystem::FingerCancel(int fingerId) {
    _queue.push_back({Kind::FingerCancel, fingerId, {}});
}
void InputSystem::SetAcceleration(float x, float y, float z) {
    _queue.push_back({Kind::Acceleration, 0, {x, y, z}});
}
void InputSystem::Scroll(float dx, float dy) {
    _queue.push_back({Kind::Scroll, 0, {dx, dy, 0}});
}
void InputSystem::KeyDown(KeyCode key) {
    _queue.push_back({Kind::KeyDown, static_cast<int>(key), {}});
}
void InputSystem::KeyUp(KeyCode key) {
    _queue.push_back({Kind::KeyUp, static_cast<int>(key), {}});
}

void InputSystem::BeginFrame() {
    StartFrame();
    std::set<Subject> changed;
    while (!_queue.empty()) {
        // Worked out before Apply, which changes the held state and primary finger that SubjectsOf
        // reads. With finger 7 down and up queued together on a free pointer, the down marks
        // finger 7 and the pointer; the up finds them marked and waits a frame.
        std::vector<Subject> subjects = SubjectsOf(_queue.front());
        if (std::any_of(subjects.begin(), subjects.end(),
                        [&](const Subject& s) { return changed.contains(s); })) {
            break;  // the rest waits for the next frame, in order
        }
        Apply(_queue.front());
        changed.insert(subjects.begin(), subjects.end());
        _queue.pop_front();
    }
}

void InputSystem::StartFrame() {
    _pointerDown = false;
    _pointerUp = false;
    _scrollDelta = {};
    _keysDown.clear();
    _keysUp.clear();
    // Ended and canceled touches stay readable for the frame they ended in and go here, before the
    // loop below would turn them stationary.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

std::vector<InputSystem::Subject> InputSystem::SubjectsOf(const Event& event) const {
    // The first number keeps the kinds apart, so finger 5 and key 5 do not block each other.
    constexpr Subject pointer{0, 0};
    Subject finger{1, event.id};
    switch (event.kind) {
        case Kind::PointerDown:
        case Kind::PointerUp:
            return {pointer};
        case Kind::FingerDown:
            if (!_primaryFinger && !_pointerHeld) return {finger, pointer};
            return {finger};
        case Kind::FingerUp:
        case Kind::FingerCancel:
            if (_primaryFinger == event.id) return {finger, pointer};
            return {finger};
        case Kind::KeyDown:
        case Kind::KeyUp:
            return {Subject{2, event.id}};
        // These change no press state, so any number of them fit in one frame.
        case Kind::PointerMove:
        case Kind::FingerMove:
        case Kind::Acceleration:
        case Kind::Scroll:
            return {};
    }
    return {};
}

void InputSystem::Apply(const Event& event) {
    Vector2 at{event.value.x, event.value.y};
    // For key events the id is a key code, so this lookup means nothing there; only the finger
    // cases use it.
    Touch* touch = FindTouch(event.id);
    bool liveTouch = touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
    switch (event.kind) {
        case Kind::PointerDown:
            if (_pointerHeld) return;
            _pointerPosition = at;
            _pointerHeld = _pointerDown = true;
            return;
        case Kind::PointerMove:
            if (!_primaryFinger) _pointerPosition = at;
            return;
        case Kind::PointerUp:
            if (!_pointerHeld || _primaryFinger) return;
            _pointerHeld = false;
            _pointerUp = true;
            return;
        case Kind::FingerDown:
            // A second down for a finger still touching counts as a move, so the finger is not
            // listed twice.
            if (liveTouch) return Apply({Kind::FingerMove, event.id, event.value});
            _touches.push_back({event.id, at, {}, TouchPhase::Began});
            if (!_primaryFinger && !_pointerHeld) {
                _primaryFinger = event.id;
                _pointerPosition = at;
                _pointerHeld = _pointerDown = true;
            }
            return;
        case Kind::FingerMove:
            if (!liveTouch) return;
            // Moves within a frame add up: x going from 10 to 13 to 18 gives a delta of 8.
            touch->deltaPosition = touch->deltaPosition + (at - touch->position);
            touch->position = at;
            // A touch that began in this frame stays Began even if it moves.
            if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            if (_primaryFinger == event.id) _pointerPosition = at;
            return;
        case Kind::FingerUp:
        case Kind::FingerCancel:
            if (!liveTouch) return;
            touch->phase = event.kind == Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            // A cancel also releases the pointer as an up. Fingers still down do not take over; a
            // later finger down can.
            if (_primaryFinger == event.id) {
                _primaryFinger.reset();
                _pointerHeld = false;
                _pointerUp = true;
            }
            return;
        case Kind::Acceleration:
            _acceleration = event.value;
            return;
        case Kind::Scroll:
            _scrollDelta = _scrollDelta + Vector2{event.value.x, event.value.y};
            return;
        case Kind::KeyDown:
            // A repeated down for a held key fails the insert and so raises no second edge.
            if (_keysHeld.insert(static_cast<KeyCode>(event.id)).second)
                _keysDown.insert(static_cast<KeyCode>(event.id));
            return;
        case Kind::KeyUp:
            if (_keysHeld.erase(static_cast<KeyCode>(event.id)))
                _keysUp.insert(static_cast<KeyCode>(event.id));
            return;
    }
}

Touch* InputSystem::FindTouch(int fingerId) {
    auto found = std::find_if(_touches.begin(), _touches.end(),
                              [&](const Touch& t) { return t.fingerId == fingerId; });
    return found == _touches.end() ? nullptr : &*found;
}

}  // namespace engine
