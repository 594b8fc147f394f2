#pragma once
// WeaponTemplates: the templates of the weapons in hand, one builder per weapon family. A
// firearm's root carries its picture, the Gun, the animator and its adapter; its children are
// the muzzle and casing effects. The animator's states are idle, shoot and reload, moved by
// the triggers "idle", "shoot" and "reload"; the shoot clip loops and calls EffectOn at the end
// of every pass, so a held trigger fires once per clip length, and the reload clip is named
// "r_reload", so that its length is the reload wait. A stun gun's root carries its picture and
// the StunGun; its child is the spark, switched off until the trigger is pulled.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace content {

// How a family of firearms handles: seconds between the shots of a held trigger (the shoot
// clip's length) and of its reload.
struct FirearmFamily {
    std::string name;
    float shotInterval;
    float reloadLength;
};

// Sidearms fire as fast as the finger, automatics spray, shotguns pump, precision rifles work
// a bolt, heavy weapons spin up, energy weapons recharge between shots.
namespace families {
inline const FirearmFamily Pistol{"pistol", 0.25f, 1.0f};
inline const FirearmFamily Revolver{"revolver", 0.4f, 1.6f};
inline const FirearmFamily Automatic{"automatic", 0.09f, 1.2f};
inline const FirearmFamily Rifle{"rifle", 0.12f, 1.4f};
inline const FirearmFamily Shotgun{"shotgun", 0.6f, 1.8f};
inline const FirearmFamily Precision{"precision", 0.9f, 1.6f};
inline const FirearmFamily Heavy{"heavy", 0.06f, 2.4f};
inline const FirearmFamily Energy{"energy", 0.18f, 1.3f};
}  // namespace families

// The animator controller shared by the firearms of `family`.
std::shared_ptr<const engine::AnimatorController> FirearmController(const FirearmFamily& family);
// The resource of the picture in hand of weapon `gunId`.
std::string HandPictureOf(const std::string& gunId);
// The template of the firearm `gunId` (its HandPictureOf in hand).
std::unique_ptr<engine::GameObject> BuildFirearm(const std::string& gunId, const FirearmFamily& family);
// The template of the stun gun `gunId`.
std::unique_ptr<engine::GameObject> BuildStunGun(const std::string& gunId);

}  // namespace content
