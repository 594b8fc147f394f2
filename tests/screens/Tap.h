#pragma once
// Tap: a finger's tap on a control, through the engine's input and event system: press at the
// centre of the control's screen rectangle in one frame, release in the next.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Layout.h"

namespace gunsim::test {

inline void Tap(engine::GameObject* control) {
    ASSERT_NE(control, nullptr);
    const engine::Vector2 centre = engine::Layout::ScreenRect(*control->transform()).Centre();
    engine::Input::system().PointerDown(centre.x, centre.y);
    engine::Engine::Current().Step(1.0 / 60);
    engine::Input::system().PointerUp();
    engine::Engine::Current().Step(1.0 / 60);
}

// Taps the active object of that name in the loaded scenes.
inline void Tap(const std::string& name) {
    engine::GameObject* control = engine::GameObject::Find(name);
    ASSERT_NE(control, nullptr) << "no active control named " << name;
    Tap(control);
}

}  // namespace gunsim::test
