// The rating pop-up: stars, submitting, the in-app review flow and the delayed no-thanks button.
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/SoundManager.h"
#include "kit/rating/RateController.h"
#include "platform/review/FakeReviewService.h"
#include "tests/kit/KitRootTest.h"

namespace gunsim::test {
namespace {

using platform::ReviewErrorCode;

// Builds the rating pop-up with five stars over a fake review service, whose request and launch
// stay pending until a test completes them. That lets a test look at the pop-up between the steps
// of the flow.
class RateControllerTest : public KitRootTest {
  protected:
    void SetUp() override {
        KitRootTest::SetUp();
        platform::Services::Provide<platform::ReviewService>(review);
        auto sounds = engine::GameObject::CreateDetached("SoundManager");
        buttonSound = sounds->AddComponent<engine::AudioSource>();
        // 8000 samples at 8000 Hz make one second of silence, long enough for isPlaying to be seen
        // right after a tap.
        sounds->AddComponent<game::SoundManager>()->sfx.push_back(
            std::make_shared<engine::AudioClip>("button_click", 8000, 1, std::vector<float>(8000, 0.f)));
        scene->AddRootGameObject(std::move(sounds));

        auto root = engine::GameObject::CreateDetached("PopupRate");
        rate = root->AddComponent<ZELK::RateController>();
        rate->setButtonSound([] { game::SoundManager::Instance()->PlayButtonSound(); });
        auto* stars = root->AddChild(engine::GameObject::CreateDetached("Stars"));
        for (int i = 0; i < 5; ++i) {
            auto* star = stars->AddChild(engine::GameObject::CreateDetached("Star" + std::to_string(i + 1)));
            star->AddComponent<engine::Button>();
            lit.push_back(star->AddChild(engine::GameObject::CreateDetached("Lit")));
            // The images start unlit, so any lit star seen later was switched on by the controller
            // and not by this set-up.
            lit.back()->SetActive(false);
        }
        noThanks = root->AddChild(engine::GameObject::CreateDetached("NoThanks"));
        noThanks->SetActive(false);
        rate->setStarManTrans(stars->transform());
        rate->setNoThankButton(noThanks);
        rate->setDelayTimeShowNoButton(3);
        // The pop-up joins the scene only after its stars, button and delay are set, so the
        // controller has them when it starts running.
        popup = scene->AddRootGameObject(std::move(root));
        starButtons = stars;
    }

    // The index counts from zero: Choose(4) taps the fifth star.
    void Choose(int index) { rate->ClickChoose(starButtons->transform()->GetChild(index)); }
    std::vector<bool> Lit() {
        std::vector<bool> states;
        for (auto* image : lit)
            states.push_back(image->activeSelf());
        return states;
    }
    std::vector<std::string> ReviewLines() {
        std::vector<std::string> lines;
        for (const auto& entry : log().entries()) {
            // Successful steps and error lines carry different words, so both are matched; the
            // result keeps the order in which they were logged.
            if (entry.message.find("RequestReviews") != std::string::npos ||
                entry.message.find("FlowOperation") != std::string::npos) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }
    static std::string Step(int n) {
        return "[Brasq3rdLib]==> RequestReviews-----" + std::to_string(n) + " <==";
    }

    std::shared_ptr<platform::FakeReviewService> review = std::make_shared<platform::FakeReviewService>();
    engine::AudioSource* buttonSound = nullptr;
    ZELK::RateController* rate = nullptr;
    engine::GameObject* popup = nullptr;
    engine::GameObject* starButtons = nullptr;
    engine::GameObject* noThanks = nullptr;
    std::vector<engine::GameObject*> lit;
};

TEST_F(RateControllerTest, EveryStarIsLitAtFirstAndATapLightsItAndThoseBefore) {
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true, true}));
    Frames(1);
    // The initial lighting of all five stars must not play the button sound; only a tap does.
    EXPECT_FALSE(buttonSound->isPlaying());
    Choose(2);
    EXPECT_TRUE(buttonSound->isPlaying());
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false, false}));
    Choose(0);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(RateControllerTest, FewerThanFiveStarsStoreTheRatingAndCloseWithoutAReview) {
    // Indexes 2 and 3 are three and four stars. Submitting closes the pop-up, so each pass reopens
    // it, and clearing RATE makes the second pass prove its own store.
    for (int star : {2, 3}) {
        SCOPED_TRACE(star);
        popup->SetActive(true);
        engine::PlayerPrefs::DeleteKey("RATE");
        Choose(star);
        rate->submitRate();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("RATE", 0), 1);
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_EQ(review->requests(), 0);
    }
}

TEST_F(RateControllerTest, FiveStarsOrNoChoiceRunTheReviewFlowAndCloseWhenItSucceeds) {
    // Index 4 is the fifth star, and the empty optional submits without a tap. Both lead to a
    // review.
    for (std::optional<int> star : {std::optional<int>(4), std::optional<int>()}) {
        SCOPED_TRACE(star.value_or(-1));
        log().Clear();
        popup->SetActive(true);
        if (star) Choose(*star);
        rate->submitRate();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("RATE", 0), 1);
        Frames(2);
        EXPECT_TRUE(popup->activeSelf());
        review->CompleteRequest();
        Frames(1);
        // The fake keeps its launches across passes, so the count is 1 after the first pass and 2
        // after the second.
        ASSERT_EQ(review->launched().size(), static_cast<size_t>(star ? 1 : 2));
        review->CompleteLaunch();
        EXPECT_TRUE(popup->activeSelf());
        // The flow notices the finished launch on the next frame, not inside CompleteLaunch.
        Frames(1);
        EXPECT_FALSE(popup->activeSelf());
        // Numbers 4 and 8 are missing because they belong to the error lines of the request and
        // the launch.
        EXPECT_EQ(ReviewLines(),
                  (std::vector<std::string>{Step(1), Step(2), Step(3), Step(5), Step(6), Step(7), Step(9)}));
    }
}

TEST_F(RateControllerTest, AnErrorCodeEndsTheFlowWithThePopUpStillShown) {
    rate->submitRate();
    Frames(1);
    review->CompleteRequest(ReviewErrorCode::NetworkUnavailable);
    Frames(2);
    EXPECT_TRUE(popup->activeSelf());
    // A failed request stops the flow before anything is launched. The second half lets the
    // request succeed and fails the launch instead, which must stop before step 9.
    EXPECT_TRUE(review->launched().empty());
    EXPECT_EQ(ReviewLines(), (std::vector<std::string>{Step(1), Step(2), Step(3),
                                                       "[Brasq3rdLib]==> requestFlowOperation-----4-error: "
                                                       "NetworkUnavailable <=="}));

    log().Clear();
    rate->submitRate();
    // The request completes here before a frame has run since submitting, so the flow must also
    // cope with an answer that is already there.
    review->CompleteRequest();
    Frames(2);
    review->CompleteLaunch(ReviewErrorCode::StoreNotFound);
    Frames(2);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error,
                              "[Brasq3rdLib]==> launchFlowOperation-----8-error: StoreNotFound <=="));
    EXPECT_FALSE(log().Find("RequestReviews-----9").has_value());
}

// Two seconds open and two closed exceed the 3 s delay in total, yet the button stays hidden
// because closing drops the wait. After reopening, 2.9 s is still too early and 3.1 s is enough.
TEST_F(RateControllerTest, TheNoThanksButtonComesAfterTheDelayAndReopeningStartsItAgain) {
    RunFor(2);
    popup->SetActive(false);
    RunFor(2);
    EXPECT_FALSE(noThanks->activeSelf());
    popup->SetActive(true);
    RunFor(2.9);
    EXPECT_FALSE(noThanks->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(noThanks->activeSelf());
}

}  // namespace
}  // namespace gunsim::test
