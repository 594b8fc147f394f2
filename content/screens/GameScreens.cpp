#include "content/screens/GameScreens.h"

#include "content/screens/Controls.h"
#include "content/screens/CrossTrafficRotation.h"
#include "content/screens/PopUps.h"
#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {

engine::GameObject* Overlay(engine::GameObject* parent, const char* name, const char* picture) {
    engine::Image* overlay = MakeImage(parent, name, Stretch(), picture);
    overlay->raycastTarget = false;
    overlay->gameObject()->SetActive(false);
    return overlay->gameObject();
}

// The home panel: the two family cards, the settings button and the cross-promotion slot.
engine::GameObject* BuildHomePanel(engine::GameObject* parent, game::UIManager& screens) {
    engine::GameObject* home =
        MakeImage(parent, "pickModePanel", Stretch(), "Textures/UI/panel", palette::kCard)->gameObject();
    // Below the settings button, which takes the top-right corner.
    MakeBoundText(home, "title", Band(true, 56, 112), "CHOOSE YOUR WEAPON", 36, palette::kAccent);
    screens.specialModeButton = MakeControl(home, "specialModeButton", Centered(0, -150, 440, 264),
                                            "Textures/UI/card_special", "SPECIAL WEAPONS", 36);
    screens.stunModeButton = MakeControl(home, "stunModeButton", Centered(0, 134, 440, 264),
                                         "Textures/UI/card_stun", "STUN GUNS", 36);
    screens.settingButton.emplace_back(
        MakeControl(home, "settingButton", TopRight(20, 20, 80, 80), "Textures/UI/settings_icon"));

    // The cross-promotion slot stays clear of the ad banner along the bottom edge.
    engine::GameObject* square = MakeElement(home, "ctSquareObj", BottomLeft(20, kBannerRoom, 120, 120));
    screens.ctSquareObj = square;
    screens.ctSquareButton = MakeControl(square, "ctSquareButton", Stretch(), {});
    square->SetActive(false);
    engine::GameObject* banner = MakeElement(home, "ctBannerObj", Band(false, 130, kBannerRoom));
    banner->GetComponent<engine::RectTransform>()->sizeDelta = {-124, 130};
    screens.ctBannerObj = banner;
    screens.ctBannerButton = MakeControl(banner, "ctBannerButton", Stretch(), {});
    banner->SetActive(false);

    home->AddComponent<CrossTrafficRotation>();
    home->setTag("UI");
    return home;
}

}  // namespace

GameScreens BuildGameScreens(engine::GameObject& parentCanvas) {
    GameScreens made;
    made.templates = BuildWeaponScreenTemplates();
    engine::GameObject* canvas = &parentCanvas;
    engine::GameObject* controller = MakeElement(canvas, "UIManager", Stretch());
    auto* screens = controller->AddComponent<game::UIManager>();
    made.uiManager = screens;

    screens->effectOnShoot = Overlay(canvas, "effectOnShoot", "Textures/Effects/stun_overlay");
    screens->effectOnShoot2 = Overlay(canvas, "effectOnShoot2", "Textures/Effects/flash_overlay");
    screens->pickModePanel = BuildHomePanel(canvas, *screens);

    // The special screen refers to the information pop-up, which is drawn over the screens.
    game::GunInforPopUp* gunInfo = BuildGunInforPopUp(canvas);

    const WeaponScreen special = BuildSpecialGunScreen(canvas, made.templates, gunInfo);
    screens->specialGunMainPanel =
        canvas->FindChild("specialGunMainPanel")->GetComponent<game::SpecialGunMain>();
    screens->backSpecialButton = special.backToHome;
    const WeaponScreen stun = BuildStunGunScreen(canvas, made.templates);
    screens->stunGunMainPanel = canvas->FindChild("stunGunMainPanel")->GetComponent<game::StunGunMain>();
    screens->backStunButton = stun.backToHome;
    screens->settingButton.emplace_back(special.settingButton);
    screens->settingButton.emplace_back(stun.settingButton);

    screens->reloadPU = BuildReloadPrompt(canvas);
    screens->reloadObject = screens->reloadPU->gameObject();
    gunInfo->transform()->SetAsLastSibling();
    screens->settingPU = BuildSettingPopUp(canvas);
    return made;
}

}  // namespace content
