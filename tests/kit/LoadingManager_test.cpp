// The loading screen: its pace, its conditions, the forced finish and the done callbacks.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "kit/loading/LoadingManager.h"
#include "tests/kit/KitRootTest.h"

namespace gunsim::test {
namespace {

using Flags = std::vector<bool>;
using ZELK::LoadingManager;

// Runs a LoadingManager with a real screen below it on the test clock. StartLoading records the
// flags, the time and the number of done calls; the tests then step time with RunFor and compare.
// Most of them check just before and just after a limit, so the step lengths are part of what they
// prove.
class LoadingManagerTest : public KitRootTest {
  protected:
    void SetUp() override {
        KitRootTest::SetUp();
        // The remote configuration is activated with no keys, so no test here depends on a remote
        // value.
        ActivateRemote({});
        // The manager sits above its screen, so it keeps running while the screen is hidden.
        auto root = engine::GameObject::CreateDetached("LoadingManager");
        loading = root->AddComponent<LoadingManager>();
        auto* screen = root->AddChild(engine::GameObject::CreateDetached("LoadingPopUp"));
        bar = screen->AddChild(engine::GameObject::CreateDetached("Bar"))->AddComponent<engine::Slider>();
        bar->maxValue = 100;
        percent =
            screen->AddChild(engine::GameObject::CreateDetached("Percent"))->AddComponent<engine::Text>();
        version =
            screen->AddChild(engine::GameObject::CreateDetached("Version"))->AddComponent<engine::Text>();
        popUp = screen;
        // Hidden at first, so the first test can tell that Init shows the screen.
        popUp->SetActive(false);
        loading->setLoadingPopUp(popUp);
        loading->setLoading(bar);
        loading->setLoadingText(percent);
        loading->setVersionText(version);
        scene->AddRootGameObject(std::move(root));
    }

    // Init with a callback that records the flags and when they came.
    void StartLoading(float maxTime, int conditions) {
        // SetMaxTimeLoading returns the manager, which allows the chain, and it must come before
        // Init for the maximum to apply to this loading.
        loading->SetMaxTimeLoading(maxTime).Init(conditions, [this](const Flags& flags) {
            doneFlags = flags;
            doneAt = now();
            ++doneCalls;
        });
    }
    // Seconds on the unscaled engine clock, so the measured times do not depend on a time scale.
    // It is the same clock for start and end, and only differences between two readings matter,
    // except where a loading starts at time zero.
    double now() { return engine::NanosToSeconds(engine().clock().unscaled); }
    // The analytics events sent so far, as "name:id_screen".
    std::vector<std::string> ScreenEvents() {
        std::vector<std::string> names;
        for (const auto& event : analytics->events()) {
            // Looks only at the first parameter; an event without parameters becomes "name:" with
            // nothing after the colon.
            names.push_back(event.name + ":" + (event.parameters.empty() ? "" : event.parameters[0].value));
        }
        return names;
    }

    LoadingManager* loading = nullptr;
    engine::Slider* bar = nullptr;
    engine::Text* percent = nullptr;
    engine::Text* version = nullptr;
    engine::GameObject* popUp = nullptr;
    // Empty means that no callback has come yet, which differs from a callback with an empty list
    // of flags.
    std::optional<Flags> doneFlags;
    double doneAt = -1;
    int doneCalls = 0;
};

TEST_F(LoadingManagerTest, WithNoConditionMarkedTheBarEndsAfterTheMaximumTime) {
    // Three conditions, none of them marked: at 29.9 s nothing may have happened, at 30.1 s the
    // callback must have come once, with three false flags.
    StartLoading(30, 3);
    EXPECT_TRUE(popUp->activeSelf());
    RunFor(29.9);
    EXPECT_EQ(doneCalls, 0);
    RunFor(0.2);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_NEAR(doneAt, 30, 0.05);
    EXPECT_EQ(doneFlags, (Flags{false, false, false}));
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_EQ(percent->text, "100.0%");
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]==>Loading Done!<=="));
    // Two more seconds show that the callback is not repeated. The comparison below covers the
    // whole event list, so any extra event would fail it too.
    RunFor(2);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(ScreenEvents(),
              (std::vector<std::string>{"screen_view_data:loading_end", "screen_view_data:lobby_start"}));
}

TEST_F(LoadingManagerTest, AllConditionsMarkedEndTheBarAboutAFifthOfASecondLater) {
    StartLoading(30, 3);
    RunFor(2);
    // Marks the two outer conditions and leaves 1 open, so the end cannot depend on the marks
    // coming in order.
    loading->DoneCondition(0).DoneCondition(2);
    loading->DoneCondition(0);  // marked twice: nothing more happens
    EXPECT_EQ(log().Count("All condition is done"), 0u);
    // The last open mark logs both lines inside the call itself; no frame runs before they are
    // checked.
    loading->DoneCondition(1);
    EXPECT_EQ(log().Count("[Brasq3rdLib]==> All condition is done! stop loading! <=="), 1u);
    EXPECT_EQ(log().Count("[Brasq3rdLib]==> <color=red>Force stop loading!</color> <=="), 1u);
    const double stoppedAt = now();
    loading->StopLoading();  // a second stop does nothing
    EXPECT_EQ(log().Count("Force stop loading!"), 1u);

    RunFor(1);
    EXPECT_EQ(doneCalls, 1);
    // The forced stop does not close the screen at once: the bar still takes about 0.2 s to fill,
    // within a tolerance of 0.04 s for the frame length.
    EXPECT_NEAR(doneAt - stoppedAt, 0.2, 0.04);
    EXPECT_EQ(doneFlags, (Flags{true, true, true}));
}

TEST_F(LoadingManagerTest, ConditionsOutsideALoadingWaitForTheNextInit) {
    // No loading is running here, and three seconds pass, so the mark has to be kept and not
    // dropped.
    loading->DoneCondition(0);
    RunFor(3);
    StartLoading(30, 2);
    RunFor(0.6);  // the waiting mark applies at its next 500 ms step
    loading->DoneCondition(1);
    RunFor(0.5);
    EXPECT_EQ(doneFlags, (Flags{true, true}));

    // After completion: the mark waits for the next loading and applies to it.
    loading->DoneCondition(0);
    RunFor(5);
    // Cleared so that the flags of the first loading cannot pass for those of the second.
    doneFlags.reset();
    StartLoading(30, 1);
    RunFor(1);
    EXPECT_EQ(doneFlags, (Flags{true}));
}

TEST_F(LoadingManagerTest, AnInitAfterAForcedFinishWithoutANewMaximumWarnsAndEndsQuickly) {
    StartLoading(30, 1);
    loading->DoneCondition(0);
    RunFor(1);
    ASSERT_EQ(doneCalls, 1);
    const double startedAt = now();
    // Init without SetMaxTimeLoading: the 30 s of the first loading do not come back, and the bar
    // fills in the 0.2 s left over from the forced finish. That is why the warning is expected.
    loading->Init(1, [this](const Flags&) { doneAt = now(); });
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info,
                              "[Brasq3rdLib]==><color=yellow>Your time loading is to fast! You should call "
                              "SetMaxTimeLoading first!</color><=="));
    RunFor(1);
    EXPECT_NEAR(doneAt - startedAt, 0.2, 0.04);
}

TEST_F(LoadingManagerTest, BadConditionIdsAreReportedOrIgnored) {
    StartLoading(30, 3);
    // With three conditions the ids are 0 to 2, so 3 is the first one past the end.
    loading->DoneCondition(3);
    EXPECT_TRUE(
        log().HasLine(engine::LogLevel::Error,
                      "[Brasq3rdLib]==> ID condition not exist, check number of conditon on inspector! <=="));
    loading->DoneCondition(-1);
    loading->DoneCondition(0).DoneCondition(1);
    RunFor(1);
    EXPECT_EQ(doneCalls, 0);  // -1 marked nothing, so condition 2 is still open
}

TEST_F(LoadingManagerTest, AMarkWhileTheBarIsNearlyFullIsTooLate) {
    StartLoading(10, 2);
    // 9.95 s of 10 s is 99.5 % of the bar, late enough for a mark to be answered with a warning.
    RunFor(9.95);
    loading->DoneCondition(0);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Warning,
                              "[Brasq3rdLib]==> Loading already stop, maybe check your game flow! <=="));
}

TEST_F(LoadingManagerTest, APolledConditionIsMarkedTwoSecondsAfterAnsweringTrue) {
    StartLoading(30, 1);
    int asked = 0;
    loading->DoneConditionSelf(0, [&] {
        ++asked;
        return true;
    });
    // Times from the call: nothing is asked at 0.45 s, the first question has come by 0.55 s,
    // nothing is marked at 1.95 s, and the mark is there by 2.05 s. So the wait after the true
    // answer is about 1.5 s.
    RunFor(0.45);
    EXPECT_EQ(asked, 0);
    RunFor(0.1);
    EXPECT_EQ(asked, 1);
    RunFor(1.4);
    EXPECT_FALSE(log().Find("All condition is done").has_value());
    RunFor(0.1);
    EXPECT_TRUE(log().Find("All condition is done").has_value());
    EXPECT_EQ(asked, 1);
}

TEST_F(LoadingManagerTest, APredicateThatNeverAnswersTrueGivesUpAfter481Waits) {
    // The quarter second puts the end between the polls at 30 s and 30.5 s, so the count of 60
    // does not hang on which comes first in a frame.
    StartLoading(30.25f, 1);
    int asked = 0;
    loading->DoneConditionSelf(0, [&] {
        ++asked;
        return false;
    });
    RunFor(35);
    EXPECT_EQ(doneFlags, (Flags{false}));
    EXPECT_EQ(asked, 60);  // every 500 ms while the loading ran (0.5 s to 30 s), none after

    // 481 waits of 500 ms, then 1.5 s: the mark comes at 242 s and waits for a loading.
    RunFor(206.5);
    doneFlags.reset();
    StartLoading(100, 1);
    RunFor(0.4);
    EXPECT_FALSE(doneFlags.has_value());
    RunFor(1);
    EXPECT_EQ(doneFlags, (Flags{true}));
    EXPECT_EQ(asked, 60);
}

TEST_F(LoadingManagerTest, APredicateThatThrowsIsLoggedAndStillMarksTheCondition) {
    StartLoading(30, 1);
    // The return type is written out because a body that only throws would be deduced as void,
    // which does not convert to a predicate.
    loading->DoneConditionSelf(0, []() -> bool { throw std::runtime_error("no ad layer"); });
    // Enough for the question at 0.5 s, the mark at about 2 s and the 0.2 s the bar needs to end.
    RunFor(2.3);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error,
                              "[Brasq3rdLib]==> Error on invoke predicate waitSelfDoneCondition, error: "
                              "std::runtime_error: no ad layer! <=="));
    EXPECT_EQ(doneFlags, (Flags{true}));
}

TEST_F(LoadingManagerTest, LateAndEarlyDoneCallbacks) {
    std::optional<Flags> early;
    loading->AddOnDoneLoadingAsync([&](const Flags& flags) { early = flags; });
    RunFor(1);
    StartLoading(5, 1);  // replaces the callbacks: the one added before is lost unless appended later
    // Longer than one 500 ms step, so the waiting callback is appended before the condition ends
    // the loading.
    RunFor(0.6);
    loading->DoneCondition(0);
    RunFor(1);
    ASSERT_EQ(doneFlags, (Flags{true}));
    EXPECT_EQ(early, (Flags{true}));  // it was appended at its first step after Init

    std::optional<Flags> late;
    // The loading is already over, so the callback runs inside this call with the last flags; no
    // frame passes before the check.
    loading->AddOnDoneLoadingAsync([&](const Flags& flags) { late = flags; });
    EXPECT_EQ(late, (Flags{true}));
}

TEST_F(LoadingManagerTest, AFailingDoneCallbackIsLoggedAndTheScreenStaysClosed) {
    loading->SetMaxTimeLoading(1).Init(0, [](const Flags&) { throw std::logic_error("bad flow"); });
    RunFor(1.1);
    EXPECT_TRUE(
        log().HasLine(engine::LogLevel::Error,
                      "[Brasq3rdLib]==> callback ondone loading error: std::logic_error: bad flow <=="));
    EXPECT_FALSE(popUp->activeSelf());
    // A second later there is still one error line: a callback that failed is not tried again.
    RunFor(1);
    EXPECT_EQ(log().Count("callback ondone loading error"), 1u);
}

TEST_F(LoadingManagerTest, TheTextsShowTheVersionAndThePercentWithOneDecimal) {
    // One frame is enough to write the texts, although no loading has started and the screen is
    // hidden.
    Frames(1);
    EXPECT_EQ(version->text, "Version <color=red>" + engine::Application::version() + "</color>");
    EXPECT_EQ(percent->text, "0.0%");
    StartLoading(10, 1);
    // 4.5 s of a 10 s maximum is 45 %, shown with its decimal even when that is zero.
    RunFor(4.5);
    EXPECT_EQ(percent->text, "45.0%");
}

}  // namespace
}  // namespace gunsim::test
