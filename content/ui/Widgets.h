#pragma once
// Widgets: the small builders every scene and template of the app is made with, so that a
// layout reads as a list of named elements:
//
//     auto* panel = content::MakeImage(canvas, "homePanel", content::Stretch(), "Textures/UI/panel");
//     auto* back  = content::MakeButton(panel->gameObject(), "backButton", content::TopLeft(20, 20, 96, 96),
//                                       "Textures/UI/back");
//
// Objects are named as the fields that point at them; every element has a RectTransform.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace content {

// Where an element sits in its parent: anchors, pivot, position and size (see RectTransform).
struct Placement {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position;
    engine::Vector2 size{100, 100};
};

// Fills the parent, less a margin on every side.
Placement Stretch(float margin = 0);
// A fixed-size element centred on a point given relative to the parent's centre.
Placement Centered(float x, float y, float width, float height);
// A fixed-size element whose top-left corner is (x, y) from the parent's top-left corner.
Placement TopLeft(float x, float y, float width, float height);
// A band across the parent's full width: from its top (top = true) or bottom, `height` tall.
Placement Band(bool top, float height, float offset = 0);
// A band filling the fraction [from, to] of the parent's height (0 top, 1 bottom).
Placement HeightFraction(float from, float to);

// A sprite by resource name; nullptr (and a logged warning) when it is missing.
std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& resourceName);

// A root object with an overlay (or camera) canvas covering the screen.
std::unique_ptr<engine::GameObject> MakeCanvas(
    const std::string& name, int sortingOrder,
    engine::RenderMode mode = engine::RenderMode::ScreenSpaceOverlay);
// An empty UI element.
engine::GameObject* MakeElement(engine::GameObject* parent, const std::string& name,
                                const Placement& placement);
// A picture (or a plain colour when `sprite` is empty).
engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, const Placement& placement,
                         const std::string& sprite = {}, engine::Color color = engine::Color::white());
// A label.
engine::Text* MakeText(engine::GameObject* parent, const std::string& name, const Placement& placement,
                       const std::string& text, int fontSize = 28,
                       engine::Color color = engine::Color::white(),
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A button drawn by a picture, with an optional centred label child named name + "Label".
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, const Placement& placement,
                           const std::string& sprite = {}, const std::string& label = {}, int fontSize = 28,
                           engine::Color color = engine::Color::white());

}  // namespace content
