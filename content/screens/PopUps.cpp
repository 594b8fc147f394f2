/*
 * Builds three pop-ups as trees of UI objects and answers the component placed on each, its fields
 * pointing at the buttons, texts and pictures just made. Two of them share a frame: a full-screen
 * dimmed object that carries the component, with a card inside it, so that switching the outer
 * object off hides both. The third is a bare card that carries its component itself. Each tree is
 * left inactive, for other code to show.
 */
#include "content/screens/PopUps.h"

#include <string>

#include "content/screens/Controls.h"
#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace content {

namespace {

// The titles keep clear of the close control in the card's top-right corner, on both sides so
// that they stay centred.
constexpr float kCloseRoom = 16 + 72 + 8;

// The dimmed screen and the card of a pop-up.
engine::GameObject* PopUpCard(engine::GameObject* parent, const std::string& name, float width, float height,
                              engine::GameObject*& dim) {
    // Dim and card are tagged separately: MarkUI reaches only what is already under the object,
    // and the card does not exist yet when the dim is tagged. The caller gets the dim through the
    // reference, because the pop-up component goes on it and not on the card.
    dim = MarkUI(MakeImage(parent, name, Stretch(), {}, palette::kDim)->gameObject());
    engine::GameObject* card =
        MakeImage(dim, "card", Centered(0, 0, width, height), "Textures/UI/popup", palette::kCard)
            ->gameObject();
    return MarkUI(card);
}

// One settings row: the label and the toggle button showing its on or off picture.
engine::Button* ToggleRow(engine::GameObject* card, const std::string& name, float y, const std::string& key,
                          const std::string& picture) {
    MakeBoundText(card, name + "Caption", TopLeft(40, y, 240, 128), key, 28, palette::kText,
                  engine::TextAnchor::MiddleLeft);
    return MakeControl(card, name, TopLeft(300, y, 128, 128), picture);
}

}  // namespace

game::SettingPopUp* BuildSettingPopUp(engine::GameObject* parent) {
    engine::GameObject* dim = nullptr;
    engine::GameObject* card = PopUpCard(parent, "settingPU", 480, 680, dim);
    auto* popUp = dim->AddComponent<game::SettingPopUp>();
    MakeBoundText(card, "title", Band(true, 80, 20), "SETTINGS", 32, palette::kAccent)
        ->rectTransform()
        ->sizeDelta = {-2 * kCloseRoom, 80};
    // Rows leave room for the toggles' own picture size, which opening the pop-up applies.
    popUp->soundButton = ToggleRow(card, "soundButton", 110, "SOUND", "Textures/UI/sound_on");
    // The rows start 130 apart and are 128 high, so 2 units part them. The last one runs from 500
    // to 628 in a card 680 high, which leaves no room for a fifth.
    popUp->vibrateButton = ToggleRow(card, "vibrateButton", 240, "VIBRATION", "Textures/UI/vibrate_on");
    popUp->flashButton = ToggleRow(card, "flashButton", 370, "FLASH", "Textures/UI/flash_on");
    popUp->shakeButton = ToggleRow(card, "shakeButton", 500, "SHAKE", "Textures/UI/shake_on");
    popUp->closeButton = MakeControl(card, "closeButton", TopRight(16, 16, 72, 72), "Textures/UI/close_icon");
    popUp->closeButton->answersBack = true;
    popUp->soundOn = SpriteNamed("Textures/UI/sound_on");
    popUp->soundOf = SpriteNamed("Textures/UI/sound_off");
    popUp->vibrateOn = SpriteNamed("Textures/UI/vibrate_on");
    popUp->vibrateOf = SpriteNamed("Textures/UI/vibrate_off");
    popUp->flashOn = SpriteNamed("Textures/UI/flash_on");
    popUp->flashOf = SpriteNamed("Textures/UI/flash_off");
    popUp->shakeOn = SpriteNamed("Textures/UI/shake_on");
    popUp->shakeOf = SpriteNamed("Textures/UI/shake_off");
    // The pop-up leaves the shake toggle to its layout: bound here, and shown as stored now
    // because opening the pop-up refreshes only the other three.
    popUp->shakeButton->onClick.AddPersistentListener(engine::Ref<game::SettingPopUp>(popUp),
                                                      &game::SettingPopUp::ChangeShake);
    // Reads shakeOn and shakeOf, so this has to stay below their assignment.
    popUp->shakeButton->GetComponent<engine::Image>()->sprite =
        game::SettingPopUp::isShake() ? popUp->shakeOn : popUp->shakeOf;
    dim->SetActive(false);
    return popUp;
}

game::ReloadPopUp* BuildReloadPrompt(engine::GameObject* parent) {
    // Not dimmed: the weapon stays in view while it waits for its reload.
    engine::GameObject* prompt = MarkUI(
        MakeImage(parent, "reloadObject", Centered(0, 160, 440, 260), "Textures/UI/popup", palette::kCard)
            ->gameObject());
    auto* reload = prompt->AddComponent<game::ReloadPopUp>();
    // A plain text and not a bound one: it starts empty and follows no translation key, so its
    // words have to be set by other code.
    reload->mainContentText =
        MakeText(prompt, "mainContentText", Band(true, 80, 24), "", 34, palette::kWarning);
    reload->reloadButton = MakeControl(prompt, "reloadButton", Centered(0, 60, 300, 96),
                                       "Textures/UI/button_primary", "RELOAD", 32);
    prompt->SetActive(false);
    return reload;
}

game::GunInforPopUp* BuildGunInforPopUp(engine::GameObject* parent) {
    engine::GameObject* dim = nullptr;
    engine::GameObject* card = PopUpCard(parent, "gunInforPU", 500, 760, dim);
    auto* popUp = dim->AddComponent<game::GunInforPopUp>();
    MakeBoundText(card, "title", Band(true, 80, 16), "WEAPON INFO", 30, palette::kAccent)
        ->rectTransform()
        ->sizeDelta = {-2 * kCloseRoom, 80};
    popUp->imageGun = MakeImage(card, "imageGun", Centered(0, -200, 288, 144));
    popUp->imageGun->raycastTarget = false;
    popUp->gunName = MakeText(card, "gunName", TopLeft(20, 300, 460, 56), "", 32, palette::kText);

    // The view is the window on the text, 290 high. Its image is transparent but keeps its
    // raycastTarget, unlike the gun's picture, so that a finger can drag the list; it also gives
    // the mask its shape.
    engine::Image* view = MakeImage(card, "details", TopLeft(30, 370, 440, 290), {}, engine::Color::clear());
    view->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    // The scrolled element starts 600 high, so 310 units of it lie outside the window. The details
    // text stretches over it, so resizing rectTransformText resizes the text as well.
    engine::GameObject* text = MakeElement(view->gameObject(), "rectTransformText", Band(true, 600));
    popUp->rectTransformText = text->GetComponent<engine::RectTransform>();
    popUp->gunDetails =
        MakeText(text, "gunDetails", Stretch(), "", 24, palette::kMutedText, engine::TextAnchor::UpperLeft);
    scroll->content = popUp->rectTransformText;
    scroll->viewport = view->rectTransform();
    // Tagged last, so that the text built inside the view gets the tag too.
    MarkUI(view->gameObject());

    popUp->closeBtn = MakeControl(card, "closeBtn", TopRight(16, 16, 72, 72), "Textures/UI/close_icon");
    popUp->closeBtn->answersBack = true;
    dim->SetActive(false);
    return popUp;
}

}  // namespace content
