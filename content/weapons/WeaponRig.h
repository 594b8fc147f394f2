#pragma once
// WeaponRig: the firearm in hand as drawn, and where its muzzle and ejection port are. The
// points come from the weapon's layout in the generated manifest, in the pixels of its picture
// in hand; the rig turns them into the weapon's own units (to place a child there) or into
// screen pixels (where they are drawn this frame).
#include <optional>
#include <string>

#include "content/weapons/WeaponLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content {

class WeaponRig : public engine::Component {
  public:
    // The weapon whose layout the rig reads ("special_1").
    std::string gunId;

    // The layout, read on first use; empty when the manifest does not list the weapon.
    const std::optional<WeaponLayout>& layout();

    // A pixel of the picture in hand in this object's own units (relative to its pivot), as the
    // picture is fitted into the object's rectangle; empty before the picture is loaded.
    std::optional<engine::Vector2> PictureToLocal(engine::Vector2 picturePixel) const;
    // The muzzle and the ejection port on the screen, in pixels; empty when unknown (or, for
    // the port, when the weapon has none).
    std::optional<engine::Vector2> MuzzleOnScreen();
    std::optional<engine::Vector2> EjectionOnScreen();

  private:
    std::optional<engine::Vector2> OnScreen(const std::optional<engine::Vector2>& picturePixel);

    bool _read = false;
    std::optional<WeaponLayout> _layout;
};

}  // namespace content
