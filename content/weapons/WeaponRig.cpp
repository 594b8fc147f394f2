#include "content/weapons/WeaponRig.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

namespace content {

const std::optional<WeaponLayout>& WeaponRig::layout() {
    if (!_read) {
        _layout = FindWeaponLayout(gunId);
        _read = true;
    }
    return _layout;
}

std::optional<engine::Vector2> WeaponRig::PictureToLocal(engine::Vector2 picturePixel) const {
    const auto* image = GetComponent<engine::Image>();
    if (!image || !image->sprite) return std::nullopt;
    const engine::Rect source = image->sprite->rect();
    const engine::Rect box = engine::Layout::Place(*transform()).local;
    if (source.width <= 0 || source.height <= 0 || box.width <= 0 || box.height <= 0) return std::nullopt;
    // The picture keeps its proportions, centred in the rectangle (as the image draws it).
    const float scale = std::min(box.width / source.width, box.height / source.height);
    const engine::Vector2 origin{box.x + (box.width - source.width * scale) / 2,
                                 box.y + (box.height - source.height * scale) / 2};
    return origin + picturePixel * scale;
}

std::optional<engine::Vector2> WeaponRig::MuzzleOnScreen() {
    return layout() ? OnScreen(layout()->muzzle) : std::nullopt;
}

std::optional<engine::Vector2> WeaponRig::EjectionOnScreen() {
    return layout() ? OnScreen(layout()->ejection) : std::nullopt;
}

std::optional<engine::Vector2> WeaponRig::OnScreen(const std::optional<engine::Vector2>& picturePixel) {
    if (!picturePixel) return std::nullopt;
    const std::optional<engine::Vector2> local = PictureToLocal(*picturePixel);
    if (!local) return std::nullopt;
    return engine::Layout::Place(*transform()).ToScreen(*local);
}

}  // namespace content
