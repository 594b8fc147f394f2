#pragma once
// The screen tests' world: the game scene as the app builds it (the screens on a canvas, wired
// to the screen controller) with the game manager over weapon lists of the test's own, input,
// sound, save data, the kit root with a rating pop-up, analytics over a fake service, and the ad
// facade over a mediation library that records what it is asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/screens/GameScreens.h"
#include "content/ui/Widgets.h"
#include "data/UserDatas.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameManager.h"
#include "gameplay/SoundManager.h"
#include "gameplay/TouchManager.h"
#include "gameplay/UnitBase.h"
#include "kit/ads/AdManager.h"
#include "kit/net/EngineMainThread.h"
#include "kit/remote/FireBaseManager.h"
#include "kit/root/ZELK3rdLib.h"
#include "platform/Services.h"
#include "platform/analytics/FakeAnalyticsService.h"
#include "platform/attribution/FakeAttributionService.h"
#include "platform/remote/FakeRemoteConfigService.h"
#include "platform/social/FakeSocialService.h"
#include "tests/harness/Harness.h"
#include "tests/kit/KitRootTest.h"
#include "tests/screens/FakeAdMediation.h"
#include "tests/screens/Tap.h"

namespace gunsim::test {

class ScreenTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetServices(links);
        engine::SceneManager::RegisterScene(0, "Game", [](engine::Scene&) {});
        engine::SceneManager::LoadScene(0);
        platform::Services::Provide<platform::AnalyticsService>(analytics);
        platform::Services::Provide<platform::AttributionService>(
            std::make_shared<platform::FakeAttributionService>());
        platform::Services::Provide<platform::RemoteConfigService>(remote);
        platform::Services::Provide<platform::SocialService>(std::make_shared<platform::FakeSocialService>());

        engine::GameObject::Create("EngineMainThread")->AddComponent<ZELK::EngineMainThread>();
        firebase = engine::GameObject::Create("FireBaseManager")->AddComponent<ZELK::FireBaseManager>();
        firebase->Init(nullptr);
        remote->CompleteDependencyCheck(platform::DependencyStatus::Available);
        remote->CompleteFetch(platform::TaskOutcome::Completed,
                              platform::ConfigInfo{platform::LastFetchStatus::Success});
        remote->CompleteActivate();

        auto* ads = engine::GameObject::Create("Ads");
        mediation = ads->AddComponent<FakeAdMediation>();
        ads->AddComponent<ZELK::AdManager>();

        auto kit = engine::GameObject::CreateDetached("ZELK3rdLib");
        popupRate = kit->AddChild(engine::GameObject::CreateDetached("_popupRate"));
        popupRate->SetActive(false);
        kit->AddComponent<ZELK::ZELK3rdLib>()->setPopupRate(popupRate);
        engine::SceneManager::GetActiveScene()->AddRootGameObject(std::move(kit));
        Frames(1);
    }

    void TearDown() override {
        engine::Application::Reset();
        EngineTest::TearDown();
    }

    // A picture of the given pixel size.
    static std::shared_ptr<engine::Sprite> Picture(const std::string& name, int width, int height) {
        return std::make_shared<engine::Sprite>(std::make_shared<engine::Texture2D>(
            name, width, height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255)));
    }

    // A weapon whose template carries the weapon base, with a 200 x 100 icon.
    std::shared_ptr<game::UnitInfo> Weapon(const std::string& gunId) {
        auto weapon = std::make_shared<game::UnitInfo>();
        weapon->gunId = gunId;
        weapon->iconUnit = Picture(gunId + "_icon", 200, 100);
        auto model = engine::GameObject::CreateDetached(gunId);
        model->AddComponent<game::UnitBase>();
        weapon->UnitPrefab = model.get();
        _templates.push_back(std::move(model));
        return weapon;
    }

    // The game manager with 27 special weapons and 7 stun guns (room for every ad place), two
    // promoted apps, and the screens built by the app's content; then one frame.
    void BuildGame(const std::function<void(game::GameManager&)>& tune = nullptr) {
        auto managerObject = engine::GameObject::CreateDetached("GameManager");
        manager = managerObject->AddComponent<game::GameManager>();
        for (int i = 1; i <= 27; ++i)
            manager->specialGunObjects.push_back(Weapon("special_" + std::to_string(i)));
        for (int i = 1; i <= 7; ++i)
            manager->stunGunObjects.push_back(Weapon("stun_" + std::to_string(i)));
        manager->GunPositionTrans = managerObject->transform();
        manager->crossTrafficLst = {
            {1, Picture("banner_1", 64, 20), Picture("square_1", 32, 32), "https://one.example"},
            {2, Picture("banner_2", 64, 20), Picture("square_2", 32, 32), "https://two.example"}};
        engine::GameObject* unlockPanel =
            managerObject->AddChild(engine::GameObject::CreateDetached("unlockPanel"));
        manager->_imageGunUnlockSmall =
            unlockPanel->AddChild(engine::GameObject::CreateDetached("small"))->AddComponent<engine::Image>();
        manager->_imageGunUnlockFull =
            unlockPanel->AddChild(engine::GameObject::CreateDetached("full"))->AddComponent<engine::Image>();
        unlockPanel->SetActive(false);
        if (tune) tune(*manager);
        engine::SceneManager::GetActiveScene()->AddRootGameObject(std::move(managerObject));
        // The sound manager plays its effects on a source of its own object.
        auto sound = engine::GameObject::CreateDetached("SoundManager");
        sound->AddComponent<engine::AudioSource>();
        sound->AddComponent<game::SoundManager>();
        engine::SceneManager::GetActiveScene()->AddRootGameObject(std::move(sound));

        auto canvas = content::MakeCanvas("GameCanvas", 0);
        screens = std::make_unique<content::GameScreens>(content::BuildGameScreens(*canvas));
        ui = screens->uiManager;
        engine::SceneManager::GetActiveScene()->AddRootGameObject(std::move(canvas));
        Frames(1);
    }

    // Every analytics event sent so far as "name id=value" (the first parameter), in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& event : analytics->events()) {
            std::string line = event.name;
            if (!event.parameters.empty())
                line += " " + event.parameters[0].name + "=" + event.parameters[0].value;
            events.push_back(line);
        }
        return events;
    }
    int Count(const std::string& event) const {
        const auto events = Events();
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    // The special weapon screen with its list built.
    void OpenSpecial() {
        Tap("specialModeButton");
        ASSERT_TRUE(ui->specialGunMainPanel->gameObject()->activeSelf());
    }
    void OpenStun() {
        Tap("stunModeButton");
        ASSERT_TRUE(ui->stunGunMainPanel->gameObject()->activeSelf());
    }
    // Picks a weapon by tapping its list entry; the screen goes to its firing view.
    void PickByTap(const std::string& gunId) { Tap(Entry(gunId)); }
    engine::GameObject* Entry(const std::string& gunId) const {
        engine::GameObject* entry = engine::GameObject::Find("item_" + gunId);
        EXPECT_NE(entry, nullptr) << "no list entry for " << gunId;
        return entry;
    }

    std::shared_ptr<RecordingApplicationServices> links = std::make_shared<RecordingApplicationServices>();
    std::shared_ptr<platform::FakeAnalyticsService> analytics =
        std::make_shared<platform::FakeAnalyticsService>();
    std::shared_ptr<platform::FakeRemoteConfigService> remote =
        std::make_shared<platform::FakeRemoteConfigService>();
    ZELK::FireBaseManager* firebase = nullptr;
    FakeAdMediation* mediation = nullptr;
    engine::GameObject* popupRate = nullptr;
    game::GameManager* manager = nullptr;
    game::UIManager* ui = nullptr;
    std::unique_ptr<content::GameScreens> screens;

  private:
    std::vector<std::unique_ptr<engine::GameObject>> _templates;
};

}  // namespace gunsim::test
