#pragma once
// WeaponLayout: where things are on a firearm's picture in hand, as the asset generator lists
// them in the generated "manifest" resource under "weapons":
//
//     {"id": "special_1", "picture": "Textures/Guns/special_1_hand", "size": [1024, 512],
//      "muzzle": [845.1, 102.7], "ejection": [558.9, 96.1],
//      "action": [0.05, 0.12], "frame": "Textures/Guns/special_1_frame",
//      "frame_rect": [40, 8, 800, 330], "shadow": "Textures/Guns/special_1_shadow",
//      "shadow_rect": [30, 4, 830, 350],
//      "parts": [{"name": "slide", "picture": "Textures/Guns/special_1_slide",
//                 "rect": [253, 8, 568, 189], "pivot": [536.9, 102.5], "behind": false}, ...]}
//
// A part that turns on its axis lists its turned pictures, "turns": ["..._cylinder_turn_1", ...].
//
// Points and rectangles (x, y, width, height) are in the pixels of the picture in hand from
// its top-left corner, y downwards. "ejection" is left out for weapons without an ejection port
// (revolvers, energy weapons, break-open pistols). The frame is the picture in hand without
// its moving parts and without its drop shadow: over the shadow, the parts "behind", the
// frame and the other parts at their rectangles give the picture in hand again. The frame and
// the shadow lie at "frame_rect" and "shadow_rect" (the whole picture when left out); the
// shadow's picture may be smaller than its rectangle, drawn stretched over it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

struct WeaponPart {
    std::string name;
    std::string picture;
    engine::Rect rect;
    engine::Vector2 pivot;
    bool behind = false;
    // A picture of the part `turnOf` turned on its axis by a step (rotary barrels, a revolver's
    // cylinder; listed under the part's "turns"), hidden at rest and shown in turn as it turns.
    std::string turnOf;
};

struct WeaponLayout {
    std::string id;
    std::string picture;
    engine::Vector2 size;
    engine::Vector2 muzzle;
    std::optional<engine::Vector2> ejection;
    // A suppressor on the muzzle ("suppressed": true).
    bool suppressed = false;
    std::string frame;
    engine::Rect frameRect;
    std::string shadow;
    engine::Rect shadowRect;
    std::vector<WeaponPart> parts;
    // Seconds after a shot at which the action is fully back and home again, as the shot sound
    // has them ("action": [0.05, 0.12]); none for weapons without a moving action.
    std::optional<engine::Vector2> action;

    // The part of that name, or nullptr.
    const WeaponPart* Part(const std::string& name) const;
};

// The layout of `gunId` as the manifest lists it; empty for a weapon it does not list or a
// manifest that is missing (logged by the resources).
std::optional<WeaponLayout> FindWeaponLayout(const std::string& gunId);

}  // namespace content
