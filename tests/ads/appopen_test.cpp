// App-open and resume ads, and the app coming back to the foreground.
#include <gtest/gtest.h>

#include "tests/ads/AdsFixture.h"

namespace gunsim::test {
namespace {

using ZELK::AD_TYPE;
using ZELK::InterVideoState;
using ZELK::OpenAdState;
using ZELK::RewardVideoState;

class AppOpenTest : public AdsTest {
  protected:
    // The fake native-ad SDK, not the mediation one, carries the app-state event.
    void Foreground() { nativeSdk->appStateChanged.Invoke(platform::AppState::Foreground); }
};

// StartAds requests the unit but nothing reports it loaded. The answer has to come within the
// call, since no frame is stepped before the check.
TEST_F(AppOpenTest, AStartUpRequestBeforeTheAdHasLoadedAnswersNoneAndReportsAsResume) {
    StartAds();
    // Set to open first, so that finding resume afterwards proves the refused request changed it.
    firebase->adTypeShow = AD_TYPE::open;
    std::vector<std::pair<int, OpenAdState>> told;
    facade->ShowAdOpen(0, true, [&](int unit, OpenAdState state) { told.emplace_back(unit, state); });
    EXPECT_EQ(told, (std::vector<std::pair<int, OpenAdState>>{{0, OpenAdState::None}}));
    EXPECT_EQ(firebase->adTypeShow, AD_TYPE::resume);
    EXPECT_FALSE(ads->isShowingAD);
}

// Takes one unit through load, show, dismissal, failed reload and a second show, to prove that a
// dismissal asks for the next ad by itself and that each show talks only to its own callback.
TEST_F(AppOpenTest, AShownStartUpAdTellsItsCallerAndIsReloadedAtOnceWhenDismissed) {
    StartAds();
    mediation->Loaded(Format::AppOpen, kOpenUnits[0]);
    std::vector<std::pair<int, OpenAdState>> told;
    facade->ShowAdOpen(0, true, [&](int unit, OpenAdState state) { told.emplace_back(unit, state); });
    EXPECT_TRUE(ads->isShowingAD);
    EXPECT_EQ(firebase->adTypeShow, AD_TYPE::open);
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[0]), 1);

    const auto info = HouseAd(kOpenUnits[0], "APPOPEN");
    mediation->appOpen.displayed.Invoke(kOpenUnits[0], info);
    // Counted between display and dismissal, so the one extra load expected below can only come
    // from the dismissal.
    const int loads = mediation->loadCount(Format::AppOpen, kOpenUnits[0]);
    mediation->appOpen.hidden.Invoke(kOpenUnits[0], info);
    EXPECT_EQ(told,
              (std::vector<std::pair<int, OpenAdState>>{{0, OpenAdState::Open}, {0, OpenAdState::Closed}}));
    EXPECT_EQ(mediation->loadCount(Format::AppOpen, kOpenUnits[0]), loads + 1);
    EXPECT_FALSE(ads->isShowingAD);
    EXPECT_EQ(AdStats().back(), "ad_resume_load");
    EXPECT_EQ(CountStat("ad_open_show_open"), 1);

    // The dismissal raised the counter: a failure of the reload waits 4 s, not 2 s.
    mediation->LoadFailed(Format::AppOpen, kOpenUnits[0], platform::AdErrorCode::NoFill);
    // SecondsUntil advances in steps of 0.05 s, so the tolerance of 0.1 allows for about two
    // steps.
    EXPECT_NEAR(
        SecondsUntil([&] { return mediation->loadCount(Format::AppOpen, kOpenUnits[0]) > loads + 1; }), 4,
        0.1);

    // A second show reaches the new callback.
    mediation->Loaded(Format::AppOpen, kOpenUnits[0]);
    std::vector<OpenAdState> second;
    facade->ShowAdOpen(0, true, [&](int, OpenAdState state) { second.push_back(state); });
    mediation->appOpen.displayed.Invoke(kOpenUnits[0], info);
    EXPECT_EQ(second, std::vector{OpenAdState::Open});
    // Had the first callback stayed attached, the second display would have raised this to three.
    EXPECT_EQ(told.size(), 2u);
}

// Both ads are loaded, so only the interstitial can be what keeps the app-open ad back. Unlike a
// request for an ad that is not loaded, which answers None, this one leaves its callback uncalled.
TEST_F(AppOpenTest, ARequestWhileAFullScreenAdIsShownIsDroppedWithoutAnAnswer) {
    StartAds();
    mediation->Loaded(Format::Interstitial, kInterUnit);
    mediation->Loaded(Format::AppOpen, kOpenUnits[0]);
    facade->ShowInterstitial(nullptr, false);
    bool told = false;
    facade->ShowAdOpen(0, true, [&](int, OpenAdState) { told = true; });
    EXPECT_FALSE(told);
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[0]), 0);
    EXPECT_EQ(firebase->adTypeShow, AD_TYPE::resume);
}

TEST_F(AppOpenTest, WithoutNetworkTheAdIsNotShown) {
    StartAds();
    mediation->Loaded(Format::AppOpen, kOpenUnits[0]);
    // The network goes away only after the ad has loaded, so the None below comes from a check
    // made when the ad is to be shown.
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    std::vector<OpenAdState> told;
    facade->ShowAdOpen(0, true, [&](int, OpenAdState state) { told.push_back(state); });
    EXPECT_EQ(told, std::vector{OpenAdState::None});
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[0]), 0);
}

TEST_F(AppOpenTest, ComingBackShowsTheResumeAdOfTheLastUnitUnlessItIsSwitchedOff) {
    StartAds();
    // The resume unit is the last of the list, index 1 here.
    ads->LoadAdOpen(1);
    mediation->Loaded(Format::AppOpen, kOpenUnits[1]);
    // True switches the listed ad types off, so even a loaded resume ad must stay unshown; the
    // later call with false allows it again.
    facade->setOffAdPosition(true, {AD_TYPE::resume});
    Foreground();
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[1]), 0);

    facade->setOffAdPosition(false, {AD_TYPE::resume});
    // Going to the background must not show the ad, only the return from it.
    nativeSdk->appStateChanged.Invoke(platform::AppState::Background);
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[1]), 0);
    Foreground();
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[1]), 1);
    EXPECT_TRUE(ads->isShowingAD);
    EXPECT_EQ(firebase->adTypeShow, AD_TYPE::resume);
}

TEST_F(AppOpenTest, TheResumeUnitAskedForBeforeTheSdkStartsIsLoadedOnceItHas) {
    // Asked for before Init, so the request has to be kept until the SDK is up. The counts of 1
    // below show that it is neither lost nor sent twice.
    facade->LoadAdResume();
    ads->Init(nullptr);
    EXPECT_EQ(mediation->loadCount(Format::AppOpen, kOpenUnits[1]), 0) << "the SDK has not started";
    mediation->CompleteInitialization();
    nativeSdk->CompleteInitialization();
    Frames(2);
    EXPECT_EQ(mediation->loadCount(Format::AppOpen, kOpenUnits[0]), 1);
    EXPECT_EQ(mediation->loadCount(Format::AppOpen, kOpenUnits[1]), 1);
    mediation->Loaded(Format::AppOpen, kOpenUnits[1]);
    Foreground();
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[1]), 1);
}

// With a single unit, first and last are both index 0. The load made at start-up already covers
// the resume request, so the count stays at 1.
TEST_F(AppOpenTest, WithOneUnitTheResumeAdIsTheStartUpUnitLoadedOnce) {
    ads->setOpenAdUnitIDs({kOpenUnits[0]});
    StartAds();
    facade->LoadAdResume();
    EXPECT_EQ(mediation->loadCount(Format::AppOpen, kOpenUnits[0]), 1);
}

TEST_F(AppOpenTest, AResumeRequestForAUnitNotLoadedSaysSoInOneLine) {
    StartAds();
    // Taken after start-up, so the comparison covers only what coming back writes to the log.
    const auto lines = log().entries().size();
    Foreground();
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[1]), 0);
    // Asserted, not just expected, because the message check below means nothing unless the new
    // line is there.
    ASSERT_EQ(log().entries().size(), lines + 1);
    EXPECT_EQ(log().entries().back().message,
              "[Brasq3rdLib]==> Ad open/resume not shown, ID:" + kOpenUnits[1] + " is not loaded <==");
}

// The callback and the showing flag end at different times: coming back answers None and lets the
// callback go, while the flag stays set until the ad is hidden.
TEST_F(AppOpenTest, ComingBackDuringAnInterstitialEndsItsCallbackButTheDismissalStillReloads) {
    StartAds();
    mediation->Loaded(Format::Interstitial, kInterUnit);
    std::vector<InterVideoState> told;
    facade->ShowInterstitial([&](InterVideoState state) { told.push_back(state); }, false);
    Foreground();
    EXPECT_EQ(told, std::vector{InterVideoState::None});
    EXPECT_TRUE(ads->isShowingAD);
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[1]), 0);

    const int loads = mediation->loadCount(Format::Interstitial, kInterUnit);
    mediation->interstitial.hidden.Invoke(kInterUnit, HouseAd(kInterUnit, "INTER"));
    // Still one answer: the dismissal no longer reaches the caller, though it reloads the ad and
    // clears the flag.
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(mediation->loadCount(Format::Interstitial, kInterUnit), loads + 1);
    EXPECT_FALSE(ads->isShowingAD);
}

// Differs from the interstitial case: after the None the same callback still hears Watched and
// Closed, so a reward earned once the app is back reaches the caller. Callers must therefore not
// take None as the final answer here.
TEST_F(AppOpenTest, ComingBackDuringARewardedVideoTellsNoneButKeepsTheCallback) {
    StartAds();
    mediation->Loaded(Format::Rewarded, kRewardUnit);
    std::vector<RewardVideoState> told;
    facade->ShowRewardVideo([&](RewardVideoState state) { told.push_back(state); }, false);
    Foreground();
    const auto info = HouseAd(kRewardUnit, "REWARDED");
    mediation->rewarded.rewardReceived.Invoke(kRewardUnit, platform::AdReward{}, info);
    mediation->rewarded.hidden.Invoke(kRewardUnit, info);
    EXPECT_EQ(told,
              (std::vector{RewardVideoState::None, RewardVideoState::Watched, RewardVideoState::Closed}));
}

TEST_F(AppOpenTest, WithNoUnitsComingBackTouchesNothing) {
    // The list is emptied before the SDK starts, so no app-open unit exists at any point of the
    // test.
    ads->setOpenAdUnitIDs({});
    StartAds();
    mediation->Loaded(Format::Interstitial, kInterUnit);
    std::vector<InterVideoState> told;
    facade->ShowInterstitial([&](InterVideoState state) { told.push_back(state); }, false);
    Foreground();
    // With units in the list the same event would have ended this callback with None; with an
    // empty list the interstitial's caller hears nothing.
    EXPECT_TRUE(told.empty());
    bool resumeTold = false;
    // The form without a unit index also gives no answer when there are no units, not even None.
    facade->ShowAdOpen([&](int, OpenAdState) { resumeTold = true; });
    EXPECT_FALSE(resumeTold);
}

// The delay doubles with each failure in a row, giving 2, 4 and 8 seconds, and a successful load
// starts the count again, so the next failure waits 2 seconds.
TEST_F(AppOpenTest, FailedLoadsOfAUnitAreRetriedAfterTwoFourEightSecondsUntilOneSucceeds) {
    StartAds();
    const std::string& unit = kOpenUnits[0];
    // Fails one load and returns the seconds until the unit is requested again. If no request
    // comes, SecondsUntil gives -1, which fails the comparisons below as well.
    const auto retryAfterFailure = [&] {
        const int before = mediation->loadCount(Format::AppOpen, unit);
        mediation->LoadFailed(Format::AppOpen, unit, platform::AdErrorCode::NetworkError);
        return SecondsUntil([&] { return mediation->loadCount(Format::AppOpen, unit) > before; });
    };
    EXPECT_NEAR(retryAfterFailure(), 2, 0.1);
    EXPECT_NEAR(retryAfterFailure(), 4, 0.1);
    EXPECT_NEAR(retryAfterFailure(), 8, 0.1);
    mediation->appOpen.loaded.Invoke(unit, HouseAd(unit, "APPOPEN"));
    EXPECT_NEAR(retryAfterFailure(), 2, 0.1);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error,
                              "[Brasq3rdLib]==> Load ad open/resume failed, code: NetworkError <=="));

    // Units that are not in the list are logged and otherwise ignored.
    const int loads = mediation->loadCount(Format::AppOpen, unit);
    mediation->LoadFailed(Format::AppOpen, "unknown-unit", platform::AdErrorCode::NoFill);
    // Time runs on so that a retry scheduled by mistake would show up, either for the known unit
    // or for the unknown one.
    RunFor(70, 10);
    EXPECT_EQ(mediation->loadCount(Format::AppOpen, unit), loads);
    EXPECT_EQ(mediation->loadCount(Format::AppOpen, "unknown-unit"), 0);
}

// A failed display is treated like a failed load, not like a dismissal: the caller is told at
// once, but the next request waits out the first retry delay of 2 seconds.
TEST_F(AppOpenTest, AFailedDisplayTellsNoneAndRetriesAfterTheDelay) {
    StartAds();
    mediation->Loaded(Format::AppOpen, kOpenUnits[0]);
    std::vector<OpenAdState> told;
    facade->ShowAdOpen(0, true, [&](int, OpenAdState state) { told.push_back(state); });
    const int loads = mediation->loadCount(Format::AppOpen, kOpenUnits[0]);
    mediation->appOpen.displayFailed.Invoke(kOpenUnits[0],
                                            platform::AdErrorInfo{platform::AdErrorCode::AdDisplayFailed, ""},
                                            HouseAd(kOpenUnits[0], "APPOPEN"));
    EXPECT_EQ(told, std::vector{OpenAdState::None});
    EXPECT_FALSE(ads->isShowingAD);
    // The unchanged count is what sets this apart from a dismissal, which reloads immediately.
    EXPECT_EQ(mediation->loadCount(Format::AppOpen, kOpenUnits[0]), loads);
    EXPECT_NEAR(SecondsUntil([&] { return mediation->loadCount(Format::AppOpen, kOpenUnits[0]) > loads; }), 2,
                0.1);
    EXPECT_EQ(CountStat("ad_open_show_open_fail"), 1);
}

}  // namespace
}  // namespace gunsim::test
