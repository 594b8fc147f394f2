// KitRootTest: a kit root in a loaded start-up scene, built as the scene content would build
// it (master library and child libraries below it, the pop-ups and panels as children), with
// the remote configuration, the social SDK and the device's services replaced by fakes.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "kit/ads/AdMHighFather_AppLovin.h"
#include "kit/ads/AdNativeObject.h"
#include "kit/remote/FireBaseManager.h"
#include "kit/root/IChildLib.h"
#include "kit/root/MasterLib.h"
#include "kit/root/ZELK3rdLib.h"
#include "platform/Services.h"
#include "platform/analytics/FakeAnalyticsService.h"
#include "platform/attribution/FakeAttributionService.h"
#include "platform/remote/FakeRemoteConfigService.h"
#include "platform/social/FakeSocialService.h"
#include "tests/harness/Harness.h"

namespace gunsim::test {

// A child library that records when it is started and reports done when the test says so.
class RecordingChildLib : public engine::Component, public ZELK::IChildLib {
  public:
    // The name is recorded before a throw or a store, so a library whose Init fails still appears
    // in Started(). lock and started are dereferenced unchecked, so both must be set before
    // start-up; BuildKitRoot does that right after adding the component.
    void Init(std::function<void()> onInitDone) override {
        {
            // The list is shared between the libraries and read by Started(), hence the common
            // mutex. The inner block releases it before the throw or the store below.
            std::lock_guard guard(*lock);
            started->push_back(gameObject()->name());
        }
        // Leaves before report is assigned, so after a failed Init report is still empty, and
        // calling it would throw std::bad_function_call.
        if (throwOnInit) throw std::runtime_error("no SDK");
        // Stored and not called: the library counts as unfinished until a test calls report, from
        // whichever thread it wants.
        report = std::move(onInitDone);
    }

    bool throwOnInit = false;
    std::function<void()> report;
    std::shared_ptr<std::mutex> lock;
    std::shared_ptr<std::vector<std::string>> started;
};

// The device as the tests want it: links are recorded, never opened.
class RecordingApplicationServices : public engine::ApplicationServices {
  public:
    void OpenURL(const std::string& url) override { opened.push_back(url); }
    engine::NetworkReachability internetReachability() override {
        // Connected by default, so the no-internet notice only comes up in a test that overrides
        // the reachability.
        return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    std::string platform() const override { return "Test"; }

    std::vector<std::string> opened;
};

// Base fixture for the kit tests. SetUp installs the fakes and loads the start-up scene, but
// leaves the kit root out, so a test can first store preferences or change a fake and then call
// BuildKitRoot. The raw engine pointers own nothing: their objects belong to the scene and are
// gone after a relaunch.
class KitRootTest : public EngineTest {
  protected:
    // Tests fill this with designated initializers, which must follow the declaration order, so
    // reordering the fields breaks callers such as {.libraries = ..., .byOrder = true}.
    struct Options {
        std::vector<std::string> libraries = {};
        bool autoInit = false;
        bool byOrder = false;
        bool showDebug = false;
    };

    // The base class comes first because it brings up the engine. The fakes are provided before
    // StartScene, so whatever the scene's components look up is already a fake.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetServices(device);
        platform::Services::Provide<platform::RemoteConfigService>(remote);
        platform::Services::Provide<platform::AnalyticsService>(analytics);
        platform::Services::Provide<platform::AttributionService>(
            std::make_shared<platform::FakeAttributionService>());
        platform::Services::Provide<platform::SocialService>(social);
        StartScene();
    }
    // Another app launch: a fresh engine and remote configuration, the device reset.
    void NewRun() {
        // Only the remote configuration gets a new fake. social, analytics, device and started
        // stay the same objects and keep what they recorded, so counts read after a NewRun include
        // the earlier run.
        Relaunch();
        engine::Application::Reset();
        // Set after Reset, not before, so that the reset cannot undo it.
        engine::Application::SetServices(device);
        remote = std::make_shared<platform::FakeRemoteConfigService>();
        platform::Services::Provide<platform::RemoteConfigService>(remote);
        // These raw pointers lead to components of the previous run, and Library() would read
        // through them. The other pointers, kitRoot and the pop-ups among them, stay stale until
        // BuildKitRoot runs again.
        libraries.clear();
        log().Clear();
        // Last, so that the new FireBaseManager meets the new remote fake. It also renews scene
        // and firebase.
        StartScene();
    }
    void TearDown() override {
        // Application keeps its state in statics, so it is reset once the engine is down;
        // otherwise a quit request or a reachability override would reach the next test.
        EngineTest::TearDown();
        engine::Application::Reset();
    }

    // Puts the kit root into the scene; it is created at once and first runs in the next frame.
    void BuildKitRoot(const Options& options) {
        // The whole tree is built detached and joins the scene in the last statement, when its
        // children and references are in place, so the kit root never runs half wired.
        auto root = engine::GameObject::CreateDetached("ZELK3rdLib");
        kitRoot = root->AddComponent<ZELK::ZELK3rdLib>();
        auto* master = root->AddChild(engine::GameObject::CreateDetached("MasterLib"));
        masterLib = master->AddComponent<ZELK::MasterLib>();
        masterLib->setInitByOrder(options.byOrder);
        std::vector<engine::Ref<engine::GameObject>> entries;
        // entries and libraries can differ in length: {"LibA", "plainObject", "LibB"} gives three
        // entries but two libraries, because a plain object is listed before the loop skips it.
        for (const auto& name : options.libraries) {
            auto* entry = master->AddChild(engine::GameObject::CreateDetached(name));
            entries.emplace_back(entry);
            if (name.starts_with("plain")) continue;  // an object without a child library
            auto* library = entry->AddComponent<RecordingChildLib>();
            library->lock = startedLock;
            library->started = started;
            libraries.push_back(library);
        }
        auto* panel = Child(*root, "NotiDebug");
        // Like the other pop-ups it starts hidden, so one found active was shown by the code under
        // test.
        panel->SetActive(false);
        noInternet = Child(*root, "NoInternet");
        noInternet->SetActive(false);
        popupRate = Child(*root, "PopupRate");
        popupRate->SetActive(false);
        popupForceUpdate = Child(*root, "PopupForceUpdate");
        popupForceUpdate->SetActive(false);
        forceUpdateNo = Child(*popupForceUpdate, "No")->AddComponent<engine::Button>();
        blackPanel = Child(*popupForceUpdate, "BlackPanel")->AddComponent<engine::Button>();
        notiDebug = panel;

        kitRoot->setShowDebug(options.showDebug);
        kitRoot->setNotiDebug(panel);
        kitRoot->setNoInternetDebug(noInternet);
        kitRoot->setPopupRate(popupRate);
        kitRoot->setPopupForceUpdate(popupForceUpdate);
        kitRoot->setForceUpdateNo(forceUpdateNo);
        kitRoot->setForceUpdateBlackPanel(blackPanel);
        kitRoot->setAutoInit(options.autoInit);
        // The order flag goes to the master library above and to the kit root here; both get the
        // same value.
        kitRoot->setInitByOrder(options.byOrder);
        kitRoot->setChildLibs(entries);
        // The scene takes ownership and root is empty afterwards. The raw pointers gathered above
        // stay valid, since the objects themselves do not move.
        scene->AddRootGameObject(std::move(root));
    }

    // Returns the first match, or nullptr for an unknown name or a plain object. Callers
    // dereference the result directly, so they must ask for a library they built.
    RecordingChildLib* Library(const std::string& name) {
        for (auto* library : libraries) {
            if (library->gameObject()->name() == name) return library;
        }
        return nullptr;
    }
    std::vector<std::string> Started() {
        // Returns a copy made under the lock, so the caller can compare it at leisure while
        // workers may still be writing.
        std::lock_guard guard(*startedLock);
        return *started;
    }

    // The remote configuration's start-up with these values.
    void ActivateRemote(platform::ConfigValues values) {
        // Plays the fake's answers in start-up order: dependency check, fetch, activation. The
        // values are put in before the fetch completes, so they are there to be activated. An
        // empty map gives an activated configuration without keys.
        firebase->Init(nullptr);
        remote->CompleteDependencyCheck(platform::DependencyStatus::Available);
        remote->SetFetchedValues(std::move(values));
        platform::ConfigInfo info;
        info.lastFetchStatus = platform::LastFetchStatus::Success;
        info.fetchTime = std::chrono::system_clock::now();
        remote->CompleteFetch(platform::TaskOutcome::Completed, info);
        remote->CompleteActivate();
    }

    std::shared_ptr<RecordingApplicationServices> device = std::make_shared<RecordingApplicationServices>();
    std::shared_ptr<platform::FakeRemoteConfigService> remote =
        std::make_shared<platform::FakeRemoteConfigService>();
    std::shared_ptr<platform::FakeSocialService> social = std::make_shared<platform::FakeSocialService>();
    std::shared_ptr<platform::FakeAnalyticsService> analytics =
        std::make_shared<platform::FakeAnalyticsService>();
    engine::Scene* scene = nullptr;
    ZELK::FireBaseManager* firebase = nullptr;
    ZELK::ZELK3rdLib* kitRoot = nullptr;
    ZELK::MasterLib* masterLib = nullptr;
    std::vector<RecordingChildLib*> libraries;
    engine::GameObject* notiDebug = nullptr;
    engine::GameObject* noInternet = nullptr;
    engine::GameObject* popupRate = nullptr;
    engine::GameObject* popupForceUpdate = nullptr;
    engine::Button* forceUpdateNo = nullptr;
    engine::Button* blackPanel = nullptr;
    // Shared with the libraries, so they append to one list and its order is the order of their
    // starts, also across several libraries.
    std::shared_ptr<std::mutex> startedLock = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<std::string>> started = std::make_shared<std::vector<std::string>>();

  private:
    // The start-up scene with the kit's other singletons the kit root calls.
    void StartScene() {
        // The scene's own loader does nothing; the two managers are added by hand once it is
        // loaded. The kit root logs an error when it finds no AdMHighFather, so that object has to
        // exist even in tests that are not about ads.
        engine::SceneManager::RegisterScene(0, "Start", [](engine::Scene&) {});
        scene = engine::SceneManager::LoadScene(0);
        firebase = engine::GameObject::Create("FireBaseManager")->AddComponent<ZELK::FireBaseManager>();
        engine::GameObject::Create("AdMHighFather")->AddComponent<ZELK::AdMHighFather_AppLovin>();
    }
    static engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
        return parent.AddChild(engine::GameObject::CreateDetached(name));
    }
};

}  // namespace gunsim::test
