#pragma once
// WeaponReadout: what the weapon in hand shows on the screen in front of it: the rounds or the
// energy left, the reload prompt and the two shot overlays. The game scene's screen controller
// implements it and registers itself when it is created; the weapons and the game manager
// report through Current() and so never name the screens above them.
#include <string>

#include "engine/core/Ref.h"

namespace game {

class WeaponReadout {
  public:
    // The registered screen controller. With none there is nowhere to show a read-out: that is
    // a fault of the scene, reported as a missing reference, which the engine logs.
    static WeaponReadout* Current() {
        if (current == nullptr) throw engine::MissingReferenceError("no screen shows the weapons' read-outs");
        return current;
    }
    static void Register(WeaponReadout* readout) { current = readout; }
    // Clears the registration if `readout` holds it.
    static void Unregister(const WeaponReadout* readout) {
        if (current == readout) current = nullptr;
    }

    // The overlay of a stun gun's discharge.
    virtual void ActiveEffectOnShoot(bool isActive) = 0;
    // The overlay of a firearm's muzzle flash.
    virtual void ActiveEffectOnShoot2(bool isActive) = 0;
    // Shows the reload prompt with the translation of `keyContent`, or hides it.
    virtual void ActiveReloadTut(bool isActive, const std::string& keyContent) = 0;
    // Drops a reload the prompt has scheduled after its ad.
    virtual void CancelDelayedReload() = 0;
    // The bullets left of the firearm in hand; a negative count is ignored.
    virtual void SpecialGunUpdate(int numberLeft) = 0;
    // The energy left of the stun gun in hand, as a fraction of the full energy.
    virtual void StunGunUpdate(float numberLeft) = 0;

  protected:
    ~WeaponReadout() = default;

  private:
    static inline WeaponReadout* current = nullptr;
};

}  // namespace game
