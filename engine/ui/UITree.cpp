/*
 * Walks a canvas depth first, passing each node's placement, clip and group effect down by value,
 * so that what one branch adds never reaches its siblings. The visitor is called on a node before
 * its children.
 */
#include "engine/ui/UITree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"

namespace engine {

bool UIElement::Shows(Vector2 point) const {
    return screenRect.Contains(point) && (!clipped || clip.Contains(point));
}

Rect UITree::Intersect(Rect a, Rect b) {
    float x = std::max(a.x, b.x);
    float y = std::max(a.y, b.y);
    float right = std::min(a.xMax(), b.xMax());
    float bottom = std::min(a.yMax(), b.yMax());
    // Clamping keeps the size from going negative: x spans 0 to 10 and 20 to 30 give x 20, right
    // 10 and width 0.
    return {x, y, std::max(0.f, right - x), std::max(0.f, bottom - y)};
}

namespace {

// `placement`: the node's own, worked out by the caller as the walk came down to it.
void WalkNode(GameObject& node, UIPlacement placement, UIElement inherited,
              const std::function<void(const UIElement&)>& visit) {
    UIElement element = inherited;
    element.object = &node;
    element.group.Fold(node);
    element.placement = placement;
    element.screenRect = element.placement.screenRect();
    visit(element);
    // Done after the visit, so a mask narrows the clip of its descendants but not of its own
    // element. Nested masks intersect.
    Mask* mask = node.GetComponent<Mask>();
    if (mask && mask->enabled()) {
        element.clip =
            element.clipped ? UITree::Intersect(element.clip, element.screenRect) : element.screenRect;
        element.clipped = true;
    }
    for (size_t i = 0; i < node.children().size(); ++i) {
        GameObject& child = *node.children()[i];
        if (child.activeSelf())
            WalkNode(child, Layout::PlaceChild(*child.transform(), *node.transform()), element, visit);
    }
}

}  // namespace

void UITree::Walk(const Canvas& root, const std::function<void(const UIElement&)>& visit) {
    UIElement top;
    // Groups above the canvas (on a parent that is not UI) still count.
    if (GameObject* up = root.gameObject()->parent()) top.group = CanvasGroup::EffectOn(*up);
    // The root needs the full check because its ancestors are not walked; below it activeSelf is
    // enough, as each parent was already found active.
    if (root.gameObject()->activeInHierarchy())
        WalkNode(*root.gameObject(), Layout::Place(*root.transform()), top, visit);
}

}  // namespace engine
