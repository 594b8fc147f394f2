#pragma once
// WeaponScreens: the special-weapon and stun-gun screens, each a picker view (a scrolling list
// of entries under a header with the way back to the home panel) and a firing view, and the
// templates their lists and bullet read-out are made from.
//
// List entries are named "item_" + gunId once their list is built; an ad place is
// "ad_place_" + its position. Each entry is a button whose first child ("frame") carries the
// background picture and holds the icon and the lock image.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/GunInforPopUp.h"
#include "screens/GunItemUI.h"
#include "screens/SpecialGunMain.h"
#include "screens/StunGunMain.h"

namespace content {

struct WeaponScreenTemplates {
    std::unique_ptr<engine::GameObject> specialItem;
    std::unique_ptr<engine::GameObject> stunItem;
    std::unique_ptr<engine::GameObject> bulletIcon;
};

// The entry templates of both lists and the bullet icon; keep them for the run.
WeaponScreenTemplates BuildWeaponScreenTemplates();

struct WeaponScreen {
    // The screen's own back button of the picker view, to the home panel.
    engine::Button* backToHome = nullptr;
    // The settings button of the firing view.
    engine::Button* settingButton = nullptr;
};

// The special-weapon screen, inactive, under `parent`.
WeaponScreen BuildSpecialGunScreen(engine::GameObject* parent, const WeaponScreenTemplates& templates,
                                   game::GunInforPopUp* gunInforPU);
// The stun-gun screen, inactive, under `parent`.
WeaponScreen BuildStunGunScreen(engine::GameObject* parent, const WeaponScreenTemplates& templates);

}  // namespace content
