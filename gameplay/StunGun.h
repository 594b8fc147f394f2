// StunGun: a weapon of energy instead of bullets, measured in seconds of firing. While the
// finger is held the spark shows, the crackle loops, the phone vibrates every frame and the
// energy drains with game time; when it is spent the reload prompt asks for a recharge, which
// refills it at once. The spark's colour can be changed (ColorPicker).
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "gameplay/UnitBase.h"

namespace game {

class StunGun : public UnitBase {
  public:
    // The looped crackle.
    std::shared_ptr<engine::AudioClip> gunSound;
    // The spark; its object is switched on and off.
    engine::Ref<engine::ParticleSystem> effectStunGun;
    // Full and remaining energy, seconds.
    float bulletMax = 0;
    float bulletCurrent = 0;

    // The energy comes from the weapon record, not from the catalogue.
    void SetUpUnit(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo) override;
    // Registers the pull, the hold step and the release with the input component.
    void Start() override;
    // Refills at once: answers 0, so play resumes on the next frame.
    float ReloadAmmo() override;
    // The spark and the crackle loop together.
    void ActiveEffectGun(bool isActive) override;
    // Sparks emitted from now on take `change`.
    void ChangeColorEffect(engine::Color change) override;

    void Shoot();
    // Also the trigger release.
    void Idle();
    void EffectOn() {}
    void EffectOff() {}

  private:
    void TriggerPull();
    void HoldStep();
    void OutOfAmmo();
};

}  // namespace game
