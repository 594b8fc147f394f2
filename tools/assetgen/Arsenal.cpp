/*
 * Holds the tables of firearms and stun guns that the generator works from, and derives from a
 * firearm's design which mechanism moves after a shot. A firearm row joins measurements, part
 * choices, a palette and a sound, and the palettes are constants near the top that rows copy when
 * a table is first built. Each table is built once, inside its function, and later calls hand out
 * a reference to that same vector. What moves is worked out by ActionOf instead of being stored,
 * so editing a row's action, barrels, pump, magazine or cycle can also change its movement.
 */
#include "tools/assetgen/Arsenal.h"

namespace assetgen {

namespace {

using A = GunDesign::Action;
using M = GunDesign::Magazine;
using S = GunDesign::Stock;
using V = GunDesign::Sight;
using Z = GunDesign::Muzzle;
using K = ShotVoice::Kind;

// For colours that need no alpha of their own; kNoGlow calls Hex directly because it has to pass
// one.
Rgba H(std::uint32_t rgb) {
    return Rgba::Hex(rgb);
}
// Palette takes alpha 0 to mean that there is no glow, so the black itself carries no meaning.
const Rgba kNoGlow = Rgba::Hex(0x000000, 0.0f);

// The five colours follow Palette's field order: metal, body, grip, accent, glow. They share one
// type, so two swapped entries still compile and simply paint the wrong parts.
const Palette kBlackPolymer{H(0x3B4049), H(0x2A2E35), H(0x1F2227), H(0x8D96A3), kNoGlow};
const Palette kStainless{H(0xC3C9D1), H(0x9EA6B0), H(0x2B2724), H(0x5E6670), kNoGlow};
const Palette kNickelWood{H(0xB9C0C8), H(0xA3AAB3), H(0x7E4E2A), H(0xC9A24A), kNoGlow};
const Palette kBlued{H(0x2E3A4A), H(0x334155), H(0x7A4A26), H(0xC9A24A), kNoGlow};
const Palette kTan{H(0x3A3D40), H(0xB49A6E), H(0xA58B5F), H(0x2A2C30), kNoGlow};
const Palette kOlive{H(0x34383C), H(0x5F6640), H(0x4E5535), H(0x1E2022), kNoGlow};
const Palette kGrey{H(0x44494F), H(0x6E747C), H(0x3A3E44), H(0xD0D5DA), kNoGlow};
const Palette kWoodSteel{H(0x50565E), H(0x8A5A33), H(0x7B4B27), H(0xB08D57), kNoGlow};
const Palette kGold{H(0xD2AD4A), H(0xB08A2E), H(0x3A2A22), H(0x7A5A1E), kNoGlow};
const Palette kNight{H(0x2A2F3A), H(0x232833), H(0x1A1D24), H(0x6BD3FF), kNoGlow};
const Palette kRedFlare{H(0x3A3D42), H(0xE0492F), H(0xC73B25), H(0xF2C14E), kNoGlow};
// From here on the palettes have a real glow colour, and the Energy rows below use these. GunArt
// paints cell windows and emitter tips from the glow without asking whether there is one, so a row
// with M::Cell or Z::Emitter needs one of these palettes.
const Palette kSciWhite{H(0x4A5868), H(0xE6ECF2), H(0x2F3945), H(0x9AA8B8), H(0x39D7FF)};
const Palette kSciDark{H(0x262B36), H(0x3A3350), H(0x1B1E26), H(0x7D6BA8), H(0xFF4FD8)};
const Palette kSciOrange{H(0x2F3339), H(0xD9D4CC), H(0x3A3F46), H(0xFF8A1F), H(0xFF9A2E)};
const Palette kPlasmaBlue{H(0x1F2A44), H(0x2C3A5C), H(0x171C2A), H(0x8FA7D9), H(0x4F8BFF)};
const Palette kGreenPlasma{H(0x48524C), H(0x2F3B33), H(0x1E2621), H(0xA5B8A9), H(0x7CFF6B)};
const Palette kVoid{H(0x22222E), H(0x4A3D6B), H(0x1A1A24), H(0xC9B8FF), H(0xB36BFF)};
const Palette kHelix{H(0x3C4148), H(0xC4C9CF), H(0x2A2E34), H(0xFF6A3D), H(0xFF7A2E)};

}  // namespace

// The rows are filled by position, so reordering GunDesign's fields shifts values without an error
// wherever the types still fit. A zero means that the drawing does not use the number: Hidden and
// Tube magazines ignore their length, and a wood-stocked shotgun ignores its grip angle. A Cell of
// length 0 instead falls back to 0.9 of the body height, 30.6 units for special_14. Call this once
// main is running, since another file's static initialiser could run before the palettes above are
// set.
const std::vector<GunDesign>& SpecialWeapons() {
    // id, action, body length and height, barrel length and radius, barrels, grip angle, magazine and
    // its length, stock and its length, sight, muzzle, handguard, pump, fins, palette, voice (its
    // action's cycle fits within the shot interval of the weapon's family in the app).
    // clang-format off
    static const std::vector<GunDesign> designs{
        {"special_1", A::Pistol, 100, 24, 6, 4.5f, 1, 16, M::Hidden, 0, S::None, 0, V::Iron, Z::Plain, false,
         false, false, kBlackPolymer, {K::Ballistic, 1.15f, 0.45f, 0.7f, 0.12f}},
        {"special_2", A::Pistol, 112, 27, 4, 5.5f, 1, 14, M::Hidden, 0, S::None, 0, V::Iron, Z::Plain, false,
         false, false, kStainless, {K::Ballistic, 0.95f, 0.55f, 1.0f, 0.12f}},
        {"special_3", A::Pistol, 104, 24, 8, 4.5f, 1, 12, M::Box, 38, S::None, 0, V::Iron, Z::Brake, false,
         false, false, kTan, {K::Ballistic, 1.25f, 0.35f, 0.6f, 0.05f}},
        {"special_4", A::Revolver, 80, 30, 60, 5, 1, 28, M::Hidden, 0, S::None, 0, V::Iron, Z::Plain, false,
         false, false, kBlued, {K::Ballistic, 0.85f, 0.8f, 1.3f, 0.2f}},
        {"special_5", A::Revolver, 76, 28, 95, 4.5f, 1, 30, M::Hidden, 0, S::None, 0, V::Iron, Z::Plain,
         false, false, false, kNickelWood, {K::Ballistic, 0.9f, 0.9f, 1.2f, 0.2f}},
        {"special_6", A::Carbine, 110, 30, 30, 4.5f, 1, 10, M::Box, 50, S::Skeleton, 70, V::Dot, Z::Plain,
         false, false, false, kBlackPolymer, {K::Ballistic, 1.2f, 0.35f, 0.7f, 0.05f}},
        {"special_7", A::Carbine, 120, 28, 40, 4, 1, 8, M::Box, 55, S::Pad, 30, V::Iron, Z::Suppressor,
         false, false, false, kOlive, {K::Suppressed, 1.0f, 0.3f, 0.6f, 0.05f}},
        {"special_8", A::Carbine, 130, 32, 70, 4, 1, 10, M::Curved, 60, S::Fixed, 95, V::Dot, Z::Brake, true,
         false, false, kBlackPolymer, {K::Ballistic, 1.0f, 0.7f, 1.0f, 0.06f}},
        {"special_9", A::Carbine, 140, 34, 80, 5, 1, 12, M::Box, 45, S::Wood, 100, V::Iron, Z::Brake, true,
         false, false, kWoodSteel, {K::Ballistic, 0.85f, 0.85f, 1.3f, 0.06f}},
        {"special_10", A::Carbine, 120, 28, 170, 4.5f, 1, 12, M::Box, 25, S::Fixed, 110, V::Scope, Z::Brake,
         false, false, false, kOlive, {K::Ballistic, 0.8f, 1.3f, 1.4f, 0.6f}},
        {"special_11", A::Shotgun, 90, 30, 170, 5.5f, 1, 0, M::Tube, 0, S::Wood, 110, V::Iron, Z::Plain,
         false, true, false, kWoodSteel, {K::Ballistic, 0.7f, 0.9f, 1.6f, 0.4f}},
        {"special_12", A::Shotgun, 70, 30, 150, 5.5f, 2, 0, M::Hidden, 0, S::Wood, 110, V::Iron, Z::Plain,
         false, false, false, kBlued, {K::Ballistic, 0.65f, 1.0f, 1.7f, 0.4f}},
        {"special_13", A::Carbine, 130, 36, 70, 6.5f, 1, 10, M::Drum, 40, S::Fixed, 90, V::Iron, Z::Brake,
         true, false, false, kBlackPolymer, {K::Ballistic, 0.75f, 0.7f, 1.5f, 0.4f}},
        {"special_14", A::Energy, 100, 34, 30, 6, 1, 18, M::Cell, 0, S::None, 0, V::Iron, Z::Emitter, false,
         false, true, kSciWhite, {K::Energy, 1.2f, 0.5f, 0.8f, 0}},
        {"special_15", A::Energy, 140, 36, 70, 5.5f, 1, 12, M::Cell, 40, S::Fixed, 80, V::Dot, Z::Emitter,
         true, false, true, kSciDark, {K::Energy, 0.9f, 0.6f, 1.0f, 0}},
        {"special_16", A::Energy, 130, 34, 180, 5, 2, 12, M::Cell, 30, S::Skeleton, 100, V::Scope,
         Z::Emitter, false, false, true, kSciOrange, {K::Rail, 0.8f, 1.4f, 1.2f, 0.6f}},
        {"special_17", A::Pistol, 62, 26, 10, 5, 2, 30, M::Hidden, 0, S::None, 0, V::None, Z::Plain, false,
         false, false, kGold, {K::Ballistic, 1.05f, 0.5f, 0.8f, 0.12f}},
        {"special_18", A::Pistol, 130, 32, 8, 6, 1, 14, M::Hidden, 0, S::None, 0, V::Iron, Z::Brake, false,
         false, false, kStainless, {K::Ballistic, 0.75f, 0.8f, 1.4f, 0.2f}},
        {"special_19", A::Shotgun, 80, 32, 60, 6.5f, 1, 20, M::Tube, 0, S::Pad, 25, V::Iron, Z::Plain, false,
         true, false, kOlive, {K::Ballistic, 0.8f, 0.7f, 1.5f, 0.4f}},
        {"special_20", A::Carbine, 100, 34, 20, 4, 1, 8, M::Box, 30, S::Pad, 45, V::Dot, Z::Plain, false,
         false, false, kTan, {K::Ballistic, 1.35f, 0.3f, 0.55f, 0.05f}},
        {"special_21", A::Carbine, 140, 30, 110, 4.5f, 1, 10, M::Box, 35, S::Fixed, 100, V::Scope,
         Z::Suppressor, true, false, false, kTan, {K::Suppressed, 0.85f, 0.45f, 1.0f, 0.6f}},
        {"special_22", A::Carbine, 125, 30, 60, 4, 1, 10, M::Curved, 55, S::Skeleton, 85, V::Iron, Z::Plain,
         true, false, false, kGrey, {K::Ballistic, 1.05f, 0.6f, 0.9f, 0.06f}},
        {"special_23", A::Energy, 90, 32, 18, 5, 1, 20, M::Cell, 0, S::None, 0, V::Dot, Z::Emitter, false,
         false, false, kPlasmaBlue, {K::Energy, 1.4f, 0.4f, 0.6f, 0}},
        {"special_24", A::Energy, 120, 34, 40, 5, 1, 12, M::Drum, 36, S::None, 0, V::Dot, Z::Emitter, false,
         false, true, kGreenPlasma, {K::Energy, 1.05f, 0.35f, 0.8f, 0}},
        {"special_25", A::Carbine, 160, 40, 90, 5.5f, 1, 10, M::Belt, 50, S::Fixed, 100, V::Iron, Z::Brake,
         true, false, false, kOlive, {K::Ballistic, 0.8f, 0.6f, 1.3f, 0.035f}},
        {"special_26", A::Pistol, 70, 30, 60, 9, 1, 22, M::Hidden, 0, S::None, 0, V::None, Z::Bell, false,
         false, false, kRedFlare, {K::Flare, 1.0f, 1.2f, 1.0f, 0.2f}},
        {"special_27", A::Energy, 150, 50, 80, 12, 1, 10, M::Cell, 40, S::Pad, 50, V::Dot, Z::Emitter, false,
         false, true, kVoid, {K::Energy, 0.55f, 1.3f, 1.6f, 0.6f}},
        {"special_28", A::Shotgun, 100, 28, 140, 4, 1, 0, M::Tube, 0, S::Wood, 105, V::Iron, Z::Plain, false,
         false, false, kWoodSteel, {K::Ballistic, 0.95f, 0.9f, 1.1f, 0.6f}},
        {"special_29", A::Pistol, 100, 24, 4, 4.5f, 1, 16, M::Hidden, 0, S::None, 0, V::Iron, Z::Suppressor,
         false, false, false, kNight, {K::Suppressed, 1.2f, 0.35f, 0.5f, 0.12f}},
        {"special_30", A::Energy, 120, 40, 110, 3.5f, 3, 10, M::Belt, 50, S::None, 0, V::None, Z::Plain,
         false, false, false, kHelix, {K::Energy, 1.3f, 0.3f, 1.0f, 0.035f}},
    };
    // clang-format on
    return designs;
}

// Reads the same fields that GunArt draws from, so that the movement matches a part that exists in
// the picture. A new Action needs a case here as well as in GunArt's switches.
ActionKind ActionOf(const GunDesign& design) {
    // A voice without a cycle has no time in which anything could move, so this test comes before
    // the mechanism is looked at. The remaining cases can still give None for a positive cycle:
    // special_16 has 0.6 seconds but is an Energy weapon.
    if (design.voice.cycle <= 0) return ActionKind::None;
    switch (design.action) {
        case A::Pistol:
            // A pistol with two barrels has no moving slide: special_17 gives None although its
            // cycle is 0.12. GunArt likewise leaves out its ejection port.
            return design.barrels == 1 ? ActionKind::Slide : ActionKind::None;
        case A::Revolver:
            return ActionKind::Cylinder;
        case A::Carbine:
            return ActionKind::Bolt;
        case A::Shotgun:
            // The pump is tested first because a pump gun has a tube magazine too. special_11 and
            // special_19 stop here and would otherwise come out as levers.
            if (design.pump) return ActionKind::Pump;
            // A single barrel over a tube without a pump is worked by a lever, as in special_28.
            // special_12, with two barrels and a hidden magazine, gives None and keeps its cycle
            // of 0.4 without a moving part.
            return design.magazine == M::Tube && design.barrels == 1 ? ActionKind::Lever : ActionKind::None;
        case A::Energy:
            return ActionKind::None;
    }
    // Reached when the action holds a value outside the enum; the switch has no default.
    return ActionKind::None;
}

// Built on first use like SpecialWeapons, but with the palettes written into the rows, as no two
// stun guns share one. The two numbers that end a row are the electrode gap and then the crackle
// pitch; both are floats, so swapping them would go unnoticed by the compiler.
const std::vector<StunDesign>& StunGuns() {
    using B = StunDesign::Body;
    static const std::vector<StunDesign> designs{
        {"stun_1", B::Box, {H(0xB8C0C8), H(0x23262C), H(0x3A3F47), H(0xFFD23F), H(0x8FE9FF)}, 0.55f, 1.0f},
        {"stun_2", B::Baton, {H(0xC3CAD2), H(0x1D3557), H(0x101C30), H(0x4FB3FF), H(0x6FC8FF)}, 0.6f, 0.85f},
        {"stun_3", B::Pistol, {H(0xAEB5BD), H(0xF2C230), H(0x25272B), H(0x2B2D31), H(0xB6F0FF)}, 0.5f, 1.1f},
        {"stun_4", B::Knuckle, {H(0xD5DAE0), H(0x5E3A8C), H(0x3B2460), H(0xE2D4FF), H(0xD08CFF)}, 0.5f, 1.2f},
        {"stun_5", B::Torch, {H(0xBFC6CE), H(0x34383F), H(0x24272C), H(0xF5F7FA), H(0xFFF3B0)}, 0.45f, 0.95f},
        {"stun_6", B::Pebble, {H(0xCBD1D8), H(0xF07FA8), H(0xE25F8E), H(0xFFFFFF), H(0xFFB3D1)}, 0.5f, 1.3f},
        {"stun_7", B::Rod, {H(0xC98B4E), H(0x1F4D4A), H(0x143532), H(0xE0A96A), H(0x5CFFE1)}, 0.55f, 0.75f},
        {"stun_8", B::Wand, {H(0xB8C0C8), H(0x2E7D32), H(0x1B4D1E), H(0xC8F7C5), H(0x9CFF57)}, 0.5f, 1.15f},
    };
    // The vector is static, so the reference stays valid after the return and callers need not
    // copy it.
    return designs;
}

}  // namespace assetgen
