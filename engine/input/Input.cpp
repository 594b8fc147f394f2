/*
 * Passes each query on to the InputSystem of the engine current at the moment of the call and
 * keeps no state of its own.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputSystem& Input::system() {
    return Engine::Current().Service<InputSystem>();
}

// The button test comes first, so other buttons read false without looking up the engine.
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && system().pointerDown();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && system().pointerHeld();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && system().pointerUp();
}
Vector2 Input::mousePosition() {
    return system().pointerPosition();
}

Vector2 Input::mouseScrollDelta() {
    return system().scrollDelta();
}

int Input::touchCount() {
    return static_cast<int>(system().touches().size());
}

// The index is a place in this frame's list, not a finger id; it can shift once ended touches are
// dropped, so follow a finger by its fingerId.
Touch Input::GetTouch(int index) {
    const auto& touches = system().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("no touch at index " + std::to_string(index));
    }
    return touches[static_cast<size_t>(index)];
}

Vector3 Input::acceleration() {
    return system().acceleration();
}

bool Input::GetKeyDown(KeyCode key) {
    return system().keyDown(key);
}
bool Input::GetKey(KeyCode key) {
    return system().keyHeld(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return system().keyUp(key);
}

}  // namespace engine
