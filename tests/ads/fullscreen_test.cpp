// Interstitials and rewarded videos: loading with back-off, showing, the result callbacks.
#include <gtest/gtest.h>

#include "tests/ads/AdsFixture.h"

namespace gunsim::test {
namespace {

using ZELK::InterVideoState;
using ZELK::RewardVideoState;

// These tests take interstitials and rewarded videos through loading, retrying, showing and
// closing. Each test plays the SDK: Loaded, LoadFailed and SetReady decide whether an ad is there,
// and events such as displayed, clicked, rewardReceived and hidden are raised by hand in the order
// a real showing would give. The callback passed to a show call collects the states. `isShowingAD`
// must be false again after a dismissal or a failed display, and either of them also requests the
// next ad.
class FullScreenTest : public AdsTest {
  protected:
    // Seconds from a load failure to the next load request of the unit.
    double RetryAfterFailure(Format format, const std::string& unit) {
        // Read before the failure is reported, so even a retry sent at once would be noticed.
        const int before = mediation->loadCount(format, unit);
        mediation->LoadFailed(format, unit, platform::AdErrorCode::NoFill);
        return SecondsUntil([&] { return mediation->loadCount(format, unit) > before; });
    }
};

TEST_F(FullScreenTest, FailedLoadsBackOffToSixtyFourSecondsAndASuccessStartsAgain) {
    StartAds();
    for (auto [format, unit] :
         {std::pair{Format::Interstitial, kInterUnit}, std::pair{Format::Rewarded, kRewardUnit}}) {
        std::vector<double> delays;
        for (int i = 0; i < 7; ++i)
            delays.push_back(RetryAfterFailure(format, unit));
        // A success resets the counter: the eighth wait drops from 64 s back to 2 s. The banner
        // keeps its long wait in the same situation.
        mediation->Loaded(format, unit);
        delays.push_back(RetryAfterFailure(format, unit));
        // The wait is 2 to the power of the failure count, with the count held at 6: the third
        // failure waits 8 s, the sixth and the seventh 64 s.
        const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64, 2};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(delays[i], expected[i], 0.1) << unit << " failure " << i;
        }
    }
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error,
                              "[Brasq3rdLib]==> Interstitial failed to load with error code: NoFill <=="));
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error,
                              "[Brasq3rdLib]==> Rewarded ad failed to load with error code: NoFill <=="));
    // Seven failures in the loop and one after the success.
    EXPECT_EQ(CountStat("ad_inter_load_fail"), 8);
    EXPECT_EQ(CountStat("ad_reward_load_fail"), 8);
}

TEST_F(FullScreenTest, NoAdReadyAnswersNoneAndShowsTheNoticeOnlyWhenAskedAndSet) {
    // The notice appears only if one is set and the caller asks for it; `noticeShown` is true just
    // for that pair.
    struct Case {
        bool noticeSet;
        bool showNoAds;
        bool noticeShown;
    };
    auto* notice = engine::GameObject::Create("PopUpNoAd");
    StartAds();
    for (Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        notice->SetActive(false);
        // With null there is no notice to activate, and the call must still answer None.
        ads->setPopUpNoAd(c.noticeSet ? notice : nullptr);
        std::vector<InterVideoState> inter;
        std::vector<RewardVideoState> reward;
        facade->ShowInterstitial([&](InterVideoState state) { inter.push_back(state); }, c.showNoAds);
        EXPECT_EQ(notice->activeSelf(), c.noticeShown);
        // Hidden again so that the rewarded call is judged on its own and not by what the
        // interstitial left behind.
        notice->SetActive(false);
        facade->ShowRewardVideo([&](RewardVideoState state) { reward.push_back(state); }, c.showNoAds);
        EXPECT_EQ(notice->activeSelf(), c.noticeShown);
        EXPECT_EQ(inter, std::vector{InterVideoState::None});
        EXPECT_EQ(reward, std::vector{RewardVideoState::None});
    }
    EXPECT_FALSE(ads->isShowingAD);
}

TEST_F(FullScreenTest, NothingIsLoadedBeforeTheSdkHasStarted) {
    ads->Init(nullptr);
    // The units are marked ready before the SDK has started. The facade must still say no, so its
    // answer depends on the start as well as on the ad.
    mediation->SetReady(Format::Interstitial, kInterUnit, true);
    mediation->SetReady(Format::Rewarded, kRewardUnit, true);
    EXPECT_FALSE(facade->InterstitialIsLoaded());
    EXPECT_FALSE(facade->VideoRewardIsLoaded());
    mediation->CompleteInitialization();
    // Nothing but the start has changed since the first question, and the answer turns at once.
    EXPECT_TRUE(facade->InterstitialIsLoaded());
    EXPECT_TRUE(facade->VideoRewardIsLoaded());
}

TEST_F(FullScreenTest, AWatchedRewardedVideoTellsOpenClickWatchedClosedAndLoadsTheNext) {
    StartAds();
    mediation->Loaded(Format::Rewarded, kRewardUnit, HouseAd(kRewardUnit, "REWARDED"));
    std::vector<std::string> told;
    facade->AssignClickCallBack([&] { told.push_back("click slot"); }, ZELK::AD_TYPE::reward);
    facade->ShowRewardVideo(
        [&](RewardVideoState state) { told.push_back(std::to_string(static_cast<int>(state))); }, true);
    EXPECT_TRUE(ads->isShowingAD);
    EXPECT_EQ(mediation->showCount(Format::Rewarded, kRewardUnit), 1);

    const auto info = HouseAd(kRewardUnit, "REWARDED");
    mediation->rewarded.displayed.Invoke(kRewardUnit, info);
    mediation->rewarded.clicked.Invoke(kRewardUnit, info);
    mediation->rewarded.rewardReceived.Invoke(kRewardUnit, platform::AdReward{"unlock", 1}, info);
    // Counted just before the dismissal, which shows that hidden is the event that requests the
    // next video.
    const int loads = mediation->loadCount(Format::Rewarded, kRewardUnit);
    mediation->rewarded.hidden.Invoke(kRewardUnit, info);

    // Open 1, Click 2, Watched 3, Closed 4; the click slot comes before the callback's Click.
    EXPECT_EQ(told, (std::vector<std::string>{"1", "click slot", "2", "3", "4"}));
    EXPECT_EQ(mediation->loadCount(Format::Rewarded, kRewardUnit), loads + 1);
    EXPECT_FALSE(ads->isShowingAD);
    EXPECT_EQ(CountStat("ad_reward_show"), 1);
    EXPECT_EQ(CountStat("ad_reward_click"), 1);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]==> Reward recived!! <=="));

    // A reward that arrives after the closing finds no callback to tell, so the list stays at five
    // entries.
    mediation->rewarded.rewardReceived.Invoke(kRewardUnit, platform::AdReward{}, info);
    EXPECT_EQ(told.size(), 5u);
}

TEST_F(FullScreenTest, AnInterstitialTellsClickBeforeItsClickSlotAndClosedOnDismissal) {
    StartAds();
    mediation->Loaded(Format::Interstitial, kInterUnit);
    std::vector<std::string> told;
    facade->AssignClickCallBack([&] { told.push_back("click slot"); }, ZELK::AD_TYPE::inter);
    facade->ShowInterstitial(
        [&](InterVideoState state) { told.push_back(std::to_string(static_cast<int>(state))); }, false);
    const auto info = HouseAd(kInterUnit, "INTER");
    mediation->interstitial.displayed.Invoke(kInterUnit, info);
    mediation->interstitial.clicked.Invoke(kInterUnit, info);
    mediation->interstitial.hidden.Invoke(kInterUnit, info);
    // For interstitials the state Click (2) comes before the click slot, the reverse of the
    // rewarded order. Code that relies on the order must treat the two formats separately.
    EXPECT_EQ(told, (std::vector<std::string>{"1", "2", "click slot", "3"}));
    // One load from the start-up and one from the dismissal.
    EXPECT_EQ(mediation->loadCount(Format::Interstitial, kInterUnit), 2);
    EXPECT_FALSE(ads->isShowingAD);
}

TEST_F(FullScreenTest, AFailedDisplayReloadsAtOnceAndLeavesTheRetryCounterAlone) {
    StartAds();
    EXPECT_NEAR(RetryAfterFailure(Format::Interstitial, kInterUnit), 2, 0.1);
    // SetReady makes the ad available without a load event. Loaded would reset the retry counter,
    // which this test needs at one failure.
    mediation->SetReady(Format::Interstitial, kInterUnit, true);
    std::vector<InterVideoState> told;
    facade->ShowInterstitial([&](InterVideoState state) { told.push_back(state); }, false);

    const int loads = mediation->loadCount(Format::Interstitial, kInterUnit);
    mediation->interstitial.displayFailed.Invoke(
        kInterUnit, platform::AdErrorInfo{platform::AdErrorCode::AdDisplayFailed, ""},
        HouseAd(kInterUnit, "INTER"));
    // The reload follows within the event itself, with no back-off wait.
    EXPECT_EQ(mediation->loadCount(Format::Interstitial, kInterUnit), loads + 1);
    EXPECT_EQ(told, std::vector{InterVideoState::None});
    EXPECT_FALSE(ads->isShowingAD);
    EXPECT_TRUE(log().HasLine(
        engine::LogLevel::Error,
        "[Brasq3rdLib]==> Interstitial failed to display with error code: AdDisplayFailed <=="));

    // One failure before, none counted for the display: the next failure waits 4 s.
    EXPECT_NEAR(RetryAfterFailure(Format::Interstitial, kInterUnit), 4, 0.1);
    // The failed display has already used up the callback, so a later hidden event adds no Closed.
    mediation->interstitial.hidden.Invoke(kInterUnit, HouseAd(kInterUnit, "INTER"));
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(FullScreenTest, AThrowingCallbackIsLoggedAndTheDismissalStillEndsTheShowing) {
    StartAds();
    mediation->Loaded(Format::Rewarded, kRewardUnit);
    // The callback throws on whatever state it gets, here the one sent by the dismissal.
    facade->ShowRewardVideo([](RewardVideoState) { throw std::runtime_error("caller broke"); }, false);
    mediation->rewarded.hidden.Invoke(kRewardUnit, HouseAd(kRewardUnit, "REWARDED"));
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error,
                              "[Brasq3rdLib]==> Faild invoke callback reward, error: caller broke <=="));
    // The showing has to end even so, or the ad layer would go on believing that an ad is on
    // screen.
    EXPECT_FALSE(ads->isShowingAD);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]==> Reward closed! <=="));
}

}  // namespace
}  // namespace gunsim::test
