// The kit root: start-up settings, the force-update pop-up, the hidden debug gesture, the
// no-internet notice and the rating, store and quit actions.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/kit/KitRootTest.h"

namespace gunsim::test {
namespace {

// Adds nothing to the fixture; it gives these tests a suite of their own and is the base of the
// gesture tests.
class ZELK3rdLibTest : public KitRootTest {};

TEST_F(ZELK3rdLibTest, FirstRunKeepsTheScreenAwakeAt120FpsAndStartsTheSocialSdk) {
    BuildKitRoot({});
    // Read before the first frame, when no start has been counted yet.
    EXPECT_EQ(kitRoot->countOpenApp(), 0);
    Frames(1);
    EXPECT_EQ(engine::Application::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
    EXPECT_EQ(social->initCalls, 1);
    // The activation has to wait until the SDK reports that it is ready, which happens only
    // through CompleteInit.
    EXPECT_EQ(social->activations, 0);
    social->CompleteInit();
    EXPECT_EQ(social->activations, 1);
}

TEST_F(ZELK3rdLibTest, AStartedSocialSdkOnlyHearsTheActivationAndAStoredCountIsRaisedByOne) {
    // Both the flag and the stored count must be in place before the kit root's first frame, which
    // reads them. The count then goes from 4 to 5.
    social->initialized = true;
    engine::PlayerPrefs::SetInt("COUNT_OPEN_APP", 4);
    BuildKitRoot({});
    Frames(1);
    EXPECT_EQ(kitRoot->countOpenApp(), 5);
    EXPECT_EQ(social->initCalls, 0);
    EXPECT_EQ(social->activations, 1);
}

TEST_F(ZELK3rdLibTest, ForceUpdateShowsThePopUpForAnotherVersionAndQuitsOnRefusalWhenForced) {
    struct Case {
        std::string value;
        bool shown;
        bool quits;
        bool errorLine;
    };
    const std::string running = engine::Application::version();
    // A pop-up appears when the version differs or is missing, as in the third case. force counts
    // on its own: the first case shows nothing and still quits on "No". The last three values are
    // not JSON objects, so they show the pop-up with an error line and without force.
    const Case cases[] = {
        {R"({"version":")" + running + R"(","force":true})", false, true, false},
        {R"({"version":"9.9.9","force":false})", true, false, false},
        {R"({"force":true})", true, true, false},
        {"", true, false, true},
        {"1.0.2", true, false, true},
        {"{broken", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        NewRun();
        BuildKitRoot({});
        Frames(1);
        // The values arrive after the kit root's first frame, so it has to react to a
        // configuration that comes late; two seconds leave it time to do so.
        ActivateRemote({{"FORCE_UPDATE", c.value}});
        RunFor(2);

        EXPECT_EQ(popupForceUpdate->activeSelf(), c.shown);
        // Invoked directly, which works on a hidden button too, so cases without a pop-up are
        // checked as well.
        forceUpdateNo->onClick.Invoke();
        EXPECT_EQ(engine::Application::quitRequested(), c.quits);
        // Clears the quit request made by "No", so that the black panel is judged by its own
        // effect.
        engine::Application::Reset();
        engine::Application::SetServices(device);
        blackPanel->onClick.Invoke();
        EXPECT_EQ(engine::Application::quitRequested(), c.quits);
        const auto error = log().Find("===>Error on set forceupdate popup!<==== ");
        EXPECT_EQ(error.has_value(), c.errorLine);
        if (error) {
            EXPECT_EQ(error->level, engine::LogLevel::Error);
        }
    }
}

TEST_F(ZELK3rdLibTest, WithoutTheRemoteKeyThereIsNoPopUp) {
    BuildKitRoot({});
    Frames(1);
    // The configuration is activated with some other key, so it is the missing FORCE_UPDATE that
    // is tested and not a missing configuration. The check below also rules out the error line.
    ActivateRemote({{"ad_time_show", "30"}});
    RunFor(2);
    EXPECT_FALSE(popupForceUpdate->activeSelf());
    EXPECT_FALSE(log().Find("forceupdate").has_value());
}

// Drives the hidden gesture through the input system: three fingers are held far apart while a
// fourth taps.
class DebugGestureTest : public ZELK3rdLibTest {
  protected:
    engine::InputSystem& input() { return engine::Input::system(); }
    // Two fingers a screen width apart, a third a screen height below the second.
    void HoldThreeFingers() {
        input().FingerDown(0, 0, 0);
        input().FingerDown(1, 540, 0);
        input().FingerDown(2, 540, 960);
        // The three fingers are seen in a frame of their own before any tap begins.
        Frames(1);
    }
    // A tap takes two frames, one with the finger down and one after it is lifted, so that neither
    // change is lost within a frame.
    void TapFourthFinger(int times) {
        for (int i = 0; i < times; ++i) {
            input().FingerDown(3, 270, 480);
            Frames(1);
            input().FingerUp(3);
            Frames(1);
        }
    }
};

TEST_F(DebugGestureTest, FiveTapsOfAFourthFingerRevealThePanel) {
    BuildKitRoot({.showDebug = true});
    HoldThreeFingers();
    TapFourthFinger(4);
    EXPECT_FALSE(notiDebug->activeSelf());
    // The fifth tap is split in two: the press alone reveals nothing, the release completes the
    // count.
    input().FingerDown(3, 270, 480);
    Frames(1);
    EXPECT_FALSE(notiDebug->activeSelf());
    input().FingerUp(3);
    Frames(1);
    EXPECT_TRUE(notiDebug->activeSelf());
}

TEST_F(DebugGestureTest, DroppingBelowThreeFingersStartsTheCountAgain) {
    BuildKitRoot({.showDebug = true});
    HoldThreeFingers();
    TapFourthFinger(4);
    // Two fingers remain for two frames, which throws away the four taps so far. Eight taps in all
    // then still reveal nothing, and the fifth since the restart does.
    input().FingerUp(2);
    Frames(2);
    input().FingerDown(2, 540, 960);
    Frames(1);
    TapFourthFinger(4);
    EXPECT_FALSE(notiDebug->activeSelf());
    TapFourthFinger(1);
    EXPECT_TRUE(notiDebug->activeSelf());
}

TEST_F(DebugGestureTest, FingersCloserThanThreeQuartersOrADisabledGestureDoNothing) {
    BuildKitRoot({.showDebug = true});
    input().FingerDown(0, 0, 0);
    // Three quarters of the width of 540 is 405, so 400 falls just short. The height is left at
    // the full 960, so only the width can be the reason.
    input().FingerDown(1, 400, 0);  // 540 - 400 > 135
    input().FingerDown(2, 400, 960);
    Frames(1);
    // One tap more than needed, so a gesture that wrongly counted would show itself.
    TapFourthFinger(6);
    EXPECT_FALSE(notiDebug->activeSelf());

    // The second half uses the right finger positions with the gesture switched off, in a new run
    // so that no finger or count is carried over.
    NewRun();
    BuildKitRoot({.showDebug = false});
    HoldThreeFingers();
    TapFourthFinger(6);
    EXPECT_FALSE(notiDebug->activeSelf());
}

TEST_F(ZELK3rdLibTest, TheNoInternetNoticeFollowsTheConnection) {
    BuildKitRoot({});
    Frames(1);
    EXPECT_FALSE(noInternet->activeSelf());
    // The override takes the place of the local network that the recording device reports.
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        EXPECT_TRUE(noInternet->activeSelf());
        noInternet->SetActive(false);  // whatever hid it, the next frame shows it again
    }
    // A mobile connection counts as connected too, so the notice is not raised again.
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Frames(1);
    EXPECT_FALSE(noInternet->activeSelf());
}

TEST_F(ZELK3rdLibTest, AMissingAdLibraryIsAReportedErrorNotACrash) {
    BuildKitRoot({});
    Frames(1);
    // The search by the base type finds the AppLovin object made by StartScene. The frames after
    // it must still run to their end, with the missing object named in the log.
    engine::Destroy(engine::FindObjectOfType<ZELK::AdMHighFather>()->gameObject());
    Frames(2);
    EXPECT_TRUE(log().Find("no ZELK::AdMHighFather is in the loaded scenes").has_value());
}

TEST_F(ZELK3rdLibTest, TheRatingPopUpIsRefusedOnceTheUserHasRated) {
    BuildKitRoot({});
    Frames(1);
    kitRoot->ShowPopUpRate(true);
    EXPECT_TRUE(popupRate->activeSelf());
    kitRoot->ShowPopUpRate(false);
    EXPECT_FALSE(popupRate->activeSelf());

    // The same key that submitting the rating pop-up sets to 1.
    engine::PlayerPrefs::SetInt("RATE", 1);
    kitRoot->ShowPopUpRate(true);
    EXPECT_FALSE(popupRate->activeSelf());
    // Opened behind the kit root's back: after a rating only showing is refused, while hiding
    // still works.
    popupRate->SetActive(true);
    kitRoot->ShowPopUpRate(false);
    EXPECT_FALSE(popupRate->activeSelf());
}

TEST_F(ZELK3rdLibTest, TheStoreLinkNamesThisAppAndCloseQuits) {
    BuildKitRoot({});
    Frames(1);
    kitRoot->GotoMarket();
    EXPECT_EQ(device->opened,
              (std::vector<std::string>{"market://details?id=" + engine::Application::identifier()}));
    // Opening the store must not quit by itself; only CloseApplication asks for that.
    EXPECT_FALSE(engine::Application::quitRequested());
    kitRoot->CloseApplication();
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace gunsim::test
