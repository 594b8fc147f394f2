// FireBaseTest: a FireBaseManager in a loaded scene, wired to fake platform services, with
// one-line ways to walk the remote configuration through its start-up.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "kit/remote/FireBaseManager.h"
#include "platform/Services.h"
#include "platform/analytics/FakeAnalyticsService.h"
#include "platform/attribution/FakeAttributionService.h"
#include "platform/remote/FakeRemoteConfigService.h"
#include "tests/harness/Harness.h"

namespace gunsim::test {

class FireBaseTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Services::Provide<platform::RemoteConfigService>(remote);
        platform::Services::Provide<platform::AnalyticsService>(analytics);
        platform::Services::Provide<platform::AttributionService>(attribution);
        engine::SceneManager::RegisterScene(0, "Start", [](engine::Scene&) {});
        engine::SceneManager::LoadScene(0);
        manager = engine::GameObject::Create("FireBaseManager")->AddComponent<ZELK::FireBaseManager>();
    }

    // Init with a done callback that counts, and the dependency check answered.
    void StartWith(platform::DependencyStatus status) {
        manager->Init([this] { ++doneCalls; });
        remote->CompleteDependencyCheck(status);
    }
    // The whole start-up: dependencies there, fetch succeeded, `values` activated.
    void Activate(platform::ConfigValues values) {
        StartWith(platform::DependencyStatus::Available);
        remote->SetFetchedValues(std::move(values));
        remote->CompleteFetch(platform::TaskOutcome::Completed, Succeeded());
        remote->CompleteActivate();
    }
    static platform::ConfigInfo Succeeded() {
        platform::ConfigInfo info;
        info.lastFetchStatus = platform::LastFetchStatus::Success;
        info.fetchTime = std::chrono::system_clock::now();
        return info;
    }
    // Engine time in seconds.
    double now() { return engine::NanosToSeconds(engine().clock().unscaled); }

    std::shared_ptr<platform::FakeRemoteConfigService> remote =
        std::make_shared<platform::FakeRemoteConfigService>();
    std::shared_ptr<platform::FakeAnalyticsService> analytics =
        std::make_shared<platform::FakeAnalyticsService>();
    std::shared_ptr<platform::FakeAttributionService> attribution =
        std::make_shared<platform::FakeAttributionService>();
    ZELK::FireBaseManager* manager = nullptr;
    std::atomic<int> doneCalls{0};
};

}  // namespace gunsim::test
