/*
 * Builds detached or parented UI objects from plain values, so that a layout is a series of calls.
 * The placement functions only compute anchors, pivot, position and size; MakeElement copies those
 * into a new RectTransform. MakeImage and MakeText start from MakeElement, and MakeButton starts
 * from MakeImage. MakeCanvas gives its caller ownership of the root, while the other builders
 * return plain pointers to objects held by their parent.
 */
#include "content/ui/Widgets.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

// The size is relative to the anchored area, so a margin of 4 gives -8 on each axis, 4 off each
// side.
Placement Stretch(float margin) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * margin, -2 * margin}};
}

Placement Centered(float x, float y, float width, float height) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, height}};
}

Placement TopLeft(float x, float y, float width, float height) {
    return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {width, height}};
}

// The offset is negated at the bottom because y grows downwards: a positive offset moves either
// band inwards, so 10 puts a bottom band at y = -10.
Placement Band(bool top, float height, float offset) {
    if (top) return {{0, 0}, {1, 0}, {0.5f, 0}, {0, offset}, {0, height}};
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -offset}, {0, height}};
}

// With zero size the element is exactly its anchored area: 0.25 to 0.75 covers the middle half at
// any parent height.
Placement HeightFraction(float from, float to) {
    return {{0, from}, {1, to}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& resourceName) {
    return engine::Resources::LoadSprite(resourceName);
}

std::unique_ptr<engine::GameObject> MakeCanvas(const std::string& name, int sortingOrder,
                                               engine::RenderMode mode) {
    auto root = engine::GameObject::CreateDetached(name);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = mode;
    canvas->sortingOrder = sortingOrder;
    return root;
}

engine::GameObject* MakeElement(engine::GameObject* parent, const std::string& name,
                                const Placement& placement) {
    auto* object = parent->AddChild(engine::GameObject::CreateDetached(name));
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = placement.anchorMin;
    rect->anchorMax = placement.anchorMax;
    rect->pivot = placement.pivot;
    rect->anchoredPosition = placement.position;
    rect->sizeDelta = placement.size;
    return object;
}

engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, const Placement& placement,
                         const std::string& sprite, engine::Color color) {
    auto* image = MakeElement(parent, name, placement)->AddComponent<engine::Image>();
    // An empty name skips the load and its missing-sprite warning.
    if (!sprite.empty()) image->sprite = SpriteNamed(sprite);
    image->color = color;
    return image;
}

engine::Text* MakeText(engine::GameObject* parent, const std::string& name, const Placement& placement,
                       const std::string& text, int fontSize, engine::Color color,
                       engine::TextAnchor alignment) {
    auto* label = MakeElement(parent, name, placement)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    // Labels let the pointer through, so a tap on a button's text reaches the button's image.
    label->raycastTarget = false;
    return label;
}

engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, const Placement& placement,
                           const std::string& sprite, const std::string& label, int fontSize,
                           engine::Color color) {
    auto* image = MakeImage(parent, name, placement, sprite, color);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    // The label is a child that stretches with the button, and it keeps the default text colour,
    // not the button's tint.
    if (!label.empty()) MakeText(image->gameObject(), name + "Label", Stretch(4), label, fontSize);
    return button;
}

}  // namespace content
