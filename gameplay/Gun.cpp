/*
 * Runs a magazine-fed firearm from the touch to the empty magazine. A press reaches TriggerPull,
 * which starts the shoot animation and fires one round; further rounds come from that animation's
 * events through OnAnimationEvent. Both paths end in Fire, the one place where bulletCurrent is
 * counted down, so the readout, the effects and the empty check stay in step with it. SetUpUnit
 * must run before the first pull, since it loads the count and the shot sound.
 */
#include "gameplay/Gun.h"

#include <stdexcept>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "gameplay/FlashlightPlugin.h"
#include "gameplay/GameManager.h"
#include "gameplay/SoundManager.h"
#include "gameplay/TouchManager.h"
#include "gameplay/Vibrate.h"
#include "gameplay/ViewShake.h"
#include "gameplay/WeaponReadout.h"

namespace game {

void Gun::SetUpUnit(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo) {
    UnitBase::SetUpUnit(unitInfo, subInfo);
    gunSound = engine::Resources::LoadAudioClip(unitInfo.gunSoundName);
    bulletMax = subInfo.bulletTape;
    bulletCurrent = subInfo.bulletTape;
    WeaponReadout::Current()->SpecialGunUpdate(bulletCurrent);
}

void Gun::Start() {
    onAnimateInterface = GetComponent<IOnAnimate>();
    TouchManager* touch = TouchManager::Instance();
    touch->ActionOnTouchDown = Bound(&Gun::TriggerPull);
    touch->ActionOnTouchUp = Bound(&Gun::TriggerRelease);
}

float Gun::ReloadAmmo() {
    SoundManager::Instance()->PlaySound("reload");
    // Comes before the refill: a missing adapter throws here and leaves the count as it was.
    Reload();
    bulletCurrent = bulletMax;
    WeaponReadout::Current()->SpecialGunUpdate(bulletCurrent);
    return OnAnimate()->GetReloadLength();
}

void Gun::Shoot() {
    OnAnimate()->Shoot();
}

void Gun::Idle() {
    OnAnimate()->Idle();
}

void Gun::Reload() {
    OnAnimate()->Reload();
}

void Gun::OnAnimationEvent(const std::string& function) {
    if (function == "EffectOn") {
        EffectOn();
    } else if (function == "EffectOff") {
        EffectOff();
    }
}

IOnAnimate* Gun::OnAnimate() {
    // Looks again when Start has not run yet or found nothing; unlike Animation, this throws if
    // the adapter is still absent.
    if (!onAnimateInterface) onAnimateInterface = GetComponent<IOnAnimate>();
    if (!onAnimateInterface) throw std::logic_error("Gun: no animation adapter on " + gameObject()->name());
    return onAnimateInterface;
}

IOnAnimate* Gun::Animation() {
    if (!onAnimateInterface) onAnimateInterface = GetComponent<IOnAnimate>();
    return onAnimateInterface;
}

void Gun::TriggerPull() {
    if (bulletCurrent <= 0) {
        SoundManager::Instance()->PlaySound("empty");
        if (IOnAnimate* animate = Animation()) animate->DryFire();
        return;
    }
    Shoot();
    Fire();
}

void Gun::TriggerRelease() {
    Idle();
}

void Gun::Fire() {
    --bulletCurrent;
    WeaponReadout::Current()->SpecialGunUpdate(bulletCurrent);
    EffectFire();
    // With 2 rounds left, the first shot leaves 1 and passes false; the second leaves 0, passes
    // true and goes on to OutOfAmmo.
    if (IOnAnimate* animate = Animation()) animate->Fired(bulletCurrent <= 0);
    if (bulletCurrent <= 0) OutOfAmmo();
}

void Gun::EffectFire() {
    if (engine::PlayerPrefs::GetInt("flash", 1) == 1) {
        FlashlightPlugin::Instance()->TurnOn();
        WeaponReadout::Current()->ActiveEffectOnShoot2(true);
        // The view's jolt goes with the flashing: turning flashes off keeps the view still.
        if (auto* shake = GetComponent<ViewShake>()) shake->Kick();
    }
    if (fireGunEffect) {
        fireGunEffect->Clear();
        fireGunEffect->Play();
        // Casings and their sound depend on the muzzle effect too: without fireGunEffect neither
        // plays.
        if (bulletCasingsVfx) {
            bulletCasingsVfx->Play();
            SoundManager::Instance()->PlaySound("bullet_drop");
        }
    }
    Vibrate::OnVibration();
    SoundManager::Instance()->PlaySound(gunSound);
    // Every shot turns the light off 0.1 s later, whatever the setting: the routines of quick
    // shots do not cancel each other.
    StartCoroutine(TurnOffLight());
}

void Gun::OutOfAmmo() {
    WeaponReadout::Current()->ActiveReloadTut(true, "OUT OF AMMO");
    // Leaves the shoot state, whose clip would otherwise go on sending EffectOn.
    Idle();
    GameManager::Instance()->CurrentGamePhase = Common::GamePhase::AmmoOut;
    TouchManager::Instance()->isFingerDownToFire = false;
}

engine::Coroutine Gun::TurnOffLight() {
    // With shots at 0 s and 0.06 s, the first routine ends the second flash at 0.1 s, after only
    // 0.04 s.
    co_await engine::WaitForSeconds{0.1f};
    FlashlightPlugin::Instance()->TurnOff();
    WeaponReadout::Current()->ActiveEffectOnShoot2(false);
}

}  // namespace game
