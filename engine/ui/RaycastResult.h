#pragma once
// RaycastResult: one element under a screen point, as the event system lists them.
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Canvas;

struct RaycastResult {
    // The object hit (valid until the tree changes).
    GameObject* gameObject = nullptr;
    // The root canvas it is drawn on, or nullptr for a collider outside any canvas.
    Canvas* canvas = nullptr;
    // The point that was tested.
    Vector2 screenPosition;
};

}  // namespace engine
