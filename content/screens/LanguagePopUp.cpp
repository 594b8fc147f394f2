/*
 * Builds the language choice as a dimmed full-screen root holding a card with a title, a column of
 * language buttons and a confirm button. One table drives the column: its order sets the position
 * of each button and its sibling index, which the manager turns into a language. The manager sits
 * on the dimmed root and is then given the button container and the two pictures for chosen and
 * unchosen buttons.
 */
#include "content/screens/LanguagePopUp.h"

#include <array>
#include <string>

#include "content/screens/Controls.h"
#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {

struct Language {
    const char* code;
    const char* ownName;
};

// In the order of LanguageName: the manager maps a button's sibling index to its language.
constexpr std::array<Language, 4> kLanguages{{
    {"EN", "English"},
    {"PO", "Português"},
    {"HI", "हिन्दी"},
    {"SP", "Español"},
}};

constexpr float kButtonHeight = 72;
constexpr float kButtonGap = 12;

}  // namespace

ZELK::LanguageManager* BuildLanguagePopUp(engine::GameObject& canvas) {
    engine::GameObject* popUp =
        MarkUI(MakeImage(&canvas, "LanguagePopUp", Stretch(), {}, palette::kDim)->gameObject());
    engine::GameObject* card =
        MarkUI(MakeImage(popUp, "card", HeightFraction(0.03f, 0.6f), "Textures/UI/popup", palette::kCard)
                   ->gameObject());
    card->GetComponent<engine::RectTransform>()->sizeDelta = {-60, 0};
    MakeBoundText(card, "title", Band(true, 64, 24), "CHOOSE YOUR LANGUAGE", 34, palette::kAccent);

    // Four buttons of 72 with gaps of 12 take 4 * 84 - 12 = 324; one gap is taken off because
    // nothing follows the last button.
    const float rowHeight = kLanguages.size() * (kButtonHeight + kButtonGap) - kButtonGap;
    engine::GameObject* buttons = MakeElement(card, "_languageBtnManager", Band(true, rowHeight, 104));
    // Assigning sizeDelta replaces both components, so the height has to be given again beside the
    // new width.
    buttons->GetComponent<engine::RectTransform>()->sizeDelta = {-80, rowHeight};
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        // The offsets run 0, 84, 168, 252, so the buttons form a column and the last one ends
        // exactly at 324.
        const Placement row{
            {0, 0}, {1, 0}, {0.5f, 0}, {0, i * (kButtonHeight + kButtonGap)}, {0, kButtonHeight}};
        engine::Button* button = MakeControl(buttons, std::string("language_") + kLanguages[i].code, row,
                                             "Textures/UI/language_normal");
        // Each language in its own words, not translated.
        MakeText(button->gameObject(), "label", Stretch(4), kLanguages[i].ownName, 30,
                 engine::Color::black());
    }

    engine::Button* confirm =
        MakeControl(card, "confirmButton", Band(false, 88, 24), "Textures/UI/button_primary", "CONFIRM", 32);
    confirm->GetComponent<engine::RectTransform>()->sizeDelta = {-160, 88};

    // The manager wires its buttons when it is created, so it comes after them.
    auto* manager = popUp->AddComponent<ZELK::LanguageManager>();
    manager->_languageBtnManager = buttons;
    manager->_selectedLan = SpriteNamed("Textures/UI/language_selected");
    manager->_normalLan = SpriteNamed("Textures/UI/language_normal");
    confirm->onClick.AddPersistentListener(engine::Ref<ZELK::LanguageManager>(manager),
                                           &ZELK::LanguageManager::ClosePopUp);
    return manager;
}

}  // namespace content
