#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Rgba.h"

namespace assetgen {

// The materials of one weapon.
struct Palette {
    Rgba metal;   // barrel, slide, receiver
    Rgba body;    // frame, handguard, lower parts
    Rgba grip;    // grip and stock
    Rgba accent;  // small parts: trigger, sights, screws
    Rgba glow;    // energy parts of the sci-fi weapons; alpha 0 for none
};

// How a firearm sounds; each family has its own synthesis, the numbers vary it per weapon.
struct ShotVoice {
    enum class Kind { Ballistic, Suppressed, Energy, Rail, Flare };
    Kind kind = Kind::Ballistic;
    float pitch = 1.0f;   // above 1 is higher and snappier
    float length = 0.6f;  // seconds, tail included
    float weight = 1.0f;  // low-end body: 0.5 small calibre, 1.5 heavy
    // Seconds from the shot until the action (slide, bolt, pump, cylinder) is home again; it is
    // fully back at two fifths of that. 0 for none.
    float cycle = 0.0f;
    float ActionBack() const { return 0.4f * cycle; }
};

// What moves after each shot, by the drawing: a pistol's slide, a revolver's cylinder, a long
// gun's bolt, a shotgun's pump or lever; none on energy weapons and break-open guns.
enum class ActionKind { None, Slide, Cylinder, Bolt, Pump, Lever };

// A firearm drawn from parts in side view, muzzle to the right.
struct GunDesign {
    enum class Action { Pistol, Revolver, Carbine, Shotgun, Energy };
    enum class Magazine { Hidden, Box, Curved, Drum, Tube, Cell, Belt };
    enum class Stock { None, Fixed, Skeleton, Wood, Pad };
    enum class Sight { None, Iron, Scope, Dot };
    enum class Muzzle { Plain, Suppressor, Brake, Emitter, Bell };

    std::string id;
    Action action;
    float bodyLength;  // receiver or slide, drawing units
    float bodyHeight;
    float barrelLength;  // beyond the receiver
    float barrelRadius;
    int barrels;      // 1, 2 (side by side, seen stacked) or 3 (rotary)
    float gripAngle;  // degrees the grip leans back
    Magazine magazine;
    float magazineLength;
    Stock stock;
    float stockLength;
    Sight sight;
    Muzzle muzzle;
    bool handguard;
    bool pump;
    bool fins;
    Palette palette;
    ShotVoice voice;
};

// A stun gun drawn upright, electrodes at the top.
struct StunDesign {
    enum class Body { Box, Baton, Pistol, Knuckle, Torch, Pebble, Rod, Wand };

    std::string id;
    Body body;
    Palette palette;
    float electrodeGap;  // relative to the body width
    float crackle;       // pitch of the looped crackle, 1 is the middle
};

ActionKind ActionOf(const GunDesign& design);

// The weapons the app ships, in list order: "special_1", "special_2", ... and "stun_1", ...
const std::vector<GunDesign>& SpecialWeapons();
const std::vector<StunDesign>& StunGuns();

}  // namespace assetgen
