#pragma once
// PopUps: the game scene's pop-ups, each a dimmed screen (which takes the taps meant for what
// lies under it) with a card, built inactive:
//
//   settingPU      the settings toggles soundButton, vibrateButton, flashButton, shakeButton
//                  and closeButton
//   reloadObject   the reload prompt: mainContentText and reloadButton
//   gunInforPU     the weapon information: imageGun, gunName, gunDetails and closeBtn
#include "engine/core/GameObject.h"
#include "screens/GunInforPopUp.h"
#include "screens/ReloadPopUp.h"
#include "screens/SettingPopUp.h"

namespace content {

game::SettingPopUp* BuildSettingPopUp(engine::GameObject* parent);
game::ReloadPopUp* BuildReloadPrompt(engine::GameObject* parent);
game::GunInforPopUp* BuildGunInforPopUp(engine::GameObject* parent);

}  // namespace content
