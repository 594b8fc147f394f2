/*
 * Builds the two weapon screens and the detached templates their lists are made from. Each screen
 * is a root with its controller component and two full-size children: a picker with a scrolling
 * list, and a see-through firing view with the controls. The templates come first, because each
 * screen's controller is given a pointer into them. The list contents are left empty here; the
 * controllers get the content object and the entry template instead. The buttons that the caller
 * has to connect itself go back in the returned WeaponScreen, while the others are reached through
 * the controller's fields.
 */
#include "content/screens/WeaponScreens.h"

#include <string>

#include "content/screens/Controls.h"
#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gameplay/ColorPicker.h"

namespace content {

namespace {

// Height of the title band and also the top edge of the list below it, so the two always meet. The
// back button, from 20 to 100, has to fit inside.
constexpr float kHeader = 120;
constexpr engine::Vector2 kSpecialCell{440, 240};
constexpr engine::Vector2 kStunCell{240, 340};

// One list entry: the tappable root, its framed background, the icon and the lock over it.
std::unique_ptr<engine::GameObject> BuildGunItem(const std::string& name, engine::Vector2 cell) {
    auto root = engine::GameObject::CreateDetached(name);
    root->AddComponent<engine::RectTransform>()->sizeDelta = cell;
    auto* button = root->AddComponent<engine::Button>();
    // The root has a button but no image of its own, so the frame, whose raycastTarget is left on,
    // is what a finger hits.
    engine::GameObject* frame =
        MakeImage(root.get(), "frame", Stretch(), "Textures/UI/list_item_bg")->gameObject();
    engine::Image* icon = MakeImage(frame, "icon", Centered(0, 0, cell.x - 40, cell.y - 40));
    icon->raycastTarget = false;
    // The lock darkens the entry in the frame's own rounded shape.
    engine::Image* lock = MakeImage(frame, "lockBG", Stretch(), "Textures/UI/list_item_bg", palette::kDim);
    // The lock covers the whole entry, so it must let taps through to the frame, or a locked entry
    // could not be tapped at all.
    lock->raycastTarget = false;
    MakeImage(lock->gameObject(), "lockIcon", Centered(0, -16, 96, 96), "Textures/UI/lock")->raycastTarget =
        false;
    MakeBoundText(lock->gameObject(), "lockCaption", Band(false, 40, 8), "WATCH AN AD TO UNLOCK", 18,
                  palette::kText);
    auto* item = root->AddComponent<game::GunItemUI>();
    item->buttonItem = button;
    item->icon = icon;
    // The lock's picture and caption are its children, so switching this one object on or off
    // shows or hides all three.
    item->lockBG = lock->gameObject();
    MarkUI(root.get());
    return root;
}

// A header with the back button and the title, and a scrolling list below it; answers the
// list's content, which lays its entries out in cells.
engine::GameObject* BuildPicker(engine::GameObject* picker, const std::string& title, engine::Button*& back,
                                engine::Vector2 cell, int columns, const std::string& contentName) {
    MakeImage(picker, "titleBand", Band(true, kHeader), {}, palette::kCard)->raycastTarget = false;
    back = MakeControl(picker, "back", TopLeft(20, 20, 80, 80), "Textures/UI/back_arrow");
    back->answersBack = true;
    MakeBoundText(picker, "title", TopLeft(110, 20, 410, 80), title, 36, palette::kAccent);

    // The list ends above the banner, so that its last entry scrolls clear of it.
    engine::Image* view =
        MakeImage(picker, "list", Between(kHeader, kBannerRoom), {}, engine::Color::clear());
    view->gameObject()->setTag("UI");
    view->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    // Starts with no height: the size fitter, used with its defaults, is left to size it to the
    // grid as entries are added.
    engine::GameObject* content = MakeElement(view->gameObject(), contentName, Band(true, 0));
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {16, 16};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    // The grid lays cells out from the left, so the left padding centres the columns in a width of
    // 540. One column of 440 gives (540 - 440) / 2 = 50; two of 240 with 16 between take 496 and
    // give 22. Cells and columns that need more than 540 would make the padding negative.
    const float width = columns * cell.x + (columns - 1) * grid->spacing.x;
    grid->padding = {(540 - width) / 2, 0, 16, 16};
    content->AddComponent<engine::ContentSizeFitter>();
    scroll->content = content->GetComponent<engine::RectTransform>();
    scroll->viewport = view->rectTransform();
    return content;
}

// A fire-mode button of the firing view with its check mark.
engine::Button* ModeButton(engine::GameObject* parent, const std::string& name, float y,
                           const std::string& key, engine::GameObject*& tick) {
    engine::Button* button =
        MakeControl(parent, name, TopLeft(0, y, 160, 64), "Textures/UI/button_secondary", key, 24);
    // The mark hangs outside the button, in the 40 units to its left, and 12 units down centres it
    // in the height of 64. It is made after the button was tagged, so it needs its own MarkUI.
    tick = MakeImage(button->gameObject(), name + "Tick", TopLeft(-40, 12, 40, 40), "Textures/UI/check_mark")
               ->gameObject();
    tick->GetComponent<engine::Image>()->raycastTarget = false;
    MarkUI(tick);
    return button;
}

}  // namespace

// The struct owns the templates, while the screens keep plain pointers into them. Moving the
// struct leaves the objects where they are, so those pointers stay good for as long as some owner
// holds it.
WeaponScreenTemplates BuildWeaponScreenTemplates() {
    WeaponScreenTemplates templates;
    templates.specialItem = BuildGunItem("specialItem", kSpecialCell);
    templates.stunItem = BuildGunItem("stunItem", kStunCell);
    templates.bulletIcon = engine::GameObject::CreateDetached("bulletIcon");
    templates.bulletIcon->AddComponent<engine::RectTransform>()->sizeDelta = {16, 40};
    templates.bulletIcon->AddComponent<engine::Image>()->sprite = SpriteNamed("Textures/UI/bullet_icon");
    templates.bulletIcon->GetComponent<engine::Image>()->raycastTarget = false;
    return templates;
}

WeaponScreen BuildSpecialGunScreen(engine::GameObject* parent, const WeaponScreenTemplates& templates,
                                   game::GunInforPopUp* gunInforPU) {
    WeaponScreen made;
    // BuildGameScreens finds this object by its name to get at the controller, so the name must
    // change in both places or in neither.
    engine::GameObject* root = MakeElement(parent, "specialGunMainPanel", Stretch());
    auto* screen = root->AddComponent<game::SpecialGunMain>();
    screen->itemUI = templates.specialItem->GetComponent<game::GunItemUI>();
    screen->bulletUIPre = templates.bulletIcon.get();
    screen->gunInforPU = gunInforPU;
    screen->uiOn = SpriteNamed("Textures/UI/ui_show");
    screen->uiOff = SpriteNamed("Textures/UI/ui_hide");

    engine::GameObject* picker =
        MakeImage(root, "pickerPanel", Stretch(), "Textures/UI/panel", palette::kCard)->gameObject();
    picker->setTag("UI");
    screen->pickerPanel = picker;
    screen->contentSpecialGunMain =
        BuildPicker(picker, "SPECIAL WEAPONS", made.backToHome, kSpecialCell, 1, "contentSpecialGunMain");
    // BuildPicker gives each screen's button the same name, "back"; this sets it apart from the
    // stun screen's and from the firing view's own backButton.
    made.backToHome->gameObject()->setName("backSpecialButton");

    // The firing view is see-through: the weapon in hand shows behind it, and a tap outside its
    // controls fires.
    engine::GameObject* firing = MakeElement(root, "mainGunPanel", Stretch());
    screen->mainGunPanel = firing;
    screen->bulletLeft = MakeText(firing, "bulletLeft", TopLeft(120, 24, 200, 64), "X0", 44, palette::kAccent,
                                  engine::TextAnchor::MiddleLeft);
    screen->bulletContain = MakeElement(firing, "bulletContain", BottomLeft(20, kBannerRoom, 500, 56));
    // Inset by 8, the row is 484 by 40, exactly one icon high. Icons 16 wide with 4 between them
    // take 476 for 24 bullets; a 25th would need 496 and no longer fit on the line. The cell size
    // matches the bullet template's.
    engine::GameObject* bullets = MakeElement(screen->bulletContain.get(), "contentBullet", Stretch(8));
    auto* row = bullets->AddComponent<engine::GridLayoutGroup>();
    row->cellSize = {16, 40};
    row->spacing = {4, 4};
    screen->contentBullet = bullets;

    // Three buttons of 64 at steps of 84 end at 168 + 64 = 232, the height given here.
    engine::GameObject* modes = MakeElement(firing, "toggleModeContain", TopRight(20, 140, 160, 232));
    screen->toggleModeContain = modes;
    // One variable serves all three calls, and each call overwrites it, so its value has to be
    // stored in the screen before the next button is made.
    engine::GameObject* tick = nullptr;
    screen->modeSingleBtn = ModeButton(modes, "modeSingleBtn", 0, "SINGLE", tick);
    screen->singleTick = tick;
    screen->modeHoldBtn = ModeButton(modes, "modeHoldBtn", 84, "HOLD", tick);
    screen->holdTick = tick;
    screen->shakeBtn = ModeButton(modes, "shakeBtn", 168, "SHAKE", tick);
    screen->shakeTick = tick;

    screen->backButton = MakeControl(firing, "backButton", TopLeft(20, 20, 80, 80), "Textures/UI/back_arrow");
    screen->backButton->answersBack = true;
    made.settingButton =
        MakeControl(firing, "settingButton", TopRight(20, 20, 80, 80), "Textures/UI/settings_icon");
    screen->settingButton = made.settingButton;
    screen->inforButton =
        MakeControl(firing, "inforButton", TopRight(110, 20, 80, 80), "Textures/UI/info_icon");
    screen->showHideUIButton =
        MakeControl(firing, "showHideUIButton", TopRight(200, 20, 80, 80), "Textures/UI/ui_show");
    // The firing view is switched off on its own as well as with the root, so that activating the
    // root alone brings up the picker.
    firing->SetActive(false);
    root->SetActive(false);
    return made;
}

namespace {

// The colour wheel the spark takes its colour from: a tap on it picks the pixel under the
// finger. Its pivot is its lower-left corner, where the picture's first pixel lies. Only the stun
// view shows it: where files come over the network its picture comes in the background, and
// the wheel shows (and picks) once it is in.
void BuildColorPicker(engine::GameObject* firing) {
    constexpr const char* kWheel = "Textures/Effects/color_wheel";
    engine::Button* wheel = MakeControl(firing, "colorPicker", BottomLeft(20, kBannerRoom + 12, 180, 180), "");
    auto* rect = wheel->gameObject()->GetComponent<engine::RectTransform>();
    auto* picker = wheel->gameObject()->AddComponent<game::ColorPicker>();
    // Despite its name, texture takes the wheel's rectangle on the screen; the picture whose
    // pixels are read goes into refTexture.
    picker->texture = rect;
    // The callback may run long after this function has returned, so it holds references and tests
    // each one before use instead of relying on the objects still being there.
    engine::Resources::WhenReady({{kWheel, engine::ResourceKind::Texture}},
                                 [image = engine::Ref<engine::Image>(wheel->gameObject()->GetComponent<engine::Image>()),
                                  picker = engine::Ref<game::ColorPicker>(picker)] {
                                     if (image) image->sprite = engine::Resources::LoadSprite(kWheel);
                                     if (picker) picker->refTexture = engine::Resources::LoadTexture(kWheel);
                                 });
    // Bound at once and not in the callback, so OnClickPicker has to cope with a refTexture that
    // is not set yet.
    wheel->onClick.AddPersistentListener(engine::Ref<game::ColorPicker>(picker),
                                         &game::ColorPicker::OnClickPicker);
    MakeBoundText(firing, "colorHint", BottomLeft(210, kBannerRoom + 72, 300, 60),
                  "TAP THE WHEEL TO CHANGE THE SPARK COLOUR", 20, palette::kMutedText);
}

}  // namespace

WeaponScreen BuildStunGunScreen(engine::GameObject* parent, const WeaponScreenTemplates& templates) {
    WeaponScreen made;
    // Looked up by this name in BuildGameScreens, like the special screen's root.
    engine::GameObject* root = MakeElement(parent, "stunGunMainPanel", Stretch());
    auto* screen = root->AddComponent<game::StunGunMain>();
    screen->itemUI = templates.stunItem->GetComponent<game::GunItemUI>();

    engine::GameObject* picker =
        MakeImage(root, "pickerPanel", Stretch(), "Textures/UI/panel", palette::kCard)->gameObject();
    picker->setTag("UI");
    screen->pickerPanel = picker;
    screen->contentStunGunMain =
        BuildPicker(picker, "STUN GUNS", made.backToHome, kStunCell, 2, "contentStunGunMain");
    made.backToHome->gameObject()->setName("backStunButton");

    engine::GameObject* firing = MakeElement(root, "mainGunPanel", Stretch());
    screen->mainGunPanel = firing;
    engine::GameObject* bar =
        MakeImage(firing, "energyBar", Band(true, 40, 40), "Textures/UI/energy_bar_frame")->gameObject();
    bar->GetComponent<engine::Image>()->raycastTarget = false;
    // Takes 120 off each side, which keeps the bar clear of the back and settings buttons; both
    // end 100 units in from their edge.
    bar->GetComponent<engine::RectTransform>()->sizeDelta = {-240, 40};
    engine::Image* energy = MakeImage(bar, "imgEnergy", Stretch(4), "Textures/UI/energy_bar_fill");
    // With the Filled type the picture is cut off at the fill amount instead of being squeezed, so
    // the energy level shows as a length from one side.
    energy->type = engine::Image::Type::Filled;
    energy->fillMethod = engine::Image::FillMethod::Horizontal;
    energy->raycastTarget = false;
    screen->imgEnergy = energy;
    MakeBoundText(firing, "energyCaption", Band(true, 28, 84), "ENERGY", 22, palette::kText);
    MakeBoundText(firing, "hint", Band(true, 32, 124), "HOLD TO FIRE", 24, palette::kMutedText);
    BuildColorPicker(firing);
    screen->backButton = MakeControl(firing, "backButton", TopLeft(20, 20, 80, 80), "Textures/UI/back_arrow");
    screen->backButton->answersBack = true;
    made.settingButton =
        MakeControl(firing, "settingButton", TopRight(20, 20, 80, 80), "Textures/UI/settings_icon");
    // As on the special screen, the root alone then opens on the picker.
    firing->SetActive(false);
    root->SetActive(false);
    return made;
}

}  // namespace content
