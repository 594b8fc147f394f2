// The facade, the switched-off ad types, the click callbacks, the revenue of a paid impression
// and the clickability of native views.
#include <gtest/gtest.h>

#include "engine/ui/BoxCollider2D.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/NativeViewBuilder.h"

namespace gunsim::test {
namespace {

using ZELK::AD_TYPE;
using ZELK::InterVideoState;
using ZELK::OpenAdState;
using ZELK::RewardVideoState;

// These tests check what a game reaches through the facade: switching ad types off, click
// callbacks, the reporting of paid impressions and the clickability of native views. Off switches
// and click callbacks are both kept per AD_TYPE, so a test sets them for a type, then shows an ad
// or raises a mediation event with Invoke. The results are read from the callbacks, the show
// counts, analytics, attribution and the log. Click events for the banner need its set-up to have
// run, which is why frames pass first.
class FacadeTest : public AdsTest {};

TEST_F(FacadeTest, SwitchingOffAnEmptyListChangesNothingAndChains) {
    StartAds();
    ZELK::AdManager& chained = facade->setOffAdPosition(true, {});
    // The call returns the same manager, which lets calls be chained.
    EXPECT_EQ(&chained, facade);
    // An empty list means no type at all, not all of them.
    for (bool off : facade->offAdPositions())
        EXPECT_FALSE(off);
}

TEST_F(FacadeTest, InterListedTwiceIsSwitchedOffAndOnAgainShowsOnceSetUp) {
    StartAds();
    mediation->Loaded(Format::Interstitial, kInterUnit);
    // Listing a type sets its flag rather than toggling or counting it. Two entries leave it off,
    // and one entry with false turns it on again.
    facade->setOffAdPosition(true, {AD_TYPE::inter, AD_TYPE::inter});
    EXPECT_TRUE(facade->offAdPositions()[static_cast<int>(AD_TYPE::inter)]);

    std::vector<InterVideoState> told;
    facade->ShowInterstitial([&](InterVideoState state) { told.push_back(state); }, true);
    // The answer arrives before ShowInterstitial returns. An ad is loaded at this point, so None
    // is due to the switch alone.
    EXPECT_EQ(told, std::vector{InterVideoState::None});
    EXPECT_EQ(mediation->showCount(Format::Interstitial, kInterUnit), 0);

    facade->setOffAdPosition(false, {AD_TYPE::inter});
    facade->ShowInterstitial([&](InterVideoState state) { told.push_back(state); }, true);
    // The ad loaded before the switch was used is still ready and is shown without a new load.
    EXPECT_EQ(mediation->showCount(Format::Interstitial, kInterUnit), 1);
    EXPECT_TRUE(ads->isShowingAD);
}

TEST_F(FacadeTest, SwitchedOffTypesAnswerAtOnceWithoutAdsOrAnalytics) {
    StartAds();
    mediation->Loaded(Format::Rewarded, kRewardUnit);
    mediation->Loaded(Format::Interstitial, kInterUnit);
    facade->setOffAdPosition(true, {AD_TYPE::reward, AD_TYPE::inter});
    // Counted after the loads, so their own events do not disturb the comparison below.
    const auto eventsBefore = analytics->events().size();

    std::vector<RewardVideoState> reward;
    std::vector<InterVideoState> inter;
    facade->ShowRewardVideo([&](RewardVideoState state) { reward.push_back(state); }, true);
    facade->ShowInterstitial([&](InterVideoState state) { inter.push_back(state); }, true);

    // A switched-off rewarded video answers Watched, so the caller grants the reward without an
    // ad. An interstitial has nothing to grant and answers None.
    EXPECT_EQ(reward, std::vector{RewardVideoState::Watched});
    EXPECT_EQ(inter, std::vector{InterVideoState::None});
    EXPECT_EQ(mediation->showCount(Format::Rewarded, kRewardUnit), 0);
    EXPECT_EQ(analytics->events().size(), eventsBefore);
    EXPECT_FALSE(ads->isShowingAD);
}

TEST_F(FacadeTest, ASecondClickCallbackReplacesTheFirstAndResumeClicksCallTheOpenSlot) {
    StartAds();
    int first = 0, second = 0, resumeSlot = 0, openSlot = 0;
    facade->AssignClickCallBack([&] { ++first; }, AD_TYPE::banner)
        .AssignClickCallBack([&] { ++second; }, AD_TYPE::banner)
        .AssignClickCallBack([&] { ++resumeSlot; }, AD_TYPE::resume)
        .AssignClickCallBack([&] { ++openSlot; }, AD_TYPE::open);
    Frames(2);  // the banner is set up from the main-thread queue

    mediation->banner.clicked.Invoke(kBannerUnit, HouseAd(kBannerUnit, "BANNER"));
    // A click on the last app open unit goes to the open callback; the one assigned for resume is
    // not called.
    mediation->appOpen.clicked.Invoke(kOpenUnits.back(), HouseAd(kOpenUnits.back(), "APPOPEN"));

    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(openSlot, 1);
    EXPECT_EQ(resumeSlot, 0);
    EXPECT_EQ(CountStat("ad_banner_click"), 1);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]==> Banner ad clicked <=="));
}

TEST_F(FacadeTest, AFailingBannerClickCallbackIsLoggedWhateverItThrows) {
    StartAds();
    Frames(2);
    // The int is there because a handler for std::exception alone would let it through.
    const std::pair<std::function<void()>, const char*> throwers[] = {
        {[] { throw std::runtime_error("boom"); }, "boom"},
        {[] { throw 42; }, "an error that is not a std::exception"},
    };
    for (const auto& [thrower, text] : throwers) {
        facade->AssignClickCallBack(thrower, AD_TYPE::banner);
        // The exception must stay inside the click handler and not reach whoever raised the event.
        EXPECT_NO_THROW(mediation->banner.clicked.Invoke(kBannerUnit, platform::AdInfo{}));
        EXPECT_TRUE(log().HasLine(
            engine::LogLevel::Error,
            std::string("[Brasq3rdLib]==> invoke banner click callback error: ") + text + " <=="))
            << text;
    }
}

TEST_F(FacadeTest, OnePaidInterstitialImpressionIsReportedOnceToEachService) {
    // Replaces the name of the analytics event, so it has to be set before the impression is paid.
    ads->setPaidAdRevenue("paid_impression");
    StartAds();
    const auto analyticsBefore = analytics->events().size();

    // A revenue small enough for exponent form, which analytics must not receive.
    const platform::AdInfo info{kInterUnit, "INTER", "HouseAds", "reload", 0.0005};
    mediation->interstitial.revenuePaid.Invoke(kInterUnit, info);

    const auto events = analytics->events();
    ASSERT_EQ(events.size(), analyticsBefore + 1);
    EXPECT_EQ(events.back().name, "paid_impression");
    // Names, values and order are all compared. The revenue goes out as plain decimal text, and
    // the network name fills ad_source.
    EXPECT_EQ(events.back().parameters,
              (std::vector<platform::AnalyticsParameter>{{"ad_platform", "AppLovin"},
                                                         {"ad_source", "HouseAds"},
                                                         {"ad_unit_name", kInterUnit},
                                                         {"ad_format", "INTER"},
                                                         {"value", "0.0005"},
                                                         {"currency", "USD"}}));
    // Attribution receives the revenue as a number, together with the network, the unit and the
    // last text of the AdInfo, "reload".
    EXPECT_EQ(attribution->adRevenues(),
              (std::vector<platform::AdRevenueRecord>{
                  {"applovin_max_sdk", 0.0005, "USD", "HouseAds", kInterUnit, "reload"}}));
    // Besides the revenue record, attribution gets one event of its own that carries the same
    // amount under a token.
    ASSERT_EQ(attribution->events().size(), 1u);
    EXPECT_EQ(attribution->events()[0].token, "ad-value-token");
    EXPECT_EQ(attribution->events()[0].revenue, 0.0005);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]==> Interstitial revenue paid <=="));
}

TEST_F(FacadeTest, UnclickableNativeAdsLeaveHiddenViewsAlone) {
    ads->setNativeAdID({kNativeUnits[0], kNativeUnits[1]});
    auto* shown = adObject->AddChild(BuildNativeView("shown"))->GetComponent<ZELK::AdNativeObject>();
    auto* hidden = adObject->AddChild(BuildNativeView("hidden"))->GetComponent<ZELK::AdNativeObject>();
    // Hidden before the start, so the view is inactive when clicks are switched off below.
    hidden->gameObject()->SetActive(false);
    ads->_adNativePanel = {shown, hidden};
    StartAds();

    const auto enabledColliders = [](ZELK::AdNativeObject* view) {
        int enabled = 0;
        // The argument true includes inactive objects; without it the hidden view would count as 0
        // colliders.
        for (auto* collider : view->gameObject()->GetComponentsInChildren<engine::BoxCollider2D>(true)) {
            enabled += collider->enabled() ? 1 : 0;
        }
        return enabled;
    };
    const int all = enabledColliders(shown);
    ASSERT_EQ(all, 9);

    // Despite the method's name, false is the value that disables the colliders. Only the visible
    // view drops from 9 to 0.
    facade->setUnClickAbleNativeAds(false);
    EXPECT_EQ(enabledColliders(shown), 0);
    EXPECT_EQ(enabledColliders(hidden), all);

    hidden->gameObject()->SetActive(true);
    facade->setUnClickAbleNativeAds(true);
    EXPECT_EQ(enabledColliders(shown), all);
    // The hidden view never lost its colliders, so it still has all 9 once it is visible and
    // clicks are switched on again.
    EXPECT_EQ(enabledColliders(hidden), all);
}

}  // namespace
}  // namespace gunsim::test
