#pragma once
// The ad tests' world: the mediation library on its object with the facade, the analytics
// library with its remote values already active (so analytics events go out at once), the
// main-thread job queue, the fake SDKs and services, the kit record in a resource root of the
// test's own, and a reachable network.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "kit/ads/AdMHighFather_AppLovin.h"
#include "kit/ads/AdManager.h"
#include "kit/net/EngineMainThread.h"
#include "kit/remote/FireBaseManager.h"
#include "platform/Services.h"
#include "platform/admediation/FakeAdMediationService.h"
#include "platform/analytics/FakeAnalyticsService.h"
#include "platform/attribution/FakeAttributionService.h"
#include "platform/nativeads/FakeNativeAdService.h"
#include "platform/remote/FakeRemoteConfigService.h"
#include "tests/harness/Harness.h"

namespace gunsim::test {

using Format = platform::FakeAdMediationService::Format;

// Settings of a test build (the real ones are set where the app's scene is built).
inline const std::string kSdkKey = "test-sdk-key_" + std::string(73, 'k');
inline const std::string kBannerUnit = "00000000000000b1";
inline const std::string kInterUnit = "00000000000000a1";
inline const std::string kRewardUnit = "00000000000000c1";
inline const std::vector<std::string> kOpenUnits = {"00000000000000d0", "00000000000000d1"};
inline const std::vector<std::string> kNativeUnits = {"native-slot-0", "native-slot-1", "native-slot-2"};

// What the SDK tells about an ad of the unit, filled by the house network.
inline platform::AdInfo HouseAd(const std::string& unit, const char* format, double revenue = 0) {
    return platform::AdInfo{unit, format, "HouseAds", "", revenue};
}

class AdsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::RegisterScene(0, "Start", [](engine::Scene&) {});
        engine::SceneManager::LoadScene(0);
        engine::Application::SetReachabilityOverride(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Resources::SetRoots({_resources.path()});
        WriteKitRecord(false);

        platform::Services::Provide<platform::AdMediationService>(mediation);
        platform::Services::Provide<platform::NativeAdService>(nativeSdk);
        platform::Services::Provide<platform::AnalyticsService>(analytics);
        platform::Services::Provide<platform::AttributionService>(attribution);
        platform::Services::Provide<platform::RemoteConfigService>(remote);

        engine::GameObject::Create("EngineMainThread")->AddComponent<ZELK::EngineMainThread>();
        firebase = engine::GameObject::Create("FireBaseManager")->AddComponent<ZELK::FireBaseManager>();
        firebase->setAdValue("ad-value-token");
        firebase->Init(nullptr);
        remote->CompleteDependencyCheck(platform::DependencyStatus::Available);
        remote->CompleteFetch(platform::TaskOutcome::Completed,
                              platform::ConfigInfo{platform::LastFetchStatus::Success});
        remote->CompleteActivate();
        Frames(1);

        adObject = engine::GameObject::Create("Ads");
        ads = adObject->AddComponent<ZELK::AdMHighFather_AppLovin>();
        facade = adObject->AddComponent<ZELK::AdManager>();
        ads->setMaxSdkKey(kSdkKey);
        ads->setBannerAdUnitID(kBannerUnit);
        ads->setInterstitialAdUnitID(kInterUnit);
        ads->setRewardedAdUnitID(kRewardUnit);
        ads->setOpenAdUnitIDs(kOpenUnits);
    }

    void TearDown() override {
        engine::Resources::ResetRoots();
        engine::Application::SetReachabilityOverride(std::nullopt);
        EngineTest::TearDown();
    }

    void WriteKitRecord(bool cheatBuild) {
        std::ofstream(_resources.path() / "ZELK_Data.json")
            << R"({"Google_Event_Paid_AD": "paid_ad_impression_value", "CHEAT_BUILD": )"
            << (cheatBuild ? "true" : "false") << "}";
        engine::Resources::UnloadAll();
    }
    void RemoveKitRecord() {
        std::filesystem::remove(_resources.path() / "ZELK_Data.json");
        engine::Resources::UnloadAll();
    }

    // Init, then both SDKs report that they started.
    void StartAds() {
        ads->Init(nullptr);
        mediation->CompleteInitialization();
        nativeSdk->CompleteInitialization();
        Frames(2);
    }

    // The "ad_load_stats" values of the "ad_event" events sent so far, in order.
    std::vector<std::string> AdStats() const {
        std::vector<std::string> stats;
        for (const auto& event : analytics->events()) {
            if (event.name != "ad_event") continue;
            for (const auto& parameter : event.parameters) {
                if (parameter.name == "ad_load_stats") stats.push_back(parameter.value);
            }
        }
        return stats;
    }
    int CountStat(const std::string& stat) const {
        const auto stats = AdStats();
        return static_cast<int>(std::count(stats.begin(), stats.end(), stat));
    }

    // Steps simulated time until `happened` answers true; the seconds that took, or -1.
    double SecondsUntil(const std::function<bool()>& happened, double limit = 120, double step = 0.05) {
        for (double elapsed = 0; elapsed <= limit; elapsed += step) {
            if (happened()) return elapsed;
            engine().Step(step);
        }
        return -1;
    }

    std::shared_ptr<platform::FakeAdMediationService> mediation =
        std::make_shared<platform::FakeAdMediationService>();
    std::shared_ptr<platform::FakeNativeAdService> nativeSdk =
        std::make_shared<platform::FakeNativeAdService>();
    std::shared_ptr<platform::FakeAnalyticsService> analytics =
        std::make_shared<platform::FakeAnalyticsService>();
    std::shared_ptr<platform::FakeAttributionService> attribution =
        std::make_shared<platform::FakeAttributionService>();
    std::shared_ptr<platform::FakeRemoteConfigService> remote =
        std::make_shared<platform::FakeRemoteConfigService>();
    ZELK::FireBaseManager* firebase = nullptr;
    engine::GameObject* adObject = nullptr;
    ZELK::AdMHighFather_AppLovin* ads = nullptr;
    ZELK::AdManager* facade = nullptr;

  private:
    TempDir _resources;
};

}  // namespace gunsim::test
