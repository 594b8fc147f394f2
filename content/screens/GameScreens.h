#pragma once
// GameScreens: every screen of the game scene on one canvas, wired to the screen controller
// (UIManager), bottom to top:
//
//   effectOnShoot, effectOnShoot2   the full-screen shot overlays (stun gun, firearm), hidden
//   pickModePanel                   the home panel: specialModeButton, stunModeButton,
//                                   settingButton and the cross-promotion slot (ctSquareObj
//                                   with ctSquareButton, ctBannerObj with ctBannerButton)
//   specialGunMainPanel             the special-weapon screen (see WeaponScreens)
//   stunGunMainPanel                the stun-gun screen
//   reloadObject, gunInforPU, settingPU   the pop-ups (see PopUps)
//   UIManager                       the screen controller
//
//     content::GameScreens screens = content::BuildGameScreens(*canvas);   // keep `screens`
//
// A new promoted app is drawn each time the home panel is shown (CrossTrafficRotation).
#include "content/screens/WeaponScreens.h"
#include "engine/core/GameObject.h"
#include "screens/UIManager.h"

namespace content {

struct GameScreens {
    game::UIManager* uiManager = nullptr;
    // The templates the weapon lists are made from; they must outlive the screens.
    WeaponScreenTemplates templates;
};

GameScreens BuildGameScreens(engine::GameObject& parentCanvas);

}  // namespace content
