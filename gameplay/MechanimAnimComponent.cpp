/*
 * Turns a weapon's animation requests into parameters of the Animator on the same object. Idle,
 * Shoot and Reload pass through Set, while Fired and DryFire set theirs directly. The setters look
 * the animator up when needed and so do not depend on Start, but the reload length reads 0 until
 * Start has measured the clip.
 */
#include "gameplay/MechanimAnimComponent.h"

#include <stdexcept>

#include "data/AnimCommand.h"

namespace game {

void MechanimAnimComponent::Start() {
    mechanimAnimator = GetComponent<engine::Animator>();
    reloadLength = 0;
    if (!mechanimAnimator || !mechanimAnimator->runtimeAnimatorController()) return;
    for (const auto& clip : mechanimAnimator->runtimeAnimatorController()->animationClips()) {
        // The first clip of that name decides; later ones are not looked at.
        if (clip->name() == "r_reload") {
            reloadLength = clip->length();
            return;
        }
    }
}

engine::Animator* MechanimAnimComponent::MechanimAnimator() {
    if (!mechanimAnimator) mechanimAnimator = GetComponent<engine::Animator>();
    if (!mechanimAnimator)
        throw std::logic_error("MechanimAnimComponent: no Animator on " + gameObject()->name());
    return mechanimAnimator.get();
}

void MechanimAnimComponent::Set(Common::GunState state) {
    switch (state) {
        case Common::GunState::Idle:
            MechanimAnimator()->SetTrigger(Common::AnimCommand::Idle);
            break;
        case Common::GunState::Shoot:
            MechanimAnimator()->SetTrigger(Common::AnimCommand::Shoot);
            break;
        case Common::GunState::Reload:
            // Fired(true) leaves this bool set, so it is cleared here along with the reload
            // trigger.
            MechanimAnimator()->SetBool("empty", false);
            MechanimAnimator()->SetTrigger(Common::AnimCommand::Reload);
            break;
        case Common::GunState::AmmoOut:
            break;
    }
}

void MechanimAnimComponent::Fired(bool last) {
    MechanimAnimator()->SetBool("empty", last);
    MechanimAnimator()->SetTrigger("fire");
}

void MechanimAnimComponent::DryFire() {
    MechanimAnimator()->SetTrigger("dry");
}

}  // namespace game
