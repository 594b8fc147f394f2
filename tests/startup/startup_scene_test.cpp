// The start-up scene as the app builds it, with the platform's SDKs and services replaced by
// fakes: the kit starts its libraries in order with the shipped settings, loading ends in
// time, and what a person sees and taps is there and wired.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/startup/RatingPopUp.h"
#include "content/startup/StartupScene.h"
#include "content/ui/Widgets.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "foundation/Debug.h"
#include "gameplay/SoundManager.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/AdNativeObject.h"
#include "kit/localisation/LanguageManager.h"
#include "kit/root/NotiManager.h"
#include "kit/root/ZELK3rdLib.h"
#include "platform/Services.h"
#include "platform/admediation/FakeAdMediationService.h"
#include "platform/analytics/FakeAnalyticsService.h"
#include "platform/attribution/FakeAttributionService.h"
#include "platform/nativeads/FakeNativeAdService.h"
#include "platform/remote/FakeRemoteConfigService.h"
#include "platform/review/FakeReviewService.h"
#include "platform/social/FakeSocialService.h"
#include "tests/harness/Harness.h"

namespace gunsim::test {
namespace {

using Format = platform::FakeAdMediationService::Format;

// Fixture that loads the start-up scene on fakes. The kit starts up by itself once frames run, and
// then waits for its services; a test plays their part by calling StartRemote and StartAdSdks when
// it wants them to answer. GoogleTest makes a new fixture for each test, so the fakes' counters
// start afresh.
class StartupSceneTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The network state is fixed, so the tests do not depend on the connection of the machine
        // they run on.
        engine::Application::SetReachabilityOverride(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::Services::Provide<platform::AdMediationService>(mediation);
        platform::Services::Provide<platform::NativeAdService>(nativeSdk);
        platform::Services::Provide<platform::RemoteConfigService>(remote);
        platform::Services::Provide<platform::AnalyticsService>(analytics);
        // No test here looks into the attribution, social and review services, so no handle to
        // their fakes is kept.
        platform::Services::Provide<platform::AttributionService>(
            std::make_shared<platform::FakeAttributionService>());
        platform::Services::Provide<platform::SocialService>(std::make_shared<platform::FakeSocialService>());
        platform::Services::Provide<platform::ReviewService>(std::make_shared<platform::FakeReviewService>());

        // The scene builder takes a callback for what goes on its canvas besides its own content.
        // Here that is a bare language pop-up with its manager, enough for the first-run test to
        // find the native ad inside it.
        engine::SceneManager::RegisterScene(0, "Startup", [](engine::Scene& scene) {
            content::BuildStartupScene(scene, [](engine::GameObject& canvas) {
                content::MakeElement(&canvas, "languagePopUp", content::Stretch())
                    ->AddComponent<ZELK::LanguageManager>();
            });
        });
        // The game scene's part that the start-up screens use: the button sound.
        engine::SceneManager::RegisterScene(1, "Game", [](engine::Scene& scene) {
            auto sound = engine::GameObject::CreateDetached("SoundManager");
            sound->AddComponent<engine::AudioSource>();
            sound->AddComponent<game::SoundManager>();
            scene.AddRootGameObject(std::move(sound));
        });
        // Loading comes last, because the scene's objects look for the services and the scene
        // registrations made above.
        engine::SceneManager::LoadScene(0);
    }

    void TearDown() override {
        // The override is static and would carry over into later tests.
        engine::Application::SetReachabilityOverride(std::nullopt);
        EngineTest::TearDown();
    }

    // The remote configuration starts with these values.
    void StartRemote(platform::ConfigValues values = {}) {
        // The calls follow the order in which the service goes through its stages: dependency
        // check, fetch, activation. The values must be in place before the fetch completes. Two
        // frames then let the kit take up the result. Without an argument the fetch succeeds with
        // no values.
        remote->CompleteDependencyCheck(platform::DependencyStatus::Available);
        remote->SetFetchedValues(std::move(values));
        remote->CompleteFetch(platform::TaskOutcome::Completed,
                              platform::ConfigInfo{platform::LastFetchStatus::Success});
        remote->CompleteActivate();
        Frames(2);
    }
    // Both ad SDKs report that they started.
    void StartAdSdks() {
        mediation->CompleteInitialization();
        nativeSdk->CompleteInitialization();
        RunFor(0.2);
    }

    // The function returns a value, so it cannot use a fatal assertion. A missing object is
    // recorded as a failure and null is returned, which is why Tap checks the pointer again before
    // using it.
    static engine::GameObject* Named(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A person's tap on the centre of the named pop-up control, as the screen shows it; the
    // touch input must see it as a control's tap, not a shot.
    void Tap(const std::string& name) {
        engine::GameObject* control = Named(name);
        ASSERT_NE(control, nullptr);
        const engine::Vector2 centre = engine::Layout::ScreenRect(*control->transform()).Centre();
        // The ray goes through the same point as the tap. Whatever lies on top there is checked
        // for the tag, so a cover over the control that is no part of the UI is reported here.
        const auto hits = engine::EventSystem::current()->RaycastAll(centre);
        ASSERT_FALSE(hits.empty()) << name;
        EXPECT_TRUE(hits.front().gameObject->CompareTag("UI")) << name;
        // Press and release fall into different frames, so that each is seen by the input
        // handling.
        engine::Input::system().PointerDown(centre.x, centre.y);
        Frames(1);
        engine::Input::system().PointerUp();
        Frames(1);
    }
    // Steps time until `happened` answers true; the seconds that took, or -1.
    double SecondsUntil(const std::function<bool()>& happened, double limit) {
        constexpr double step = 1.0 / 60;
        // The condition is tested before the clock moves, so something already true gives 0. The
        // result is exact to one step of 1/60 s. On a timeout the -1 also fails the lower bounds
        // that the callers set on the duration.
        for (double elapsed = 0; elapsed <= limit; elapsed += step) {
            if (happened()) return elapsed;
            engine().Step(step);
        }
        return -1;
    }
    static bool LoadingShown() { return engine::GameObject::Find("_loadingPopUp") != nullptr; }

    // Each fake is held by its own type here and handed to the services as the interface, so the
    // test and the kit work on the same object.
    std::shared_ptr<platform::FakeAdMediationService> mediation =
        std::make_shared<platform::FakeAdMediationService>();
    std::shared_ptr<platform::FakeNativeAdService> nativeSdk =
        std::make_shared<platform::FakeNativeAdService>();
    std::shared_ptr<platform::FakeRemoteConfigService> remote =
        std::make_shared<platform::FakeRemoteConfigService>();
    std::shared_ptr<platform::FakeAnalyticsService> analytics =
        std::make_shared<platform::FakeAnalyticsService>();
};

TEST_F(StartupSceneTest, KitStartsTheRemoteConfigurationThenTheAdsWithTheShippedSettings) {
    Frames(1);
    const auto lines = log().entries();
    // Gives the index of the first log line that contains the text, or -1. It searches a copy of
    // the log taken after the first frame, so later lines do not affect the order check.
    const auto at = [&](const std::string& part) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].message.find(part) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    };
    const int remoteStart = at("Firebase start Init!");
    // This has to hold before the comparison below means anything: with both lines missing, the
    // two indexes would be equal at -1.
    ASSERT_GE(remoteStart, 0);
    EXPECT_GT(at("Ad start Init!"), remoteStart);
    EXPECT_EQ(mediation->initializeCount(), 1);
    EXPECT_EQ(nativeSdk->initializeCount(), 1);
    EXPECT_EQ(mediation->sdkKey(), "local-mediation");
    // Both ad SDKs have been told to start by now, but the kit does not call itself done before
    // the remote configuration has answered. It does not wait for the ad SDKs to report back: the
    // line appears before StartAdSdks is called.
    EXPECT_FALSE(log().Find("Init done all!"));
    StartRemote();
    EXPECT_EQ(log().Count("Init done all!"), 1u);

    StartAdSdks();
    // Loads are checked as at least one, which leaves room for the kit to ask again.
    EXPECT_GE(mediation->loadCount(Format::Interstitial, "local-inter-1"), 1);
    EXPECT_GE(mediation->loadCount(Format::Rewarded, "local-reward-1"), 1);
    EXPECT_GE(mediation->loadCount(Format::AppOpen, "local-open-1"), 1);
    // The banner waits for the start-up app-open ad.
    EXPECT_EQ(mediation->loadCount(Format::Banner, "local-banner-1"), 0);
    // First run: every native slot, the language pop-up's included.
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(nativeSdk->requestCount("local-native-" + std::to_string(slot)), 1) << slot;
    }
}

TEST_F(StartupSceneTest, WithoutAnyAdLoadingEndsAtThirtySeconds) {
    Frames(1);
    ASSERT_TRUE(LoadingShown());
    StartRemote();
    const engine::Text* percent = Named("_loadingText")->GetComponent<engine::Text>();
    EXPECT_EQ(Named("_versionText")->GetComponent<engine::Text>()->text,
              "Version <color=red>" + engine::Application::version() + "</color>");
    // Halfway through the 30 s the text reads 50 point something. Only the first three characters
    // are compared, as the decimals depend on how the frames fall.
    RunFor(15);
    EXPECT_EQ(percent->text.substr(0, 3), "50.");
    // With the 15 s already run, the bounds of 14 and 15.5 put the end of loading between about 29
    // and 30.5 s. A timeout gives -1 and fails the lower bound.
    const double more = SecondsUntil([] { return !LoadingShown(); }, 16);
    EXPECT_GT(more, 14);
    EXPECT_LT(more, 15.5);
    RunFor(1);
    int screenEvents = 0;
    for (const auto& event : analytics->events())
        screenEvents += event.name == "screen_view_data";
    // Loading and what follows it have each had time to report, and the number is exact, so a
    // screen reported twice fails as well.
    EXPECT_EQ(screenEvents, 2);
}

// From 0 % on, the bar's fill lies inside its track: it starts with no width at the track's
// inner left edge, where a fill inset by a margin of its own was drawn to the left of the track.
TEST_F(StartupSceneTest, TheLoadingBarFillStaysInsideItsTrack) {
    Frames(1);
    StartRemote();
    const engine::Rect track = engine::Layout::ScreenRect(*Named("_loading")->transform());
    // 0 % to 5 %, a step of 1 % (0.3 s of the 30 s pace) at a time.
    for (int step = 0; step <= 5; ++step, RunFor(0.3)) {
        const engine::Rect fill = engine::Layout::ScreenRect(*Named("fill")->transform());
        EXPECT_GE(fill.width, 0) << "step " << step;
        EXPECT_GE(fill.x, track.x) << "step " << step;
        EXPECT_LE(fill.x + fill.width, track.x + track.width) << "step " << step;
    }
}

TEST_F(StartupSceneTest, FirstRunWithAdsPlacesTheNativeAdInTheLanguagePopUpAndEndsLoadingEarly) {
    Frames(1);
    StartRemote();
    StartAdSdks();
    // The ads are all reported as loaded before the clock is watched, so the time measured below
    // is the kit's own waiting and not that of a late ad.
    mediation->Loaded(Format::AppOpen, "local-open-1");
    mediation->Loaded(Format::Interstitial, "local-inter-1");
    platform::NativeAdContent ad;
    ad.headline = "Sky Courier";
    ad.callToAction = "Install";
    // Slot 0 is the one meant for the language pop-up. The ad goes in through the loader the kit
    // made for it, as the SDK would deliver it.
    nativeSdk->LastLoader("local-native-0")->Deliver(std::make_shared<platform::FakeNativeAd>(ad));

    // The last condition is the polled app-open ad: 0.5 s to its first poll, then 1.5 s more.
    const double loading = SecondsUntil([] { return !LoadingShown(); }, 30);
    // 0.5 s and 1.5 s make 2 s, inside the bounds of 1.5 and 3 and far from the 30 s that loading
    // takes without ads.
    EXPECT_GT(loading, 1.5);
    EXPECT_LT(loading, 3);
    // The search starts at the language pop-up, so it also proves where the ad was placed.
    const auto* view = Named("languagePopUp")->GetComponentInChildren<ZELK::AdNativeObject>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->headLine->text, "Sky Courier");
    EXPECT_EQ(mediation->showCount(Format::AppOpen, "local-open-1"), 1);
}

TEST_F(StartupSceneTest, RatingPopUpLightsTheTappedStarsAndOffersNoThanksAfterItsDelay) {
    Frames(1);
    RunFor(31);  // loading over, so nothing covers the pop-up but the kit's own canvas
    ZELK::ZELK3rdLib::Instant()->ShowPopUpRate(true);
    Frames(1);
    ASSERT_TRUE(Named("_popupRate")->activeInHierarchy());
    // The button is absent at first and is tapped only after its delay has run.
    EXPECT_EQ(engine::GameObject::Find("_noThankButton"), nullptr);

    Tap("star3");
    for (int star = 1; star <= 5; ++star) {
        // A star's first child is its lit picture. After a tap on the third star, 1 to 3 are lit
        // and 4 and 5 are dark.
        const auto& lit = Named("star" + std::to_string(star))->children().front();
        EXPECT_EQ(lit->activeSelf(), star <= 3) << star;
    }
    RunFor(content::kNoThanksDelay);
    Tap("_noThankButton");
    EXPECT_EQ(engine::GameObject::Find("_popupRate"), nullptr);

    // The first round ended without a rating. The second ends with the submit button, which closes
    // the pop-up too but also stores that the user has rated.
    ZELK::ZELK3rdLib::Instant()->ShowPopUpRate(true);
    Frames(1);
    Tap("submitRate");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RATE", 0), 1);
    EXPECT_EQ(engine::GameObject::Find("_popupRate"), nullptr);
}

TEST_F(StartupSceneTest, ForceUpdatePopUpClosesOnLaterAndTheNoInternetNoticeFollowsTheNetwork) {
    Frames(1);
    // An update that is not forced can be put off, so the pop-up shows and its "no" button just
    // closes it.
    StartRemote({{"FORCE_UPDATE", R"({"version": "0.0.1", "force": false})"}});
    RunFor(1);
    ASSERT_NE(engine::GameObject::Find("_popupForceUpdate"), nullptr);
    Tap("_forceUpdateNo");
    EXPECT_EQ(engine::GameObject::Find("_popupForceUpdate"), nullptr);

    EXPECT_EQ(engine::GameObject::Find("_noInternetDebug"), nullptr);
    // The network goes away while the app runs, and a single frame has to be enough for the notice
    // to appear.
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    Frames(1);
    EXPECT_NE(engine::GameObject::Find("_noInternetDebug"), nullptr);
}

TEST_F(StartupSceneTest, AForcedUpdateOfThisVersionStaysHiddenWithItsButtonsSetToQuit) {
    Frames(1);
    // The pop-up is reached from the kit's root, because GameObject::Find does not give hidden
    // objects while FindChild does.
    engine::GameObject* kitRoot = engine::GameObject::Find("ZELK3rdLib");
    ASSERT_NE(kitRoot, nullptr);
    // The pop-up's content is made when it first shows, and this pop-up never shows.
    EXPECT_EQ(kitRoot->FindChild("_popupForceUpdate/card/_forceUpdateNo"), nullptr);
    // The JSON is put together around the running version. For a version 1.2 it reads {"version":
    // "1.2", "force": true}, so the update asked for is the one already installed.
    StartRemote(
        {{"FORCE_UPDATE", R"({"version": ")" + engine::Application::version() + R"(", "force": true})"}});
    RunFor(1);
    EXPECT_EQ(engine::GameObject::Find("_popupForceUpdate"), nullptr);
    EXPECT_FALSE(log().Find("Error on set forceupdate popup").has_value());
    // The button exists now although the pop-up is still hidden: setting up its buttons has made
    // the content.
    engine::GameObject* no = kitRoot->FindChild("_popupForceUpdate/card/_forceUpdateNo");
    ASSERT_NE(no, nullptr);
    // A hidden button cannot be tapped, so its click event is raised directly.
    no->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(StartupSceneTest, NoAdNoticeRisesAndHidesItself) {
    Frames(1);
    StartRemote();
    StartAdSdks();
    // The ad SDKs have started, but the fake never reports an interstitial as loaded, so there is
    // none to show and the notice comes up instead.
    ZELK::AdManager::Instant()->ShowInterstitial([](ZELK::InterVideoState) {}, true);
    Frames(1);
    ASSERT_NE(engine::GameObject::Find("_popUpNoAd"), nullptr);
    // The notice goes away without a tap, within 3.5 s.
    RunFor(3.5);
    EXPECT_EQ(engine::GameObject::Find("_popUpNoAd"), nullptr);
}

TEST_F(StartupSceneTest, DebugPanelStaysHiddenUntilTheFourFingerGestureThenShowsTheLog) {
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("_notiDebug"), nullptr);
    auto& input = engine::Input::system();
    // Three fingers stay down near three corners of the screen, and the fourth then taps the
    // middle five times. The three are never lifted, as the taps have to come while they are held.
    input.FingerDown(0, 5, 950);
    input.FingerDown(1, 535, 950);
    input.FingerDown(2, 535, 10);
    Frames(1);
    for (int tap = 0; tap < 5; ++tap) {
        input.FingerDown(3, 270, 480);
        // A frame after each press and each release makes the five taps separate ones.
        Frames(1);
        input.FingerUp(3);
        Frames(1);
    }
    ASSERT_NE(engine::GameObject::Find("_notiDebug"), nullptr);
    // The line is logged with the panel already open, and no frame runs before the text is read.
    // The panel must therefore add new lines as they are logged, not only when it opens.
    game::Debug::Log("panel check");
    const engine::Text* log = Named("Context")->GetComponent<engine::Text>();
    EXPECT_NE(log->text.find("panel check"), std::string::npos);
}

}  // namespace
}  // namespace gunsim::test
