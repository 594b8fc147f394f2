/*
 * Leaves the arithmetic to Layout and only reads or solves for the element's own fields.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Layout.h"

namespace engine {

Rect RectTransform::rect() const {
    return Layout::Place(*this).local;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = Layout::ParentSize(*this);
    if (axis == Axis::Horizontal) {
        // Solves size = anchor box + sizeDelta: anchors 0 to 1 in a parent 400 wide and a size of
        // 300 store -100.
        sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
    }
}

}  // namespace engine
