#pragma once
// RateController: the rate-us pop-up. Five star buttons, a submit button, and a no-thanks
// button that shows only after a delay each time the pop-up opens. Submitting stores "RATE",
// so the pop-up is never offered again; five stars, or no choice at all, then lead into the
// store's in-app review flow, and the pop-up closes once that flow has finished without error.
// Fewer stars just close it. The chosen rating itself is kept nowhere.
//
// Where the scene is built: the star buttons are the children of _starManTrans, each with its
// lit-star image as first child, each bound to ClickChoose with its own transform.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "platform/review/ReviewService.h"

namespace ZELK {

class RateController : public engine::Component {
  public:
    // Creation: lights every star.
    void Awake() override;
    // Each opening starts the no-thanks delay afresh; closing stops it.
    void OnEnable() override;
    void OnDisable() override;

    // A star was tapped: it and those before it light up.
    void ClickChoose(engine::Transform* t);
    void submitRate();
    // Plays the button sound that the game gave the pop-up, if it gave one.
    void SoundButton();

    // --- set where the scene is built ---
    void setDelayTimeShowNoButton(float seconds) { _delayTimeShowNoButton = seconds; }
    void setNoThankButton(engine::GameObject* button) { _noThankButton = button; }
    void setStarManTrans(engine::Transform* stars) { _starManTrans = stars; }
    // The game's button sound: the kit has no sounds of its own.
    void setButtonSound(std::function<void()> play) { _buttonSound = std::move(play); }

  private:
    engine::Coroutine RequestReviews(std::function<void()> onDone);
    engine::Coroutine ShowNoThankButton();

    float _delayTimeShowNoButton = 0;
    engine::Ref<engine::GameObject> _noThankButton;
    engine::Ref<engine::Transform> _starManTrans;
    std::vector<engine::Ref<engine::GameObject>> _starManager;
    // 0-based index of the chosen star; 5 until one is chosen, which counts as five stars.
    int _starRate = 5;
    std::shared_ptr<platform::ReviewService> _reviewManager;
    std::optional<platform::ReviewInfo> _playReviewInfo;
    std::optional<engine::CoroutineId> _waitShowNoThank;
    std::function<void()> _buttonSound;
};

}  // namespace ZELK
