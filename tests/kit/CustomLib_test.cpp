// The app's start-up glue over the real kit: loading screen, language pop-up, ad layer on fake
// SDKs.
#include <gtest/gtest.h>

#include <optional>

#include "app/CustomLib.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ZELK/Observer.h"
#include "kit/loading/LoadingManager.h"
#include "kit/localisation/LanguageManager.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/NativeViewBuilder.h"

namespace gunsim::test {
namespace {

using ZELK::OpenAdState;

// The position in this list is the slot number used throughout the tests, so NativeUnits()[3]
// belongs to View(3).
std::vector<std::string> NativeUnits() {
    std::vector<std::string> units;
    for (int slot = 0; slot < 8; ++slot)
        units.push_back("native-slot-" + std::to_string(slot));
    return units;
}

// Puts the start-up glue on top of the fake ad SDKs. SetUp prepares the ad layer and registers the
// game scene but does not start the glue, so a test can set preferences, reachability or file
// readiness first and then call Launch.
class CustomLibTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Build index 1 is the game scene that the tests expect to appear beside the start-up
        // scene. A bare GameManager object is enough, since only the scene's presence is checked.
        engine::SceneManager::RegisterScene(1, "Game", [](engine::Scene& scene) {
            scene.AddRootGameObject(engine::GameObject::CreateDetached("GameManager"));
        });
        // The fixture owns this inactive template and gives the ad layer only its component, so it
        // has to stay alive while the ad layer may use it.
        _viewTemplate = BuildNativeView();
        _viewTemplate->SetActive(false);
        ads->adNativeObject = _viewTemplate->GetComponent<ZELK::AdNativeObject>();
        ads->setNativeAdID(NativeUnits());
        ads->setInitBannerManually(true);
        engine::GameObject::Create("Observer")->AddComponent<ZELK::Observer>();
        StartAds();
    }

    // The start-up scene's own objects, the language pop-up placed before the glue.
    void Launch() {
        auto* scene = engine::SceneManager::GetActiveScene();
        auto loadingRoot = engine::GameObject::CreateDetached("Loading");
        auto* manager = loadingRoot->AddComponent<ZELK::LoadingManager>();
        auto* screen = loadingRoot->AddChild(engine::GameObject::CreateDetached("LoadingPopUp"));
        auto* bar =
            screen->AddChild(engine::GameObject::CreateDetached("Bar"))->AddComponent<engine::Slider>();
        // The bar runs from 0 to 100 rather than 0 to 1.
        bar->maxValue = 100;
        manager->setLoadingPopUp(screen);
        manager->setLoading(bar);
        manager->setLoadingText(
            screen->AddChild(engine::GameObject::CreateDetached("Percent"))->AddComponent<engine::Text>());
        manager->setVersionText(
            screen->AddChild(engine::GameObject::CreateDetached("Version"))->AddComponent<engine::Text>());
        // The object is built detached and handed over complete, so the manager already has its
        // screen, bar and texts when it joins the scene. The raw pointers taken above stay valid,
        // because only ownership moves.
        scene->AddRootGameObject(std::move(loadingRoot));

        auto popUp = engine::GameObject::CreateDetached("LanguagePopUp");
        auto* rect = popUp->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the pop-up over its whole parent
        // area. The native ad's placement is later measured against this rectangle.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        popUp->AddComponent<ZELK::LanguageManager>();
        languagePopUp = scene->AddRootGameObject(std::move(popUp));

        auto glue = engine::GameObject::CreateDetached("CustomLib");
        glue->AddComponent<game::CustomLib>();
        scene->AddRootGameObject(std::move(glue));
    }

    // Steps 1/60 s frames until `happened`; the engine time then, or nothing.
    std::optional<double> TimeWhen(const std::function<bool()>& happened, double limit = 60) {
        // The limit is a point in engine time, not a duration, so a caller wanting a window passes
        // now() + 5. The condition is tested before stepping, so one that already holds returns
        // without advancing the clock, and a late result is at most one frame behind.
        while (now() < limit) {
            if (happened()) return now();
            engine().Step(1.0 / 60);
        }
        return std::nullopt;
    }
    double now() { return engine::NanosToSeconds(engine().clock().unscaled); }
    bool Logged(const char* part) { return log().Find(part).has_value(); }
    bool BannerRequested() { return mediation->banners().count(kBannerUnit) > 0; }
    ZELK::AdNativeObject* View(int slot) {
        return ads->_adNativePanel.at(static_cast<std::size_t>(slot)).get();
    }

    engine::GameObject* languagePopUp = nullptr;

  private:
    std::unique_ptr<engine::GameObject> _viewTemplate;
};

// The ads arrive one at a time, about a second apart, with the interstitial last. Loading must
// hold until that one is in, and the banner must hold until the app-open ad is really on screen.
TEST_F(CustomLibTest, FirstRunEndsAfterTheLastConditionThenShowsTheAppOpenAdAndTheBanner) {
    const double startedAt = now();
    Launch();
    Frames(1);
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(nativeSdk->requestCount(NativeUnits()[slot]), 1) << slot;

    RunFor(1);
    // The game scene loads in a later frame, next to the start-up scene.
    EXPECT_NE(engine::SceneManager::GetSceneByBuildIndex(1), nullptr);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    mediation->Loaded(Format::AppOpen, kOpenUnits[0]);
    RunFor(1);
    nativeSdk->LastLoader(NativeUnits()[0])
        ->Deliver(std::make_shared<platform::FakeNativeAd>(platform::NativeAdContent{}));
    RunFor(1);
    mediation->Loaded(Format::Interstitial, kInterUnit);

    const auto allDone = TimeWhen([&] { return Logged("All condition is done! stop loading!"); });
    ASSERT_TRUE(allDone);
    // One frame and three one-second runs pass before the interstitial arrives, so an end at or
    // before 3.0 s would mean that loading had not waited for it.
    EXPECT_GT(*allDone - startedAt, 3.0);
    const auto loadingDone = TimeWhen([&] { return Logged("[Brasq3rdLib]==>Loading Done!<=="); });
    ASSERT_TRUE(loadingDone);
    EXPECT_NEAR(*loadingDone - *allDone, 0.2, 0.05);

    // The show call has been made, but the fake SDK has not yet reported the ad as displayed. The
    // banner request depends on that report, which the test raises by hand below.
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[0]), 1);
    Frames(2);
    EXPECT_FALSE(BannerRequested());
    mediation->appOpen.displayed.Invoke(kOpenUnits[0], HouseAd(kOpenUnits[0], "APPOPEN"));
    Frames(2);
    EXPECT_TRUE(BannerRequested());
}

// Delivers only slot 0's ad, then checks that its view has moved under the language pop-up and is
// laid out there.
TEST_F(CustomLibTest, TheFirstRunNativeAdFillsTheBottomFortyPercentOfTheLanguagePopUpAtDepthTen) {
    Launch();
    Frames(1);
    nativeSdk->LastLoader(NativeUnits()[0])
        ->Deliver(std::make_shared<platform::FakeNativeAd>(platform::NativeAdContent{}));
    RunFor(1);

    ZELK::AdNativeObject* view = View(0);
    ASSERT_EQ(view->gameObject()->parent(), languagePopUp);
    EXPECT_TRUE(view->gameObject()->activeInHierarchy());
    EXPECT_EQ(view->transform()->localPosition, (engine::Vector3{0, 0, 10}));
    EXPECT_EQ(view->transform()->localScale, engine::Vector3::one());
    const engine::Rect popUp = engine::Layout::ScreenRect(*languagePopUp->transform());
    const engine::Rect placed = engine::Layout::ScreenRect(*view->transform());
    EXPECT_FLOAT_EQ(placed.x, popUp.x);
    EXPECT_FLOAT_EQ(placed.width, popUp.width);
    // Screen y grows downwards, so equal yMax values mean the bottom edges meet. For a pop-up 1000
    // high starting at 0, the ad would span 600 to 1000.
    EXPECT_FLOAT_EQ(placed.yMax(), popUp.yMax());
    EXPECT_FLOAT_EQ(placed.height, popUp.height * 0.4f);
}

TEST_F(CustomLibTest, ALaterRunSettlesTheLanguageAtOnceAndEndsWhenBothFullScreenAdsAreLoaded) {
    // A stored LAN of 1 is what makes this a later run: the pop-up is closed within the first
    // frame and slot 0, the ad meant for it, is not requested. The other seven slots are requested
    // as on a first run.
    engine::PlayerPrefs::SetInt("LAN", 1);
    const double startedAt = now();
    Launch();
    Frames(1);
    EXPECT_EQ(nativeSdk->requestCount(NativeUnits()[0]), 0);
    for (int slot = 1; slot < 8; ++slot)
        EXPECT_EQ(nativeSdk->requestCount(NativeUnits()[slot]), 1) << slot;
    EXPECT_FALSE(languagePopUp->activeSelf());

    mediation->Loaded(Format::AppOpen, kOpenUnits[0]);
    mediation->Loaded(Format::Interstitial, kInterUnit);
    const auto loadingDone = TimeWhen([&] { return Logged("[Brasq3rdLib]==>Loading Done!<=="); });
    ASSERT_TRUE(loadingDone);
    // Both polls answer true at their first step (0.5 s), then wait 1.5 s; 0.2 s to finish.
    EXPECT_NEAR(*loadingDone - startedAt, 2.2, 0.1);
    EXPECT_FALSE(View(0)->gameObject()->activeSelf());
}

// With no network on a first run, the conditions are not met and the time limit ends the loading.
// That is why the "All condition is done" line must be absent here.
TEST_F(CustomLibTest, OfflineTheLoadingEndsAt30SecondsAndTheBannerIsStillRequested) {
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    const double startedAt = now();
    Launch();
    const auto loadingDone = TimeWhen([&] { return Logged("[Brasq3rdLib]==>Loading Done!<=="); });
    ASSERT_TRUE(loadingDone);
    EXPECT_NEAR(*loadingDone - startedAt, 30, 0.1);
    EXPECT_FALSE(Logged("All condition is done"));
    // No app-open ad is shown, so there is no displayed report to wait for, and the banner is
    // requested soon after loading ends.
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[0]), 0);
    Frames(2);
    EXPECT_TRUE(BannerRequested());
}

// The stored language makes the difference from the 30-second case: offline, the conditions now
// count as met, so the "All condition is done" line does appear and loading ends in under a
// second.
TEST_F(CustomLibTest, ALaterRunOfflineEndsAtOnceWithoutWaitingOnTheAds) {
    engine::PlayerPrefs::SetInt("LAN", 1);
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    const double startedAt = now();
    Launch();
    const auto loadingDone = TimeWhen([&] { return Logged("[Brasq3rdLib]==>Loading Done!<=="); });
    ASSERT_TRUE(loadingDone);
    // The marks wait for the loading to start (one 500 ms step); 0.2 s to finish.
    EXPECT_LT(*loadingDone - startedAt, 1.0);
    EXPECT_TRUE(Logged("All condition is done"));
    EXPECT_EQ(mediation->showCount(Format::AppOpen, kOpenUnits[0]), 0);
    Frames(2);
    EXPECT_TRUE(BannerRequested());
}

TEST_F(CustomLibTest, TheLoadingScreenWaitsForAGameSceneWhoseFilesAreStillComing) {
    engine::PlayerPrefs::SetInt("LAN", 1);
    bool gameFilesIn = false;
    // Holds back build index 1 alone; other scenes count as ready. The hook refers to a local flag
    // and is set on the scene manager itself, so it must be removed before that flag goes.
    engine::SceneManager::SetFilesReady([&](int buildIndex) { return buildIndex != 1 || gameFilesIn; });
    Launch();
    Frames(1);
    mediation->Loaded(Format::AppOpen, kOpenUnits[0]);
    mediation->Loaded(Format::Interstitial, kInterUnit);
    // Both full-screen ads are in, and a later run would then finish after about 2.2 s. Five
    // seconds without an end therefore shows that the missing scene is what holds it up.
    EXPECT_FALSE(TimeWhen([&] { return Logged("Loading Done!"); }, now() + 5));
    EXPECT_EQ(engine::SceneManager::GetSceneByBuildIndex(1), nullptr);

    gameFilesIn = true;
    const double inAt = now();
    const auto loadingDone = TimeWhen([&] { return Logged("[Brasq3rdLib]==>Loading Done!<=="); });
    ASSERT_TRUE(loadingDone);
    EXPECT_NE(engine::SceneManager::GetSceneByBuildIndex(1), nullptr);
    // The other waits ran out during those five seconds, so only the 0.2 s finish is left once the
    // files arrive.
    EXPECT_NEAR(*loadingDone - inAt, 0.2, 0.05);
    engine::SceneManager::SetFilesReady(nullptr);
}

// In the ad layer, hiding a view must leave the layer's own object active. After the move below,
// the view's parent is Holder and its grandparent is ListEntry, which is the object that gets
// switched off.
TEST_F(CustomLibTest, HideNativeAdHidesTheGrandparentOnlyOnceTheViewLeftTheAdLayer) {
    Launch();
    Frames(1);
    auto* glue = engine::FindObjectOfType<game::CustomLib>();
    ZELK::AdNativeObject* view = View(3);
    glue->HideNativeAd(view);
    EXPECT_TRUE(adObject->activeSelf());

    auto* entry = engine::GameObject::Create("ListEntry");
    auto* holder = entry->AddChild(engine::GameObject::CreateDetached("Holder"));
    view->gameObject()->SetParent(holder);
    glue->HideNativeAd(view);
    EXPECT_FALSE(entry->activeSelf());
}

}  // namespace
}  // namespace gunsim::test
