// The local house-ad network end to end with the real ad layer: loading after the latency,
// full-screen ads as overlays closed by a tap, the rewarded countdown, no-fill retries, the
// banner, native ads and the app coming back to the foreground.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/app/ApplicationServices.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "platform/admediation/LocalAdMediationService.h"
#include "platform/admediation/LocalAdOverlay.h"
#include "platform/nativeads/LocalNativeAdService.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/NativeViewBuilder.h"

namespace gunsim::test {
namespace {

using platform::LocalAdFormat;
using platform::LocalAdNetworkConfig;
using platform::LocalAdOverlay;
using ZELK::InterVideoState;
using ZELK::RewardVideoState;

// Here the ad layer runs against the local network in place of the hand-driven mediation.
// StartLocal builds one LocalAdNetwork, shares it between the mediation and the native service and
// provides both before Init. An ad is ready only after the latency set in TestNetwork, so a test
// lets that time pass before it expects one. Taps go through the input system to overlays, banner
// and native views, and LinkRecorder keeps the links they open. The last two tests leave the ad
// layer out and read the configuration file alone.
constexpr const char* kHouseLink = "https://example.test/house";

// The device as the tests want it: links are recorded, never opened.
class LinkRecorder : public engine::ApplicationServices {
  public:
    void OpenURL(const std::string& url) override { opened.push_back(url); }
    // Online by default, so loads do not fail with NoNetwork; the offline test overrides this on
    // Application.
    engine::NetworkReachability internetReachability() override {
        return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    std::string platform() const override { return "Test"; }

    std::vector<std::string> opened;
};

LocalAdNetworkConfig TestNetwork() {
    LocalAdNetworkConfig config;
    config.network = "LocalHouseAds";
    // Maps each unit to the name of its format. Asking for a unit outside this list fails with
    // InvalidAdUnitId.
    config.units = {{kBannerUnit, "banner"},     {kInterUnit, "interstitial"}, {kRewardUnit, "rewarded"},
                    {kOpenUnits[0], "app_open"}, {kOpenUnits[1], "app_open"},  {kNativeUnits[0], "native"}};
    const auto format = [](double latencyMs, double revenue) {
        LocalAdFormat f;
        // Milliseconds, while the close and reward times are in seconds. A latency of 1000 is why
        // tests wait 1.1 s for an interstitial.
        f.load_latency_ms = latencyMs;
        f.revenue_per_impression = revenue;
        platform::LocalAdCreative creative;
        creative.picture = "Textures/Ads/house_interstitial_1";
        creative.link = kHouseLink;
        f.creatives = {creative};
        return f;
    };
    config.formats.banner = format(600, 0.0005);
    config.formats.interstitial = format(1000, 0.004);
    // The close control stays hidden for this long, and the countdown starts at "3".
    config.formats.interstitial.close_after_seconds = 3;
    config.formats.rewarded = format(1500, 0.012);
    config.formats.rewarded.reward_after_seconds = 5;
    config.formats.app_open = format(800, 0.003);
    config.formats.app_open.close_after_seconds = 2;
    config.formats.native = format(900, 0);
    platform::LocalAdCreative native;
    native.headline = "Reef Match";
    native.body = "Match tiles";
    native.call_to_action = "Install";
    native.advertiser = "Example Games";
    native.link = kHouseLink;
    // Replaces the picture creative that `format` put in with one made of texts, which the native
    // view shows in its parts.
    config.formats.native.creatives = {native};
    return config;
}

class LocalNetworkTest : public AdsTest {
  protected:
    // Settings on `ads` and changes to the configuration must be made before this call, because
    // start-up already requests the first loads.
    void StartLocal(LocalAdNetworkConfig config = TestNetwork()) {
        network = std::make_shared<platform::LocalAdNetwork>(std::move(config), 7);
        localMediation = std::make_shared<platform::LocalAdMediationService>(network);
        localNative = std::make_shared<platform::LocalNativeAdService>(network);
        // Both services have to be in place before Init, so that the start-up runs on them.
        platform::Services::Provide<platform::AdMediationService>(localMediation);
        platform::Services::Provide<platform::NativeAdService>(localNative);
        ads->Init(nullptr);
        // The frames let the SDK finish starting; tests rely on it being initialized when this
        // returns.
        Frames(2);
    }

    void SetUp() override {
        // The base fixture is set up first and torn down last, so the recording device is in use
        // only while the fixture stands.
        AdsTest::SetUp();
        engine::Application::SetServices(device);
    }
    void TearDown() override {
        engine::Application::Reset();
        AdsTest::TearDown();
    }

    // Gives null when no overlay is open, which tests use to check that an ad has gone.
    static LocalAdOverlay* Overlay() { return engine::FindObjectOfType<LocalAdOverlay>(); }

    // A press and release at the centre of the element, as a finger would do it.
    void Tap(const engine::Transform& element) {
        // Takes the element's area on screen and aims at its middle: x 100 with width 40 gives
        // 120.
        const engine::Rect rect = engine::Layout::ScreenRect(element);
        TapAt({rect.x + rect.width / 2, rect.y + rect.height / 2});
    }
    void TapAt(engine::Vector2 point) {
        engine::Input::system().PointerDown(point.x, point.y);
        // A frame passes between press and release, so the press is seen before it ends. The two
        // frames afterwards let the tap take effect.
        Frames(1);
        engine::Input::system().PointerUp();
        Frames(2);
    }

    // Made anew for each test, so `opened` starts empty.
    std::shared_ptr<LinkRecorder> device = std::make_shared<LinkRecorder>();
    std::shared_ptr<platform::LocalAdNetwork> network;
    std::shared_ptr<platform::LocalAdMediationService> localMediation;
    std::shared_ptr<platform::LocalNativeAdService> localNative;
};

TEST_F(LocalNetworkTest, AnInterstitialShowsAsAnOverlayIsClosedByItsCloseControlAndReloads) {
    StartLocal();
    EXPECT_TRUE(localMediation->IsInitialized());
    // The load has been requested but its 1 s has not passed yet.
    EXPECT_FALSE(facade->InterstitialIsLoaded());
    RunFor(1.1);
    ASSERT_TRUE(facade->InterstitialIsLoaded());

    std::vector<InterVideoState> told;
    facade->ShowInterstitial([&](InterVideoState state) { told.push_back(state); }, false);
    Frames(1);
    LocalAdOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    // The overlay has a canvas with a sorting order of its own, which decides how it is layered
    // over other canvases.
    EXPECT_EQ(overlay->GetComponent<engine::Canvas>()->sortingOrder, LocalAdOverlay::SortingOrder);
    EXPECT_EQ(told, std::vector{InterVideoState::Open});
    EXPECT_FALSE(overlay->closeControl()->gameObject()->activeSelf());
    EXPECT_EQ(overlay->countdown()->text, "3");

    // Before the close control appears a tap there lands on the ad: a click, and the ad stays.
    const engine::Rect closeArea = engine::Layout::ScreenRect(*overlay->closeControl()->transform());
    TapAt({closeArea.x + closeArea.width / 2, closeArea.y + closeArea.height / 2});
    EXPECT_EQ(told, (std::vector{InterVideoState::Open, InterVideoState::Click}));
    EXPECT_EQ(CountStat("ad_inter_click"), 1);
    // The full 3 s of the countdown, after which the close control becomes active.
    RunFor(3);
    ASSERT_TRUE(overlay->closeControl()->gameObject()->activeSelf());
    Tap(*overlay->closeControl()->transform());

    EXPECT_EQ(told, (std::vector{InterVideoState::Open, InterVideoState::Click, InterVideoState::Closed}));
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(ads->isShowingAD);
    // Closing uses up the ad. The next one has been requested but needs its 1 s again, hence the
    // wait below.
    EXPECT_FALSE(facade->InterstitialIsLoaded());
    RunFor(1.1);
    EXPECT_TRUE(facade->InterstitialIsLoaded());

    const auto events = analytics->events();
    // Searched by name, since analytics also holds the load, show and click stats of this test.
    const auto paid = std::find_if(events.begin(), events.end(), [](const auto& event) {
        return event.name == "paid_ad_impression_value";
    });
    ASSERT_NE(paid, events.end());
    // Index 1 is ad_source and index 4 the revenue as text, in the parameter order checked in the
    // facade tests.
    EXPECT_EQ(paid->parameters[1].value, "LocalHouseAds");
    EXPECT_EQ(paid->parameters[4].value, "0.004");
    EXPECT_EQ(CountStat("ad_inter_show"), 1);
}

TEST_F(LocalNetworkTest, ARewardedAdGrantsItsRewardOnlyAfterItsCountdown) {
    StartLocal();
    // Just over the 1500 ms that a rewarded load takes.
    RunFor(1.6);
    std::vector<RewardVideoState> told;
    facade->ShowRewardVideo([&](RewardVideoState state) { told.push_back(state); }, true);
    // Stops shortly before the 5 s are over. About 0.2 s remain, and the countdown rounds up to
    // "1" instead of showing 0.
    RunFor(4.8);
    EXPECT_EQ(told, std::vector{RewardVideoState::Open});
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(Overlay()->closeControl()->gameObject()->activeSelf());
    EXPECT_EQ(Overlay()->countdown()->text, "1");

    // Brings the total to 5.1 s. Watched is reported at the end of the countdown, before the
    // player closes the ad.
    RunFor(0.3);
    EXPECT_EQ(told, (std::vector{RewardVideoState::Open, RewardVideoState::Watched}));
    Tap(*Overlay()->closeControl()->transform());
    EXPECT_EQ(told,
              (std::vector{RewardVideoState::Open, RewardVideoState::Watched, RewardVideoState::Closed}));
    // The showing as a whole is paid once, not once for each state it passes through.
    EXPECT_EQ(attribution->adRevenues().size(), 1u);
}

TEST_F(LocalNetworkTest, ANetworkThatNeverFillsGivesTheRetryDelays) {
    auto config = TestNetwork();
    config.formats.interstitial.fill_rate = 0;
    // Without latency each failure comes at once, so the gap between two load requests is the
    // retry delay alone.
    config.formats.interstitial.load_latency_ms = 0;
    StartLocal(config);
    std::vector<double> gaps;
    for (int i = 0; i < 3; ++i) {
        // The request count is read at the start of each gap; the first one includes the load made
        // during start-up.
        const int loads = CountStat("ad_inter_load");
        gaps.push_back(SecondsUntil([&] { return CountStat("ad_inter_load") > loads; }));
    }
    EXPECT_NEAR(gaps[0], 2, 0.1);
    EXPECT_NEAR(gaps[1], 4, 0.1);
    EXPECT_NEAR(gaps[2], 8, 0.1);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error,
                              "[Brasq3rdLib]==> Interstitial failed to load with error code: NoFill <=="));
    EXPECT_FALSE(facade->InterstitialIsLoaded());
}

TEST_F(LocalNetworkTest, FillCanBeSwitchedOffAndBackToTheConfiguredRates) {
    StartLocal();
    // Set after the start-up but before the 1 s load has had time to finish, and that load still
    // fails.
    network->SetFillOverride(false);
    RunFor(1.1);
    EXPECT_FALSE(facade->InterstitialIsLoaded());
    EXPECT_EQ(CountStat("ad_inter_load_fail"), 1);
    // An empty override means the configured rates apply again, which is different from forcing
    // fill on.
    network->SetFillOverride(std::nullopt);
    RunFor(3.1);  // the retry after 2 s, then the load's 1 s
    EXPECT_TRUE(facade->InterstitialIsLoaded());
}

TEST_F(LocalNetworkTest, OfflineNothingFillsEvenWithFillSwitchedOn) {
    // Placed before StartLocal so that the very first loads already meet a device without a
    // network.
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    StartLocal();
    // Forcing fill does not outrank missing reachability, and the error names the network instead
    // of reporting NoFill.
    network->SetFillOverride(true);
    RunFor(1.1);
    EXPECT_FALSE(facade->InterstitialIsLoaded());
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error,
                              "[Brasq3rdLib]==> Interstitial failed to load with error code: NoNetwork <=="));
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    RunFor(3.1);  // the retry after 2 s, then the load's 1 s
    EXPECT_TRUE(facade->InterstitialIsLoaded());
    // The override is set on Application and not on an object of this test, so it is lifted
    // explicitly.
    engine::Application::SetReachabilityOverride(std::nullopt);
}

TEST_F(LocalNetworkTest, AnAdThatFailsToDisplayAnswersNoneAndIsLoadedAgain) {
    auto config = TestNetwork();
    // A rate of 1 makes each display fail while loading still works, so the test gets past the
    // load and fails at the showing.
    config.formats.interstitial.display_failure_rate = 1;
    StartLocal(config);
    RunFor(1.1);
    std::vector<InterVideoState> told;
    facade->ShowInterstitial([&](InterVideoState state) { told.push_back(state); }, false);
    Frames(1);
    EXPECT_EQ(told, std::vector{InterVideoState::None});
    // A failed display must not leave an overlay that the player would have to close.
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(ads->isShowingAD);
    EXPECT_TRUE(log().HasLine(
        engine::LogLevel::Error,
        "[Brasq3rdLib]==> Interstitial failed to display with error code: AdDisplayFailed <=="));
    // The reload is requested by the failure itself, so only the load's 1 s has to pass and no
    // retry delay.
    RunFor(1.1);
    EXPECT_TRUE(facade->InterstitialIsLoaded());
}

TEST_F(LocalNetworkTest, AUnitTheNetworkDoesNotKnowFailsToLoad) {
    // Must come before StartLocal, as start-up requests the rewarded unit.
    ads->setRewardedAdUnitID("not-a-unit");
    StartLocal();
    // A few frames are enough: an unknown unit is refused without waiting for the 1.5 s rewarded
    // latency.
    Frames(2);
    EXPECT_TRUE(
        log().HasLine(engine::LogLevel::Error,
                      "[Brasq3rdLib]==> Rewarded ad failed to load with error code: InvalidAdUnitId <=="));
}

TEST_F(LocalNetworkTest, TheBannerShowsAtItsPositionOnceLoadedAndPaysOnce) {
    StartLocal();
    facade->ShowBanner();
    RunFor(0.7);
    engine::Image* banner = localMediation->bannerView(kBannerUnit);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->gameObject()->activeInHierarchy());
    // Two things are checked: the object is active in its hierarchy, and the image on it is
    // switched on.
    EXPECT_TRUE(banner->enabled());
    const engine::Rect area = engine::Layout::ScreenRect(*banner->transform());
    // Screen y grows downwards, so a banner at the bottom has its lower edge at the screen height.
    // One pixel of tolerance allows for rounding.
    EXPECT_NEAR(area.yMax(), static_cast<float>(engine::Screen::height()), 1);
    EXPECT_NEAR(area.x + area.width / 2, engine::Screen::width() / 2.f, 1);

    facade->DestroyBanner();
    // DestroyBanner hides the view but does not delete it, so the pointer fetched above can still
    // be used.
    EXPECT_FALSE(banner->gameObject()->activeInHierarchy());
    EXPECT_EQ(attribution->adRevenues().size(), 1u);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]==> Banner ad revenue paid <=="));
}

TEST_F(LocalNetworkTest, ANativeAdFillsItsViewAndATapOnAPartIsAClickThatOpensItsLinkOnce) {
    auto view = BuildNativeView();
    // The view serves as the template for native ads and stays hidden until an ad is shown.
    view->SetActive(false);
    // Clear of the image container, which lies over the middle of the view.
    view->GetComponent<ZELK::AdNativeObject>()->headLine->rectTransform()->anchoredPosition = {0, -135};
    ads->adNativeObject = view->GetComponent<ZELK::AdNativeObject>();
    ads->setNativeAdID({kNativeUnits[0]});
    StartLocal();
    facade->LoadNativeADsAsync({0});
    // Covers the 900 ms that a native load takes.
    RunFor(1);
    ASSERT_TRUE(facade->NativeAdLoaded(0));

    auto* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::RectTransform>();
    screen->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    ZELK::AdNativeObject* shown = nullptr;
    facade->ShowNativeAsync(0, [&](ZELK::AdNativeObject* native) {
        // The caller decides where the view goes. It needs to be under a canvas here, so that its
        // parts have a place on screen that can be tapped.
        native->transform()->SetParent(screen->transform());
        shown = native;
    });
    // The callback has run by the time ShowNativeAsync returns, because the ad was already loaded.
    ASSERT_NE(shown, nullptr);
    Frames(2);
    EXPECT_EQ(shown->headLine->text, "Reef Match");
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]===> Handle ad native impression! "));

    // The tap aims at the collider of the headline, since the colliders are what make the parts of
    // a native view clickable.
    const engine::Rect headline = shown->headLine->GetComponent<engine::BoxCollider2D>()->screenRect();
    TapAt({headline.x + headline.width / 2, headline.y + headline.height / 2});
    EXPECT_EQ(CountStat("ad_native_click"), 1);
    // Every tap is a click; the link opens once for the ad shown.
    TapAt({headline.x + headline.width / 2, headline.y + headline.height / 2});
    EXPECT_EQ(CountStat("ad_native_click"), 2);
    EXPECT_EQ(device->opened, std::vector<std::string>{kHouseLink});
}

TEST_F(LocalNetworkTest, EachAdShownOpensItsLinkOnceHoweverOftenItIsTapped) {
    StartLocal();
    facade->ShowBanner();
    // Long enough for the banner (600 ms) and also for the interstitial (1000 ms) that the loop
    // needs.
    RunFor(1.1);
    const engine::Transform& banner = *localMediation->bannerView(kBannerUnit)->transform();
    Tap(banner);
    Tap(banner);
    // Two taps on the same banner open one link.
    EXPECT_EQ(device->opened, std::vector<std::string>{kHouseLink});
    facade->DestroyBanner();

    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        ASSERT_TRUE(facade->InterstitialIsLoaded());
        facade->ShowInterstitial([](InterVideoState) {}, false);
        Frames(1);
        ASSERT_NE(Overlay(), nullptr);
        // These taps come before the close control appears, so each of them lands on the ad.
        for (int tap = 0; tap < 3; ++tap)
            Tap(*Overlay()->transform());
        // One link from the banner and one for each interstitial so far: 2 after the first round,
        // 3 after the second.
        EXPECT_EQ(device->opened.size(), 1u + shown);
        RunFor(3);
        Tap(*Overlay()->closeControl()->transform());
        // Lets the next interstitial load, or the check at the top of the next round would stop
        // the test.
        RunFor(1.1);
    }
    // Two rounds of three taps. The taps on the close control are not counted as clicks.
    EXPECT_EQ(CountStat("ad_inter_click"), 6);  // every tap is still a click
}

TEST_F(LocalNetworkTest, ComingBackToTheForegroundShowsTheResumeAd) {
    StartLocal();
    // The resume ad uses unit 1, which start-up does not load, so it is requested here and given
    // its 800 ms.
    ads->LoadAdOpen(1);
    RunFor(0.9);
    ASSERT_TRUE(facade->AdsOpenIsLoaded(1));
    localNative->ReportAppState(platform::AppState::Background);
    // Going to the background shows nothing; the ad waits for the return.
    EXPECT_EQ(Overlay(), nullptr);
    localNative->ReportAppState(platform::AppState::Foreground);
    Frames(1);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(ads->isShowingAD);
    EXPECT_EQ(CountStat("ad_open_show_resume"), 1);
}

TEST_F(LocalNetworkTest, TheDebuggerListsTheUnitsUntilItIsClosed) {
    StartLocal();
    // Gives the interstitial time to load, so that the list can call it ready.
    RunFor(1.1);
    (void)ads->ShowAdDebugger();
    engine::GameObject* debugger = engine::GameObject::Find("LocalAdDebugger");
    ASSERT_NE(debugger, nullptr);
    const std::string listed = debugger->GetComponentInChildren<engine::Text>()->text;
    EXPECT_NE(listed.find("interstitial  " + kInterUnit), std::string::npos);
    // The unit's line ends with its state, separated by two spaces.
    EXPECT_NE(listed.find(kInterUnit + "  ready"), std::string::npos);
    Tap(*debugger->FindChild("Panel/Close")->transform());
    // Closing removes the debugger object altogether, so a search by name finds nothing.
    EXPECT_EQ(engine::GameObject::Find("LocalAdDebugger"), nullptr);
}

TEST(LocalAdNetworkConfigTest, TheShippedConfigurationNamesItsUnitsAndFormats) {
    engine::Engine engine;
    // The roots are shared between tests, so they are put back to their defaults before the
    // shipped file is read.
    engine::Resources::ResetRoots();
    const auto config = LocalAdNetworkConfig::Load();
    EXPECT_EQ(config.network, "LocalHouseAds");
    EXPECT_EQ(config.units.at("local-inter-1"), "interstitial");
    EXPECT_EQ(config.formats.rewarded.reward_after_seconds, 5);
    EXPECT_FALSE(config.formats.native.creatives.empty());
    // Loading from a path that does not exist throws instead of returning an empty configuration.
    EXPECT_THROW(LocalAdNetworkConfig::Load(std::filesystem::path("/nonexistent/ads.json")),
                 std::runtime_error);
}

// A shipped configuration that is missing or does not read says which, and why it does not read.
TEST(LocalAdNetworkConfigTest, AMissingOrMalformedShippedConfigurationSaysWhich) {
    engine::Engine engine;
    TempDir dir;
    // The directory is still empty, so the shipped name cannot be found under the only root.
    engine::Resources::SetRoots({dir.path()});
    const auto failure = [] {
        try {
            LocalAdNetworkConfig::Load();
        } catch (const std::runtime_error& error) {
            // The text is copied, because the one from `what` ends with the exception.
            return std::string(error.what());
        }
        // Returned when nothing is thrown; it contains neither expected text, so the checks fail
        // and print it.
        return std::string("no error");
    };
    EXPECT_NE(failure().find("\"ads/local_ad_network\" is missing"), std::string::npos) << failure();
    std::filesystem::create_directories(dir.path() / "ads");
    // The JSON breaks off after the colon. The temporary stream closes at the end of the
    // statement, so the text is on disk before the next load.
    std::ofstream(dir.path() / "ads/local_ad_network.json") << "{\"network\": ";
    engine::Resources::SetRoots({dir.path()});
    const std::string malformed = failure();
    EXPECT_NE(malformed.find("is malformed: "), std::string::npos) << malformed;
    // The searched text is 14 characters long, so a longer message means that a reason follows it.
    EXPECT_GT(malformed.size(), malformed.find("is malformed: ") + 14) << malformed;
    // The temporary directory goes away with this test, and later tests must not look for
    // resources there.
    engine::Resources::ResetRoots();
}

}  // namespace
}  // namespace gunsim::test
