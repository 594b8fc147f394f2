/*
 * Turns a weapon's layout into child images, one for the frame and one per part, and converts
 * picture pixels to local units and screen pixels. Awake reads the layout once through a cached
 * lookup, then either builds the children and hands the animator its motion, or falls back to one
 * whole picture. Build and the point conversions use the same fit, the smaller of the width and
 * height ratios, so a muzzle pixel lands where the frame shows it. The screen points are worked
 * out afresh on each call from the current transforms.
 */
#include "content/weapons/WeaponRig.h"

#include <algorithm>
#include <cmath>

#include "content/ui/Widgets.h"
#include "content/weapons/WeaponMotion.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace content {

// Without a usable layout no children are made and the animator keeps the controller it already
// has.
void WeaponRig::Awake() {
    auto* picture = GetComponent<engine::Image>();
    const std::optional<WeaponLayout>& found = layout();
    if (!found || found->frame.empty()) {
        if (picture) picture->sprite = SpriteNamed("Textures/Guns/" + gunId + "_hand");
        return;
    }
    Build(*found);
    // The frame and the parts show the weapon; the object's own picture would hide them.
    if (picture) picture->setEnabled(false);
}

engine::Rect WeaponRig::Room(engine::Rect box) const {
    // The screen in the weapon's units; on a side where the weapon reaches past the screen at
    // rest (a long gun's stock), a short way past where it reaches.
    constexpr float kPast = 48;
    const engine::UIPlacement placed = engine::Layout::Place(*transform());
    // Guards the divisions below; a collapsed weapon gets a room so large that it sets no
    // practical limit.
    if (placed.scale.x <= 0 || placed.scale.y <= 0) return {-1e6f, -1e6f, 2e6f, 2e6f};
    const float left = -placed.origin.x / placed.scale.x;
    const float top = -placed.origin.y / placed.scale.y;
    const float right = (static_cast<float>(engine::Screen::width()) - placed.origin.x) / placed.scale.x;
    const float bottom = (static_cast<float>(engine::Screen::height()) - placed.origin.y) / placed.scale.y;
    // Each side is chosen on its own. With the origin at 270 on a 540 wide screen and scale 1, the
    // sides are -270 and 270; a box from -240 to 300 gives a room from -270 to 348.
    const float x0 = box.x < left ? box.x - kPast : left;
    const float y0 = box.y < top ? box.y - kPast : top;
    const float x1 = box.xMax() > right ? box.xMax() + kPast : right;
    const float y1 = box.yMax() > bottom ? box.yMax() + kPast : bottom;
    return {x0, y0, x1 - x0, y1 - y0};
}

void WeaponRig::Build(const WeaponLayout& layout) {
    const engine::Rect box = engine::Layout::Place(*transform()).local;
    const float scale = std::min(box.width / layout.size.x, box.height / layout.size.y);
    // Counts up from 0, so the order of the add calls is the order of the children, and those
    // already present move behind them in the list.
    int index = 0;
    auto add = [&](const std::string& name, const std::string& resource, engine::Rect rect, bool shown = true) {
        // Layout rectangles start at a corner, children are placed by their middle. For a 1024 x
        // 512 layout in a 480 x 240 box the scale is 0.46875, so a rectangle at x 512, 256 wide,
        // is centred at 60 and 120 wide.
        const engine::Vector2 centre{(rect.x + rect.width / 2 - layout.size.x / 2) * scale,
                                     (rect.y + rect.height / 2 - layout.size.y / 2) * scale};
        auto* object = gameObject()->AddChild(engine::GameObject::CreateDetached(name), index++);
        auto* placed = object->AddComponent<engine::RectTransform>();
        placed->anchoredPosition = centre;
        placed->sizeDelta = {rect.width * scale, rect.height * scale};
        auto* image = object->AddComponent<engine::Image>();
        image->sprite = SpriteNamed(resource);
        image->raycastTarget = false;
        // Hidden by alpha alone, so the object stays active; parts with a turnOf start this way.
        if (!shown) image->color.a = 0;
    };
    // Back to front, before the effects already under the weapon.
    if (!layout.shadow.empty()) add("shadow", layout.shadow, layout.shadowRect);
    for (const WeaponPart& part : layout.parts) {
        if (part.behind) add(part.name, part.picture, part.rect, part.turnOf.empty());
    }
    add("frame", layout.frame, layout.frameRect);
    for (const WeaponPart& part : layout.parts) {
        if (!part.behind) add(part.name, part.picture, part.rect, part.turnOf.empty());
    }
    if (auto* animator = GetComponent<engine::Animator>()) {
        // Replaces the family controller set by BuildFirearm.
        animator->setRuntimeAnimatorController(
            FirearmMotionController(family, layout, {box.width, box.height}, Room(box)));
    }
}

// The separate flag also remembers a failed lookup, so it is not repeated. gunId must be set
// before the first call; a later change is not picked up.
const std::optional<WeaponLayout>& WeaponRig::layout() {
    if (!_read) {
        _layout = FindWeaponLayout(gunId);
        _read = true;
    }
    return _layout;
}

std::optional<engine::Vector2> WeaponRig::PictureToLocal(engine::Vector2 picturePixel) {
    engine::Vector2 size;
    if (layout()) {
        size = layout()->size;
    } else if (const auto* image = GetComponent<engine::Image>(); image && image->sprite) {
        size = {image->sprite->rect().width, image->sprite->rect().height};
    }
    const engine::Rect box = engine::Layout::Place(*transform()).local;
    // A missing picture or collapsed box would leave no meaningful scale.
    if (size.x <= 0 || size.y <= 0 || box.width <= 0 || box.height <= 0) return std::nullopt;
    // The picture keeps its proportions, centred in the rectangle.
    const float scale = std::min(box.width / size.x, box.height / size.y);
    return box.Centre() + (picturePixel - size * 0.5f) * scale;
}

std::optional<engine::Vector2> WeaponRig::MuzzleOnScreen() {
    return layout() ? OnScreen(layout()->muzzle) : std::nullopt;
}

std::optional<engine::Vector2> WeaponRig::EjectionOnScreen() {
    return layout() ? OnScreen(layout()->ejection) : std::nullopt;
}

// Scales the local point, turns it about the pivot, then adds the pivot's screen position.
std::optional<engine::Vector2> WeaponRig::OnScreen(const std::optional<engine::Vector2>& picturePixel) {
    if (!picturePixel) return std::nullopt;
    const std::optional<engine::Vector2> local = PictureToLocal(*picturePixel);
    if (!local) return std::nullopt;
    // Its pieces are drawn turned with the weapon about its middle (the pivot), as the recoil has it.
    const engine::UIPlacement placed = engine::Layout::Place(*transform());
    // Turns about z simply add up, so the parents' angles count too.
    float degrees = 0;
    for (const engine::Transform* t = transform(); t; t = t->parent())
        degrees += t->localEulerAngles.z;
    const float r = degrees * 3.14159265f / 180.f;
    const engine::Vector2 v{local->x * placed.scale.x, local->y * placed.scale.y};
    // Screen y grows downwards, hence the signs: at 90 degrees, (100, 0) becomes (0, -100),
    // straight up.
    return placed.origin +
           engine::Vector2{v.x * std::cos(r) + v.y * std::sin(r), -v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace content
