/*
 * Runs a weapon that spends energy by the time it is held, not by rounds. A press starts the
 * effect, the looped sound and the light through Shoot; each hold step then takes the frame's time
 * off bulletCurrent, and the release calls Idle to switch them off. When a hold step finds the
 * energy spent, OutOfAmmo shows the reload prompt, changes the game phase and goes idle without
 * waiting for the release.
 */
#include "gameplay/StunGun.h"

#include <string>

#include "engine/core/DecimalText.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "foundation/Debug.h"
#include "gameplay/FlashlightPlugin.h"
#include "gameplay/GameManager.h"
#include "gameplay/SoundManager.h"
#include "gameplay/TouchManager.h"
#include "gameplay/Vibrate.h"
#include "gameplay/WeaponReadout.h"

namespace game {

namespace {
// The diagnostic lines testers follow the energy by: a label and the energy left.
// The energy is written as a plain decimal in its shortest exact form ("2", "1.9833333",
// "-0.000019524246").
void LogEnergy(const char* label, float bulletCurrent) {
    Debug::LogError(label + engine::DecimalText(bulletCurrent));
}
}  // namespace

void StunGun::SetUpUnit(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo) {
    UnitBase::SetUpUnit(unitInfo, subInfo);
    // The count serves as seconds of holding: a bulletTape of 2 lasts about 2 s.
    bulletMax = static_cast<float>(unitInfo.bulletTape);
    bulletCurrent = bulletMax;
    gunSound = engine::Resources::LoadAudioClip(unitInfo.gunSoundName);
    WeaponReadout::Current()->StunGunUpdate(1);
}

void StunGun::Start() {
    TouchManager* touch = TouchManager::Instance();
    touch->ActionOnTouchDown = Bound(&StunGun::TriggerPull);
    touch->ActionOnTouchMove = Bound(&StunGun::HoldStep);
    touch->ActionOnTouchUp = Bound(&StunGun::Idle);
}

float StunGun::ReloadAmmo() {
    bulletCurrent = bulletMax;
    WeaponReadout::Current()->StunGunUpdate(bulletCurrent / bulletMax);
    // Zero seconds: there is no reload animation to wait for.
    return 0;
}

void StunGun::ActiveEffectGun(bool isActive) {
    effectStunGun->gameObject()->SetActive(isActive);
    SoundManager::Instance()->PlaySoundLoop(gunSound, isActive);
}

void StunGun::ChangeColorEffect(engine::Color change) {
    effectStunGun->main().startColor = change;
}

void StunGun::Shoot() {
    // The setting covers only the overlay and the torch; the weapon's effect and the vibration
    // below do not depend on it.
    if (engine::PlayerPrefs::GetInt("flash", 1) == 1) {
        WeaponReadout::Current()->ActiveEffectOnShoot(true);
        FlashlightPlugin::Instance()->Blink();
    }
    ActiveEffectGun(true);
    Vibrate::OnVibration();
}

void StunGun::Idle() {
    LogEnergy("bulletCurrent8 = ", bulletCurrent);
    // Done whatever the flash setting, so a light lit before the setting changed still goes out.
    FlashlightPlugin::Instance()->TurnOff();
    WeaponReadout::Current()->ActiveEffectOnShoot(false);
    ActiveEffectGun(false);
}

void StunGun::TriggerPull() {
    LogEnergy("bulletCurrent1 = ", bulletCurrent);
    if (bulletCurrent <= 0) {
        SoundManager::Instance()->PlaySound("empty");
        return;
    }
    LogEnergy("bulletCurrent2 = ", bulletCurrent);
    Shoot();
}

void StunGun::HoldStep() {
    LogEnergy("bulletCurrent3 = ", bulletCurrent);
    if (bulletCurrent > 0) {
        Vibrate::OnVibration();
        LogEnergy("bulletCurrent4 = ", bulletCurrent);
        // From 2, a frame of 1/60 s leaves 1.9833333 and the readout gets about 0.99. The last
        // step can end below zero, as 0.01 less 0.0167 gives -0.0067; the next step then takes the
        // other branch.
        bulletCurrent -= engine::Time::deltaTime();
        LogEnergy("bulletCurrent5 = ", bulletCurrent);
        WeaponReadout::Current()->StunGunUpdate(bulletCurrent / bulletMax);
    } else {
        OutOfAmmo();
        // No further hold steps for this press.
        TouchManager::Instance()->isClickDown = false;
    }
}

void StunGun::OutOfAmmo() {
    WeaponReadout::Current()->ActiveReloadTut(true, "OUT OF ENERGY");
    GameManager::Instance()->CurrentGamePhase = Common::GamePhase::AmmoOut;
    Idle();
    FlashlightPlugin::Instance()->TurnOff();
}

}  // namespace game
