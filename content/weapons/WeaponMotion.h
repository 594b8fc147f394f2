#pragma once
// WeaponMotion: the animator controller of one firearm in hand, moving its parts. The base
// layer has the family's timing exactly (idle; shoot, looping at the shot interval with
// EffectOn at the end of each pass; reload, named "r_reload", as long as the reload wait) and
// adds curves: the rotary barrels spinning while the trigger is held, and the reload (the
// weapon tipped, the magazine or belt out and a new one in, the slide racked; a revolver's
// cylinder swung out; a shotgun pumped, a lever-action's lever worked, a double barrel broken
// open; an energy weapon's cells recharged), timed on the reload sound.
//
// The layer "kick" plays the motion of each shot whole, however short the press:
//
//     "fire" (with "empty" false)  kick: recoil by the family's weight and the action cycling
//                                  (slide, bolt, pump, lever, hammer, the belt pulled in a link)
//     "fire" (with "empty" true)   kick_last: the same, the slide or bolt staying back (locked)
//     "dry"                        the trigger (and hammer) moving, the slide staying as it is
//
// The kick settles back to rest before the next shot of a held trigger, and "empty" going
// false (a reload) lets a locked slide go home.
#include <memory>

#include "content/weapons/WeaponLayout.h"
#include "content/weapons/WeaponTemplates.h"
#include "engine/anim/AnimatorController.h"

namespace content {

// Recoil by family: how far the weapon is shoved back and how far its muzzle rises.
struct Recoil {
    float kick;     // units of the weapon in hand (800 wide) straight back
    float rise;     // degrees of muzzle rise
    float peak;     // share of the kick clip at which the weapon is furthest back
    float shudder;  // units of up-and-down shake (heavy weapons)
    bool snap;      // comes back with a spring's overshoot rather than easing in
};
Recoil RecoilOf(const FirearmFamily& family);

// How long one shot's motion lasts: within the shot interval, so that a held trigger finds
// the weapon at rest.
float KickLength(const FirearmFamily& family);

// The controller of the firearm `layout` describes, shown `size` units large in hand. `room`
// is where the weapon may go, in its own units about its middle: its motion is held inside.
std::shared_ptr<const engine::AnimatorController> FirearmMotionController(const FirearmFamily& family,
                                                                          const WeaponLayout& layout,
                                                                          engine::Vector2 size,
                                                                          engine::Rect room);

}  // namespace content
