#pragma once
// RectTransform: the transform of a UI element, a rectangle placed relative to its parent's
// rectangle. All UI space follows the screen: x grows to the right, y grows downwards, so an
// anchor of (0, 0) is the parent's top-left corner and (1, 1) its bottom-right corner.
//
// Where the element sits: its anchors mark a point or a box in the parent's rectangle; the
// element's pivot is placed at the point of that box chosen by the pivot, moved by
// anchoredPosition and then by localPosition (x, y). Its size is the anchor box's size plus
// sizeDelta. localScale scales the element and its children about the pivot; localPosition.z
// is the element's local depth, which hosts may use for camera canvases and which does not
// change the drawing order (tree order does). Layout does the arithmetic for all of this.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal, Vertical };

    // Lower anchor as a fraction of the parent's rectangle (0..1 per axis).
    Vector2 anchorMin{0.5f, 0.5f};
    // Upper anchor as a fraction of the parent's rectangle; equal to anchorMin for a point anchor.
    Vector2 anchorMax{0.5f, 0.5f};
    // The point of this rectangle, as a fraction of its size, that the anchors place.
    Vector2 pivot{0.5f, 0.5f};
    // Offset of the pivot from the anchor reference point, in the parent's units.
    Vector2 anchoredPosition;
    // Size beyond the anchor box: the whole size for point anchors, a margin for stretched ones.
    Vector2 sizeDelta{100, 100};

    // The rectangle in this element's own units, relative to its pivot (x, y: its top-left).
    Rect rect() const;
    // Makes the size along `axis` equal to `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
};

}  // namespace engine
