#include "content/startup/RatingPopUp.h"

#include <string>

#include "content/screens/Controls.h"
#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "content/startup/Placements.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameplay/SoundManager.h"
#include "kit/rating/RateController.h"

namespace content {

namespace {

constexpr int kStars = 5;
constexpr float kStarSize = 76;
constexpr float kStarGap = 8;

// The prompt's controller and card, on the dimmed screen.
void BuildRatingCard(engine::GameObject* popup) {
    auto* rate = popup->AddComponent<ZELK::RateController>();
    rate->setButtonSound([] { game::SoundManager::Instance()->PlayButtonSound(); });
    const engine::Ref<ZELK::RateController> rateRef(rate);

    engine::GameObject* card =
        MakeImage(popup, "card", Centered(0, 0, 480, 560), "Textures/UI/popup", palette::kCard)->gameObject();
    MakeBoundText(card, "title", TopCentred(28, 480, 56), "RATE US", 40, palette::kAccent);
    MakeBoundText(card, "question", TopCentred(96, 440, 44), "ENJOYING THE APP?", 28, palette::kText);
    MakeBoundText(card, "hint", TopCentred(140, 440, 36), "TAP A STAR TO RATE US", 20, palette::kMutedText);

    const float rowWidth = kStars * kStarSize + (kStars - 1) * kStarGap;
    engine::GameObject* stars = MakeElement(card, "_starManTrans", TopCentred(196, rowWidth, kStarSize));
    for (int i = 0; i < kStars; ++i) {
        const std::string name = "star" + std::to_string(i + 1);
        engine::Button* star =
            MakeButton(stars, name, TopLeft(i * (kStarSize + kStarGap), 0, kStarSize, kStarSize),
                       "Textures/UI/star_empty");
        // The lit star must be the button's first child: the controller lights stars through it.
        MakeImage(star->gameObject(), "starOn", Stretch(), "Textures/UI/star_full")->raycastTarget = false;
        star->onClick.AddPersistentListener(rateRef, &ZELK::RateController::ClickChoose,
                                            star->gameObject()->transform());
    }

    engine::Button* submit = MakeBoundButton(card, "submitRate", TopCentred(318, 360, 96),
                                             "Textures/UI/button_primary", "SUBMIT", 32);
    submit->onClick.AddPersistentListener(rateRef, &ZELK::RateController::submitRate);

    engine::Button* noThanks = MakeBoundButton(card, "_noThankButton", TopCentred(436, 300, 80),
                                               "Textures/UI/button_neutral", "NO, THANKS", 24);
    noThanks->answersBack = true;
    noThanks->onClick.AddPersistentListener(rateRef, &ZELK::RateController::SoundButton);
    noThanks->onClick.AddPersistentListener(engine::Ref<engine::GameObject>(popup),
                                            &engine::GameObject::SetActive, false);
    noThanks->gameObject()->SetActive(false);

    rate->setDelayTimeShowNoButton(kNoThanksDelay);
    rate->setNoThankButton(noThanks->gameObject());
    rate->setStarManTrans(stars->transform());
    // Taps on the pop-up are the pop-up's, never a shot of the weapon under it.
    MarkUI(popup);
}

}  // namespace

engine::GameObject* BuildRatingPopUp(engine::GameObject* parent) {
    // The dimmed screen takes the taps meant for what lies under the pop-up.
    engine::GameObject* popup = MakeImage(parent, "_popupRate", Stretch(), {}, palette::kDim)->gameObject();
    MarkUI(popup);
    popup->SetActive(false);
    // Most sessions never ask for a rating: the card is made the first time the prompt shows.
    popup->BuildOnFirstShow([](engine::GameObject& shown) { BuildRatingCard(&shown); });
    return popup;
}

}  // namespace content
