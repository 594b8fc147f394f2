#include "content/screens/GameScreens.h"

#include <string>

#include "content/screens/Controls.h"
#include "content/screens/CrossTrafficRotation.h"
#include "content/screens/PopUps.h"
#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {

// A full-screen light over the weapon, of one colour: a plain rectangle blends over the screen at
// half the cost of a picture stretched over it, and it shows on every frame of a held trigger.
// It is faint enough to leave the muzzle flash and the arcs under it their own colours.
engine::GameObject* Overlay(engine::GameObject* parent, const char* name, engine::Color light) {
    engine::Image* overlay = MakeImage(parent, name, Stretch(), "", light);
    overlay->raycastTarget = false;
    overlay->gameObject()->SetActive(false);
    return overlay->gameObject();
}

// A family's card: its picture, and its name on a dark band along the card's bottom, so that
// the name reads over the picture in every language.
engine::Button* FamilyCard(engine::GameObject* home, const std::string& name, const Placement& placement,
                           const std::string& picture, const std::string& key) {
    engine::Button* card = MakeControl(home, name, placement, picture, key, 30);
    engine::GameObject* object = card->gameObject();
    // Anchored along the card's bottom edge: on a card 440 wide the band is 440 - 40 = 400 wide
    // and 76 high, and ends 14 above the edge.
    const Placement band{{0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-40, 76}};
    engine::Image* backing =
        MakeImage(object, name + "LabelBacking", band, "Textures/UI/button_neutral", {0, 0, 0, 0.62f});
    backing->raycastTarget = false;
    // MakeControl tagged the card before this child existed, so the backing is tagged on its own.
    MarkUI(backing->gameObject());
    engine::GameObject* label = object->FindChild(name + "Label");
    // Taking over the label's index puts the backing just before it, so the band is drawn over the
    // card's picture but under the name.
    backing->gameObject()->SetSiblingIndex(label->GetSiblingIndex());
    auto* rect = label->GetComponent<engine::RectTransform>();
    rect->anchorMin = band.anchorMin;
    rect->anchorMax = band.anchorMax;
    rect->pivot = band.pivot;
    rect->anchoredPosition = band.position;
    // The label shares the band's anchors and pivot but is 16 narrower, which keeps the name 8
    // clear of the band at either side.
    rect->sizeDelta = {band.size.x - 16, band.size.y};
    return card;
}

// The home panel: the two family cards, the settings button and the cross-promotion slot.
engine::GameObject* BuildHomePanel(engine::GameObject* parent, game::UIManager& screens) {
    engine::GameObject* home =
        MakeImage(parent, "pickModePanel", Stretch(), "Textures/UI/panel", palette::kCard)->gameObject();
    // Below the settings button, which takes the top-right corner.
    MakeBoundText(home, "title", Band(true, 56, 112), "CHOOSE YOUR WEAPON", 36, palette::kAccent);
    // Around the panel's centre this card spans -282 to -18 vertically and the next one 2 to 266,
    // a gap of 20.
    screens.specialModeButton = FamilyCard(home, "specialModeButton", Centered(0, -150, 440, 264),
                                           "Textures/UI/card_special", "SPECIAL WEAPONS");
    screens.stunModeButton =
        FamilyCard(home, "stunModeButton", Centered(0, 134, 440, 264), "Textures/UI/card_stun", "STUN GUNS");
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
    // Tags the panel object alone; MakeControl has already tagged the controls on it.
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

    // The stun gun's stays on while the trigger is held: the fainter of the two.
    screens->effectOnShoot = Overlay(canvas, "effectOnShoot", engine::Color::FromBytes(159, 216, 255, 46));
    screens->effectOnShoot2 = Overlay(canvas, "effectOnShoot2", engine::Color::FromBytes(255, 244, 214, 80));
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
