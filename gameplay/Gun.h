// Gun: a firearm in the user's hand. It counts its bullets down, and each shot blinks the torch
// and the shot overlay, plays the muzzle and casing effects, vibrates and plays the shot
// sound; an empty magazine hands over to the reload prompt. The input component fires the
// first shot of a press; while the trigger stays down the shoot animation fires the others,
// calling EffectOn once per further shot, so a weapon's fire rate is its shoot clip.
#pragma once
#include <memory>
#include <string>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "gameplay/IOnAnimate.h"
#include "gameplay/UnitBase.h"

namespace game {

class Gun : public UnitBase, public engine::IAnimationEventReceiver {
  public:
    // The animation adapter on this object, found when the weapon first runs.
    IOnAnimate* onAnimateInterface = nullptr;
    std::shared_ptr<engine::AudioClip> gunSound;
    // Muzzle and ejected-casing effects; either may be absent.
    engine::Ref<engine::ParticleSystem> fireGunEffect;
    engine::Ref<engine::ParticleSystem> bulletCasingsVfx;
    std::int32_t bulletMax = 0;
    std::int32_t bulletCurrent = 0;

    // The magazine comes from the catalogue record, not from the weapon record.
    void SetUpUnit(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo) override;
    // Registers the trigger pull and release with the input component.
    void Start() override;
    // Refills the magazine to full; answers the reload animation's length.
    float ReloadAmmo() override;
    void ActiveEffectGun(bool isActive) override { (void)isActive; }

    void Shoot();
    void Idle();
    void Reload();
    // Animation events of the shoot clip: EffectOn fires one full shot.
    void EffectOn() { Fire(); }
    void EffectOff() {}
    void OnAnimationEvent(const std::string& function) override;

    IOnAnimate* OnAnimate();

  private:
    // The animation adapter, or nullptr: the shot's motion is not needed for the shot.
    IOnAnimate* Animation();
    void TriggerPull();
    void TriggerRelease();
    void Fire();
    void EffectFire();
    void OutOfAmmo();
    engine::Coroutine TurnOffLight();
};

}  // namespace game
