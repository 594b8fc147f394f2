// Start-up of the two SDKs and the banner.
#include <gtest/gtest.h>

#include "tests/ads/AdsFixture.h"
#include "tests/ads/NativeViewBuilder.h"

namespace gunsim::test {
namespace {

using ZELK::AD_TYPE;

// These tests drive the start-up of the ad layer and the life of its banner through `ads` and
// `facade`. The mediation object stands in for the SDK: a test calls CompleteInitialization,
// Loaded or LoadFailed on it, then reads the outcome from its recorded calls, the log lines and
// the counted stats. Init only begins the start-up; the banner record appears after the SDK has
// reported that it started. Waiting steps are passed with Frames and RunFor, so their lengths must
// fit the polling and retry times of the ad layer.
class StartUpTest : public AdsTest {};

TEST_F(StartUpTest, InitReportsDoneBeforeEitherSdkHasStarted) {
    bool done = false;
    // The callback runs inside Init, as `done` is checked right after it with no frame in between.
    // That check also proves that the expectations in the lambda were run.
    ads->Init([&] {
        done = true;
        EXPECT_FALSE(mediation->IsInitialized());
        EXPECT_EQ(nativeSdk->initializeCount(), 1);
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(mediation->sdkKey(), kSdkKey);
    // The whole list is compared, so the key has to be set before Initialize and no further call
    // may slip in.
    EXPECT_EQ(mediation->calls(), (std::vector<std::string>{"SetSdkKey", "Initialize"}));
    EXPECT_FALSE(ads->InterstitialIsLoaded());
}

TEST_F(StartUpTest, AMissingKitRecordEndsTheStartUpWithItsErrorLine) {
    RemoveKitRecord();
    bool done = false;
    ads->Init([&] { done = true; });
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error, "[Brasq3rdLib]===>Can not find ZELK data file!<===="));
    // The done callback stays silent on this path, so a caller that waits for it gets no answer.
    // The counts below show that the start-up stops before it reaches either SDK or subscribes to
    // app state changes.
    EXPECT_FALSE(done);
    EXPECT_EQ(mediation->initializeCount(), 0);
    EXPECT_EQ(nativeSdk->initializeCount(), 0);
    EXPECT_EQ(nativeSdk->appStateChanged.subscriberCount(), 0u);
}

TEST_F(StartUpTest, TheSdkStartedStepSetsUpAppOpenInterstitialBannerAndRewarded) {
    StartAds();
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]==> MAX SDK Initialized <=="));
    EXPECT_EQ(mediation->loadCount(Format::AppOpen, kOpenUnits[0]), 1);
    // Start-up requests only the first app open unit; the second has to be asked for separately.
    EXPECT_EQ(mediation->loadCount(Format::AppOpen, kOpenUnits[1]), 0);
    EXPECT_EQ(mediation->loadCount(Format::Interstitial, kInterUnit), 1);
    EXPECT_EQ(mediation->loadCount(Format::Rewarded, kRewardUnit), 1);
    ASSERT_EQ(mediation->banners().count(kBannerUnit), 1u);
    const auto& banner = mediation->banners().at(kBannerUnit);
    EXPECT_EQ(banner.position, platform::BannerPosition::BottomCenter);
    EXPECT_EQ(banner.extraParameters.at("adaptive_banner"), "false");
    EXPECT_EQ(banner.backgroundColor, (engine::Color{1, 1, 1, 0}));
    // Setting up the banner does not show it; that takes ShowBanner.
    EXPECT_FALSE(banner.shown);
    // The comparison covers order too: app open, interstitial, rewarded, then banner.
    EXPECT_EQ(AdStats(), (std::vector<std::string>{"ad_open_load", "ad_inter_load", "ad_reward_load",
                                                   "ad_banner_load"}));
}

TEST_F(StartUpTest, ACheatBuildSwitchesEverythingOffButStillLoadsTheAppOpenUnit) {
    // The record must be written before StartAds, because Init reads it.
    WriteKitRecord(true);
    ads->setNativeAdID({kNativeUnits[0]});
    ads->_adNativePanel = {adObject->AddChild(BuildNativeView())->GetComponent<ZELK::AdNativeObject>()};
    StartAds();
    Frames(2);
    for (bool off : facade->offAdPositions())
        EXPECT_TRUE(off);
    EXPECT_EQ(mediation->loadCount(Format::AppOpen, kOpenUnits[0]), 1);
    EXPECT_EQ(mediation->loadCount(Format::Interstitial, kInterUnit), 0);
    EXPECT_EQ(mediation->loadCount(Format::Rewarded, kRewardUnit), 0);
    EXPECT_TRUE(mediation->banners().empty());

    // With the app open ad loaded, the None answer below comes from the switch and not from a
    // missing ad.
    mediation->Loaded(Format::AppOpen, kOpenUnits[0]);
    std::vector<std::string> answers;
    facade->ShowInterstitial([&](ZELK::InterVideoState) { answers.push_back("inter"); }, true);
    facade->ShowRewardVideo(
        [&](ZELK::RewardVideoState state) {
            if (state == ZELK::RewardVideoState::Watched) answers.push_back("reward watched");
        },
        true);
    facade->ShowAdOpen(0, true, [&](int, ZELK::OpenAdState state) {
        if (state == ZELK::OpenAdState::None) answers.push_back("open none");
    });
    // This callback is expected to stay uncalled: "native" is absent from the answers even a
    // second later.
    facade->ShowNativeAsync(0, [&](ZELK::AdNativeObject*) { answers.push_back("native"); });
    RunFor(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"inter", "reward watched", "open none"}));
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[0]), 0);
}

TEST_F(StartUpTest, TheMediationDebuggerOpensOnceTheSdkHasStarted) {
    ads->Init(nullptr);
    (void)ads->ShowAdDebugger();
    RunFor(1.2);
    EXPECT_EQ(mediation->debuggerCount(), 0);
    // The wait checks at 0, 0.5 and 1.0 s, which makes three lines within 1.2 s. The next check
    // falls at 1.5 s, inside the 0.6 s run below.
    EXPECT_EQ(log().Count("[Brasq3rdLib]==>Waiting Max SDK init done!<=="), 3u);
    mediation->CompleteInitialization();
    RunFor(0.6);
    EXPECT_EQ(mediation->debuggerCount(), 1);
}

class BannerTest : public AdsTest {};

TEST_F(BannerTest, ShowBannerWaitsUntilTheBannerHasBeenCreated) {
    ads->Init(nullptr);
    facade->ShowBanner();
    RunFor(3);
    EXPECT_FALSE(ads->isAdBanner());
    EXPECT_TRUE(mediation->banners().empty());

    mediation->CompleteInitialization();
    // The ShowBanner call made earlier is still waiting, so it goes through now without being
    // repeated.
    RunFor(0.6);
    EXPECT_TRUE(ads->isAdBanner());
    EXPECT_TRUE(mediation->banners().at(kBannerUnit).shown);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]==> show banner <=="));
}

TEST_F(BannerTest, AManualBannerSetUpWaitsForTheSdkInHalfSecondSteps) {
    ads->setInitBannerManually(true);
    ads->Init(nullptr);
    facade->InitializeBannerAdsAsync();
    RunFor(2.1);
    // Checks at 0, 0.5, 1.0, 1.5 and 2.0 s give five lines in 2.1 s.
    EXPECT_EQ(log().Count("[Brasq3rdLib]==>Waiting Max SDK init done!<=="), 5u);

    mediation->CompleteInitialization();
    // One frame does not reach the check due at 2.5 s, so the banner must still be absent although
    // the SDK has started.
    Frames(1);
    EXPECT_TRUE(mediation->banners().empty());
    RunFor(0.6);
    EXPECT_EQ(mediation->banners().count(kBannerUnit), 1u);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]==> Init banner <=="));

    // A repeated request keeps the banner that is there.
    facade->InitializeBannerAdsAsync();
    Frames(2);
    // A second subscription would handle every load event twice.
    EXPECT_EQ(mediation->banner.loaded.subscriberCount(), 1u);
}

TEST_F(BannerTest, ABlankBannerUnitMakesNoBannerButShowBannerStillEndsAllowed) {
    // White space alone counts as no unit, just as an empty text would.
    ads->setBannerAdUnitID(" \t ");
    StartAds();
    facade->ShowBanner();
    // ShowBanner gives up waiting for a banner after about 240 s: at 239 s it is still waiting,
    // and at 240.5 s the flag is set although no banner exists.
    RunFor(239, 10);
    EXPECT_FALSE(ads->isAdBanner());
    RunFor(1.5, 10);
    EXPECT_TRUE(ads->isAdBanner());
    EXPECT_TRUE(mediation->banners().empty());
    EXPECT_EQ(CountStat("ad_banner_load"), 0);
    for (const auto& call : mediation->calls())
        EXPECT_EQ(call.find("Banner"), std::string::npos) << call;
}

TEST_F(BannerTest, ARefreshAfterDestroyBannerIsNotShownUntilTheNextShowBanner) {
    StartAds();
    facade->ShowBanner();
    Frames(1);
    mediation->Loaded(Format::Banner, kBannerUnit, HouseAd(kBannerUnit, "BANNER"));
    Frames(1);
    EXPECT_TRUE(mediation->banners().at(kBannerUnit).shown);
    EXPECT_TRUE(mediation->banners().at(kBannerUnit).autoRefresh);
    EXPECT_EQ(CountStat("ad_banner_load_done"), 1);

    facade->DestroyBanner();
    // The banner is hidden but its record stays, otherwise `at` would throw here.
    EXPECT_FALSE(mediation->banners().at(kBannerUnit).shown);
    // Taken after the hiding, so any show call caused by the refresh below would raise the count.
    const int shows = mediation->showCount(Format::Banner, kBannerUnit);
    mediation->Loaded(Format::Banner, kBannerUnit, HouseAd(kBannerUnit, "BANNER"));
    Frames(2);
    EXPECT_FALSE(mediation->banners().at(kBannerUnit).shown);
    EXPECT_EQ(mediation->showCount(Format::Banner, kBannerUnit), shows);

    facade->ShowBanner();
    // No frame is needed, since the banner already exists.
    EXPECT_TRUE(mediation->banners().at(kBannerUnit).shown);
}

TEST_F(BannerTest, RetriesWaitTwoToSixtyFourSecondsAndAreNeverReset) {
    StartAds();
    const auto reloads = [&] { return mediation->loadCount(Format::Banner, kBannerUnit); };
    std::vector<double> delays;
    for (int failure = 0; failure < 7; ++failure) {
        // A success before the seventh failure does not shorten its wait: it is 64 s again, where
        // a reset counter would give 2 s.
        if (failure == 6) mediation->Loaded(Format::Banner, kBannerUnit);
        const int before = reloads();
        mediation->LoadFailed(Format::Banner, kBannerUnit, platform::AdErrorCode::NoFill);
        delays.push_back(SecondsUntil([&] { return reloads() > before; }));
        // A successful load turns auto refresh on; after a failure it is off while the timed
        // retries request the ad.
        EXPECT_FALSE(mediation->banners().at(kBannerUnit).autoRefresh);
    }
    // The wait doubles with each failure, from 2 s to 64 s at the sixth, and then stays there.
    const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(delays[i], expected[i], 0.1) << "failure " << i;
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error,
                              "[Brasq3rdLib]==>Banner ad failed to load with error code: NoFill <=="));
    EXPECT_EQ(CountStat("ad_banner_load_fail"), 7);
}

}  // namespace
}  // namespace gunsim::test
