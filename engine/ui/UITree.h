#pragma once
// UITree: walks a root canvas's tree in drawing order (parents before children, earlier
// siblings before later ones) with what hosts need to draw each element and what the event
// system needs to hit it: where it is, the clip of the masks above it and the combined effect
// of its canvas groups. Inactive objects and their subtrees are skipped. A scroll view's content
// and all under it are placed on whole pixels along the axes it scrolls (half a pixel at most
// from where the scroll view has them), so that they move by whole pixels.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"

namespace engine {

class Canvas;
class GameObject;

// One element of a canvas tree as it is drawn.
struct UIElement {
    // The element's object (valid during the visit).
    GameObject* object = nullptr;
    // Where the element is.
    UIPlacement placement;
    // Its rectangle on the screen.
    Rect screenRect;
    // Whether a mask above clips it.
    bool clipped = false;
    // The screen rectangle the masks above leave visible, when clipped.
    Rect clip;
    // The canvas groups' combined effect on it.
    CanvasGroup::Effect group;

    // Whether a screen point is inside the element and inside its masks.
    bool Shows(Vector2 point) const;
};

class UITree {
  public:
    // Calls `visit` for every active object under `root`, `root` included, in drawing order.
    static void Walk(const Canvas& root, const std::function<void(const UIElement&)>& visit);
    // Calls `visit` for the objects under `root` in `expected` and under them, as Walk would were
    // they switched on (their own inactive children still skipped).
    static void WalkExpected(const Canvas& root, const std::vector<GameObject*>& expected,
                             const std::function<void(const UIElement&)>& visit);
    // The part of `a` inside `b`; where they do not meet, an empty rectangle at the nearest corner.
    static Rect Intersect(Rect a, Rect b);
};

}  // namespace engine
