#pragma once
// ShotEffects: what a firearm's shot shows besides the weapon's own motion, by family: the muzzle
// flash (one of several flash pictures, turned and sized a little differently every shot, for
// two or three frames at 60 Hz; small behind a suppressor, wide from a shotgun), a puff of smoke
// drifting up from the muzzle, a casing thrown up and back out of the ejection port, spinning,
// that bounces once off the bottom of the screen and fades (brass, or a red shotgun shell; none
// from revolvers and energy weapons), and the view's jolt. The effects are the Gun's own
// `fireGunEffect` (the flash, cleared and replayed every shot) and `bulletCasingsVfx` (the
// casing, with the smoke under it so that earlier shots' smoke drifts on). They are placed at
// the muzzle and the port of the weapon's picture once it is in hand.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

namespace content {

struct FirearmFamily;

class ShotEffects : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> flash;
    engine::Ref<engine::ParticleSystem> casing;
    engine::Ref<engine::ParticleSystem> smoke;
    // Length of the flash picture along the barrel, in the weapon's units.
    float flashLength = 160;
    // The pictures of the flash and of the casing (none for a family that throws none), read
    // once the weapon is in hand.
    std::vector<std::string> flashPictures;
    std::vector<std::string> casingPictures;

    // Builds the effects of a firearm of `family` on the template `root` (which carries the Gun
    // and the WeaponRig) and hands them to its Gun.
    static void AddTo(engine::GameObject& root, const FirearmFamily& family);
    // The pictures the effects of `family` show: a pick of the weapon has them come first.
    static std::vector<std::string> PicturesOf(const FirearmFamily& family);

    // Moves the effects to the muzzle and the port of the picture now in hand.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // After the animation has moved the weapon this frame: a flash that shows keeps to the
    // muzzle as the recoil turns the weapon.
    void Step(double seconds);

  private:
    engine::Vector2 _flashAt;  // the flash's place at rest, in the weapon's units
};

}  // namespace content
