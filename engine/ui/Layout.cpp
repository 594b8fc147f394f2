#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

Rect UIPlacement::screenRect() const {
    Vector2 a = ToScreen({local.x, local.y});
    Vector2 b = ToScreen({local.xMax(), local.yMax()});
    // A negative scale mirrors the element; its screen rectangle stays the same box.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vector2 UIPlacement::ToScreen(Vector2 point) const {
    return {origin.x + scale.x * point.x, origin.y + scale.y * point.y};
}

namespace {

Vector2 screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The screen as the parent of a tree without a canvas: pixels, origin at the top-left.
UIPlacement ScreenPlacement() {
    Vector2 size = screenSize();
    return {{0, 0}, {1, 1}, {0, 0, size.x, size.y}};
}

const Canvas* ScreenSpaceRootCanvas(const Transform& transform) {
    const Canvas* canvas = transform.gameObject()->GetComponent<Canvas>();
    if (!canvas || canvas->renderMode == RenderMode::WorldSpace || !canvas->isRootCanvas()) return nullptr;
    return canvas;
}

UIPlacement ParentPlacement(const Transform& transform) {
    Transform* parent = transform.parent();
    return parent ? Layout::Place(*parent) : ScreenPlacement();
}

Vector2 Scaled(Vector2 a, Vector3 scale) {
    return {a.x * scale.x, a.y * scale.y};
}

}  // namespace

UIPlacement Layout::Place(const Transform& transform) {
    if (const Canvas* canvas = ScreenSpaceRootCanvas(transform)) {
        auto* element = dynamic_cast<const RectTransform*>(&transform);
        Vector2 pivot = element ? element->pivot : Vector2{0.5f, 0.5f};
        float factor = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.f;
        Vector2 size = screenSize() * (1.f / factor);
        Vector2 screen = screenSize();
        return {{pivot.x * screen.x, pivot.y * screen.y},
                {factor, factor},
                {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}};
    }
    UIPlacement parent = ParentPlacement(transform);
    Vector2 offset{transform.localPosition.x, transform.localPosition.y};
    Rect local;
    if (auto* element = dynamic_cast<const RectTransform*>(&transform)) {
        const Rect& box = parent.local;
        float minX = box.x + element->anchorMin.x * box.width;
        float maxX = box.x + element->anchorMax.x * box.width;
        float minY = box.y + element->anchorMin.y * box.height;
        float maxY = box.y + element->anchorMax.y * box.height;
        Vector2 size{maxX - minX + element->sizeDelta.x, maxY - minY + element->sizeDelta.y};
        Vector2 reference{minX + (maxX - minX) * element->pivot.x, minY + (maxY - minY) * element->pivot.y};
        offset = offset + reference + element->anchoredPosition;
        local = {-element->pivot.x * size.x, -element->pivot.y * size.y, size.x, size.y};
    }
    return {parent.ToScreen(offset), Scaled(parent.scale, transform.localScale), local};
}

Rect Layout::ScreenRect(const Transform& transform) {
    return Place(transform).screenRect();
}

Vector2 Layout::ParentSize(const RectTransform& element) {
    Rect box = ParentPlacement(element).local;
    return {box.width, box.height};
}

}  // namespace engine
