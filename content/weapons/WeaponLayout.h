#pragma once
// WeaponLayout: where things are on a firearm's picture in hand, as the asset generator lists
// them in the generated "manifest" resource under "weapons":
//
//     {"id": "special_1", "picture": "Textures/Guns/special_1_hand",
//      "muzzle": [845.1, 102.7], "ejection": [558.9, 96.1]}
//
// Points are in the picture's pixels from its top-left corner, y downwards. "ejection" is left
// out for weapons without an ejection port (revolvers, energy weapons, break-open pistols).
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace content {

struct WeaponLayout {
    std::string id;
    std::string picture;
    engine::Vector2 muzzle;
    std::optional<engine::Vector2> ejection;
    // A suppressor on the muzzle ("suppressed": true).
    bool suppressed = false;
};

// The layout of `gunId` as the manifest lists it; empty for a weapon it does not list or a
// manifest that is missing (logged by the resources).
std::optional<WeaponLayout> FindWeaponLayout(const std::string& gunId);

}  // namespace content
