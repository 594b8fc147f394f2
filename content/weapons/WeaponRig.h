#pragma once
// WeaponRig: the firearm in hand as drawn, and where its muzzle and ejection port are. Taken in
// hand (its template instantiated), the rig reads the weapon's layout from the generated
// manifest and builds the weapon from its pictures: the frame, with each moving part (slide,
// bolt, pump, hammer, cylinder, trigger, magazine, rotary barrels, glowing cells) as a child
// of its own at its place, so that at rest it shows the picture in hand; then it gives the
// animator the weapon's motion (content/weapons/WeaponMotion.h). A weapon the manifest does
// not list shows its picture in hand, still.
//
// The muzzle and port points are turned into the weapon's own units (to place a child there)
// or into screen pixels where they are drawn this frame, recoil included.
#include <optional>
#include <string>

#include "content/weapons/WeaponLayout.h"
#include "content/weapons/WeaponTemplates.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content {

class WeaponRig : public engine::Component {
  public:
    // The weapon whose layout the rig reads ("special_1") and the family it handles as.
    std::string gunId;
    FirearmFamily family = families::Pistol;

    void Awake() override;

    // The layout, read on first use; empty when the manifest does not list the weapon.
    const std::optional<WeaponLayout>& layout();

    // A pixel of the picture in hand in this object's own units (relative to its pivot), as the
    // picture is fitted into the object's rectangle at rest.
    std::optional<engine::Vector2> PictureToLocal(engine::Vector2 picturePixel);
    // The muzzle and the ejection port on the screen, in pixels; empty when unknown (or, for
    // the port, when the weapon has none).
    std::optional<engine::Vector2> MuzzleOnScreen();
    std::optional<engine::Vector2> EjectionOnScreen();

  private:
    std::optional<engine::Vector2> OnScreen(const std::optional<engine::Vector2>& picturePixel);
    void Build(const WeaponLayout& layout);
    engine::Rect Room(engine::Rect box) const;

    bool _read = false;
    std::optional<WeaponLayout> _layout;
};

}  // namespace content
