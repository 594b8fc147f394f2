#include "engine/ui/UITree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRegistry.h"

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

// `placement`: the node's own, worked out by the caller as the walk came down to it; `nudge`
// what the walk moves it by; `scrolls` the live scroll views.
// With `expected`, the walk goes into those of them it meets switched off, as if they were on,
// and visits only the objects in them (`inside`: the node is one of them or under one).
struct Expected {
    const std::vector<GameObject*>* objects = nullptr;
    bool inside = false;
};

void WalkNode(GameObject& node, UIPlacement placement, UIElement inherited, Vector2 nudge,
              const std::vector<ScrollRect*>& scrolls, const std::function<void(const UIElement&)>& visit,
              Expected expected = {}) {
    UIElement element = inherited;
    element.object = &node;
    element.group.Fold(node);
    placement.origin = placement.origin + nudge;
    for (const ScrollRect* scroll : scrolls) {
        if (scroll->content.get() != node.transform()) continue;
        // What scrolls is drawn on whole pixels: each frame it moves by whole pixels, so that a
        // host may move what it painted rather than paint it again.
        const Rect at = placement.screenRect();
        const Vector2 snap{scroll->horizontal ? std::round(at.x) - at.x : 0.f,
                           scroll->vertical ? std::round(at.y) - at.y : 0.f};
        placement.origin = placement.origin + snap;
        nudge = nudge + snap;
    }
    element.placement = placement;
    element.screenRect = element.placement.screenRect();
    if (!expected.objects || expected.inside) visit(element);
    Mask* mask = node.GetComponent<Mask>();
    if (mask && mask->enabled()) {
        element.clip =
            element.clipped ? UITree::Intersect(element.clip, element.screenRect) : element.screenRect;
        element.clipped = true;
    }
    for (size_t i = 0; i < node.children().size(); ++i) {
        GameObject& child = *node.children()[i];
        Expected into = expected;
        if (!child.activeSelf()) {
            if (!expected.objects || std::find(expected.objects->begin(), expected.objects->end(), &child) ==
                                         expected.objects->end())
                continue;
            into.inside = true;
        } else if (expected.objects && !expected.inside) {
            into.inside = std::find(expected.objects->begin(), expected.objects->end(), &child) !=
                          expected.objects->end();
        }
        WalkNode(child, Layout::PlaceChild(*child.transform(), *node.transform()), element, nudge, scrolls,
                 visit, into);
    }
}

}  // namespace

void UITree::Walk(const Canvas& root, const std::function<void(const UIElement&)>& visit) {
    UIElement top;
    // Groups above the canvas (on a parent that is not UI) still count.
    if (GameObject* up = root.gameObject()->parent()) top.group = CanvasGroup::EffectOn(*up);
    if (root.gameObject()->activeInHierarchy())
        WalkNode(*root.gameObject(), Layout::Place(*root.transform()), top, {}, UIRegistry::Current().scrollRects(),
                 visit);
}

void UITree::WalkExpected(const Canvas& root, const std::vector<GameObject*>& expected,
                          const std::function<void(const UIElement&)>& visit) {
    if (expected.empty() || !root.gameObject()->activeInHierarchy()) return;
    UIElement top;
    if (GameObject* up = root.gameObject()->parent()) top.group = CanvasGroup::EffectOn(*up);
    const bool inside = std::find(expected.begin(), expected.end(), root.gameObject()) != expected.end();
    WalkNode(*root.gameObject(), Layout::Place(*root.transform()), top, {},
             UIRegistry::Current().scrollRects(), visit, {&expected, inside});
}

}  // namespace engine
