/*
 * Lights the stars up to the tapped one, remembers its index, and on submit either hides the
 * pop-up or runs the store review as a coroutine. Awake fills _starManager, which ClickChoose then
 * indexes, so it has to run first. The review coroutine asks for a review info, launches the flow
 * with it, and calls back to hide the pop-up; an error in either step ends it before that call.
 */
#include "kit/rating/RateController.h"

#include <stdexcept>

#include "engine/prefs/PlayerPrefs.h"
#include "foundation/Debug.h"
#include "kit/root/CONSTANT.h"
#include "platform/Services.h"

namespace ZELK {

void RateController::Awake() {
    for (int i = 0; i < _starManTrans->childCount(); ++i) {
        // Stored in child order, so index i here matches the sibling index that ClickChoose reads
        // from the tapped star.
        engine::GameObject* lit = _starManTrans->GetChild(i)->GetChild(0)->gameObject();
        lit->SetActive(true);
        _starManager.emplace_back(lit);
    }
}

void RateController::OnEnable() {
    _waitShowNoThank = StartCoroutine(ShowNoThankButton());
}

void RateController::OnDisable() {
    if (_waitShowNoThank) StopCoroutine(*_waitShowNoThank);
    // Clearing the id means a later disable cannot stop a coroutine that belonged to an earlier
    // opening.
    _waitShowNoThank.reset();
}

engine::Coroutine RateController::ShowNoThankButton() {
    co_await engine::WaitForSeconds{_delayTimeShowNoButton};
    _noThankButton->SetActive(true);
}

void RateController::ClickChoose(engine::Transform* t) {
    const int chosen = t->gameObject()->GetSiblingIndex();
    // Tapping the third star gives index 2: entries 0 to 2 light up, 3 and 4 go dark.
    for (int i = 0; i < static_cast<int>(_starManager.size()); ++i) {
        _starManager[static_cast<std::size_t>(i)]->SetActive(i <= chosen);
    }
    _starRate = chosen;
    SoundButton();
}

void RateController::submitRate() {
    engine::PlayerPrefs::SetInt(CONSTANT::RATE_CHECK, 1);
    // Four stars are index 3 and just close; five stars are index 4, and the untouched default 5
    // also passes on to the review.
    if (_starRate < 4) {
        gameObject()->SetActive(false);
    } else {
        StartCoroutine(RequestReviews([this] { gameObject()->SetActive(false); }));
    }
    SoundButton();
}

void RateController::SoundButton() {
    if (_buttonSound) _buttonSound();
}

engine::Coroutine RateController::RequestReviews(std::function<void()> onDone) {
    game::Debug::Log("[Brasq3rdLib]==> RequestReviews-----1 <==");
    _reviewManager = platform::Services::Find<platform::ReviewService>();
    if (!_reviewManager) throw std::logic_error("no platform::ReviewService was provided");
    const std::shared_ptr<platform::ReviewOperation> request = _reviewManager->RequestReviewFlow();
    game::Debug::Log("[Brasq3rdLib]==> RequestReviews-----2 <==");
    // Checked once per frame, so the main loop keeps running while the service works.
    while (!request->isDone)
        co_await engine::NextFrame{};

    game::Debug::Log("[Brasq3rdLib]==> RequestReviews-----3 <==");
    if (request->Error != platform::ReviewErrorCode::NoError) {
        game::Debug::LogError("[Brasq3rdLib]==> requestFlowOperation-----4-error: " +
                              std::string(platform::to_string(request->Error)) + " <==");
        co_return;
    }
    game::Debug::Log("[Brasq3rdLib]==> RequestReviews-----5 <==");
    _playReviewInfo = request->info;
    const std::shared_ptr<platform::ReviewOperation> launch =
        _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    game::Debug::Log("[Brasq3rdLib]==> RequestReviews-----6 <==");
    while (!launch->isDone)
        co_await engine::NextFrame{};

    game::Debug::Log("[Brasq3rdLib]==> RequestReviews-----7 <==");
    // The info is needed only for this launch and is dropped whether or not the launch succeeded.
    _playReviewInfo.reset();
    if (launch->Error != platform::ReviewErrorCode::NoError) {
        game::Debug::LogError("[Brasq3rdLib]==> launchFlowOperation-----8-error: " +
                              std::string(platform::to_string(launch->Error)) + " <==");
        co_return;
    }
    game::Debug::Log("[Brasq3rdLib]==> RequestReviews-----9 <==");
    onDone();
}

}  // namespace ZELK
