#pragma once
// Layout: the one place where UI rectangles become screen rectangles, so that hit tests,
// colliders and the hosts' drawing agree. A root canvas in a screen-space mode covers the
// screen (divided by its scale factor, with that factor as its scale); every other
// RectTransform is placed in its parent's rectangle by its anchors, pivot, anchored position,
// size delta and scale. A plain Transform under a UI element sits at its localPosition in the
// parent's units; a tree with no canvas at its top is placed on the screen directly, one
// unit per pixel.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Transform;
class RectTransform;

// Where an element is: screen point = origin + scale * (point in the element's own units).
struct UIPlacement {
    // Screen position of the element's pivot.
    Vector2 origin;
    // Screen pixels per unit of the element, per axis (the product of the scales above it).
    Vector2 scale{1, 1};
    // The element's rectangle in its own units, relative to its pivot (empty for plain transforms).
    Rect local;

    // The element's rectangle on the screen.
    Rect screenRect() const;
    // A point of the element's own units on the screen.
    Vector2 ToScreen(Vector2 point) const;
};

// Placements are remembered per transform with what they were worked out from (the element's
// fields, its canvas, the screen size, the parent's placement) and worked out again only when
// one of those changed, so asking is cheap and always answers for the tree as it is now.
class Layout {
  public:
    // Places any transform; UI elements by their rectangle, plain ones as points.
    static UIPlacement Place(const Transform& transform);
    // The same for a child whose parent was placed just before, in a walk down the tree with
    // nothing changed since: the ancestors above the parent are not looked at again.
    static UIPlacement PlaceChild(const Transform& child, const Transform& parent);
    // The element's rectangle on the screen.
    static Rect ScreenRect(const Transform& transform);
    // The size of the rectangle an element's anchors refer to (the parent's, or the screen's).
    static Vector2 ParentSize(const RectTransform& element);

    // While one lives, nothing may change any transform, canvas or the screen size: each
    // placement is then confirmed once, not again for every element below it (hit tests).
    class ReadPass {
      public:
        ReadPass();
        ~ReadPass();
        ReadPass(const ReadPass&) = delete;
        ReadPass& operator=(const ReadPass&) = delete;

      private:
        std::uint64_t _outer;
    };
};

}  // namespace engine
