// MechanimAnimComponent: drives the weapon's animator with the triggers "idle", "shoot" and
// "reload", and its shot motion with the trigger "fire" (the bool "empty" telling whether the
// round was the last, until the reload) and the trigger "dry". The reload length is the length of the controller's clip named "r_reload" (0
// without one, so play resumes on the next frame).
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "foundation/Common.h"
#include "gameplay/IOnAnimate.h"

namespace game {

class MechanimAnimComponent : public engine::Component, public IOnAnimate {
  public:
    engine::Ref<engine::Animator> mechanimAnimator;
    float reloadLength = 0;

    void Start() override;

    // The animator on this object, found on first use.
    engine::Animator* MechanimAnimator();
    // Sets the trigger of `state`; AmmoOut has none.
    void Set(Common::GunState state);

    void Idle() override { Set(Common::GunState::Idle); }
    void Shoot() override { Set(Common::GunState::Shoot); }
    void Reload() override { Set(Common::GunState::Reload); }
    float GetReloadLength() override { return reloadLength; }
    void Fired(bool last) override;
    void DryFire() override;
};

}  // namespace game
