/*
 * Builds a running game for each test and offers the steps to drive it. SetUp installs the fakes
 * before it creates objects, then builds kit, managers and screens in that order, since the
 * screens are wired to the managers. A test calls Start to deliver the remote configuration and
 * run the first frame, then, as needed, StartAdsWithInterstitial, Pick and TapField. The device
 * bridge and the audio backend append to one shared journal, so the order between light, buzz and
 * sound can be checked through JournalOf; Events and ErrorLines read analytics and log.
 */
#pragma once
// The gameplay tests' world: the game scene's managers (game manager with the shipped weapon
// lists, input, sound, torch, save data), the screen controller with the overlays, read-outs and
// reload prompt it drives, the kit root, remote configuration, analytics and the ad facade over
// fake SDKs, and a device bridge and an audio backend that write what the player would see,
// hear and feel into one journal, in order:
//
//     "torch on", "vibrate 60", "handheld", "sound special_1_shot", "pause lobby_theme", ...
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/weapons/WeaponCatalogue.h"
#include "data/UserDatas.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/FlashlightPlugin.h"
#include "gameplay/GameManager.h"
#include "gameplay/SoundManager.h"
#include "gameplay/TouchManager.h"
#include "kit/ads/AdMHighFather_AppLovin.h"
#include "kit/ads/AdManager.h"
#include "kit/net/EngineMainThread.h"
#include "kit/remote/FireBaseManager.h"
#include "kit/root/MasterLib.h"
#include "kit/root/ZELK3rdLib.h"
#include "platform/Services.h"
#include "platform/admediation/FakeAdMediationService.h"
#include "platform/analytics/FakeAnalyticsService.h"
#include "platform/attribution/FakeAttributionService.h"
#include "platform/device/FakeDeviceBridge.h"
#include "platform/nativeads/FakeNativeAdService.h"
#include "platform/remote/FakeRemoteConfigService.h"
#include "platform/social/FakeSocialService.h"
#include "screens/ReloadPopUp.h"
#include "screens/SpecialGunMain.h"
#include "screens/StunGunMain.h"
#include "screens/UIManager.h"
#include "tests/harness/Harness.h"

namespace gunsim::test {

using Journal = std::vector<std::string>;

// The device as the player notices it: the torch switching and the phone buzzing.
class JournalBridge : public platform::FakeDeviceBridge {
  public:
    // Holds a reference, so the journal has to exist before the bridge and must still be there for
    // each call that adds a line.
    explicit JournalBridge(Journal& journal) : _journal(journal) {}
    // When set, each line ends with " | " and what it answers at that moment.
    std::function<std::string()> probe;
    void Call(platform::DeviceHandle target, const std::string& method,
              const platform::DeviceArgs& args) override {
        // The fake records the call first, so a probe that asks the fake already sees this call.
        FakeDeviceBridge::Call(target, method, args);
        std::string line = method;
        // Just a lone 64-bit integer is written out: "vibrate" with 60 gives "vibrate 60". With no
        // argument, several, or one of another type, the line is the method name alone.
        if (args.size() == 1 && std::holds_alternative<std::int64_t>(args[0])) {
            line += " " + std::to_string(std::get<std::int64_t>(args[0]));
        }
        Note(line);
    }
    void CallStatic(platform::DeviceHandle type, const std::string& method,
                    const platform::DeviceArgs& args) override {
        FakeDeviceBridge::CallStatic(type, method, args);
        // A static call is written as a torch line whatever type it is aimed at: method "on" gives
        // "torch on".
        Note("torch " + method);
    }
    void HandheldVibrate() override {
        FakeDeviceBridge::HandheldVibrate();
        Note("handheld");
    }
    // The probe is asked at the moment of the event, not when the journal is read. If it answers
    // "3", the line is "torch on | 3"; an unset probe leaves the line as it is.
    void Note(std::string line) { _journal.push_back(probe ? line + " | " + probe() : line); }

  private:
    Journal& _journal;
};

// The speakers: every voice started, paused, resumed, stopped or turned, by clip name.
class JournalAudio : public engine::AudioBackend {
  public:
    // Takes the device as well as the journal, because sound starts go through its Note and so
    // carry the probe's answer. The other audio lines go straight into the journal without it.
    JournalAudio(Journal& journal, JournalBridge& device) : _journal(journal), _device(device) {}
    void StartVoice(engine::VoiceId voice, const std::shared_ptr<engine::AudioClip>& clip, float,
                    bool loop) override {
        // Later calls carry the voice id and no clip, so the name is kept here. A new start under
        // the same id overwrites the old name.
        _clips[voice] = clip->name();
        _device.Note("sound " + clip->name() + (loop ? " loop" : ""));
    }
    // A voice that was never started has no name yet; the lookup then adds an empty one and the
    // line ends after "pause ".
    void PauseVoice(engine::VoiceId voice) override { _journal.push_back("pause " + _clips[voice]); }
    void ResumeVoice(engine::VoiceId voice) override { _journal.push_back("resume " + _clips[voice]); }
    void StopVoice(engine::VoiceId voice) override { _journal.push_back("stop " + _clips[voice]); }
    void SetVoiceVolume(engine::VoiceId voice, float volume) override {
        // The volume is written as a percentage cut to a whole number: 0.5 gives 50 and 0.255
        // gives 25.
        _journal.push_back("volume " + _clips[voice] + " " + std::to_string(static_cast<int>(volume * 100)));
    }

  private:
    Journal& _journal;
    JournalBridge& _device;
    std::map<engine::VoiceId, std::string> _clips;
};

class GameplayTest : public EngineTest {
  protected:
    // The ad component and the fake have to speak of the same unit: BuildKit sets this id,
    // StartAdsWithInterstitial reports it as loaded and InterstitialsShown counts by it.
    static constexpr const char* kInterUnit = "inter-unit";

    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::RegisterScene(0, "Game", [](engine::Scene&) {});
        engine::SceneManager::LoadScene(0);
        // Keeps the tests independent of the network of the machine they run on. The override is
        // static, so TearDown takes it back.
        engine::Application::SetReachabilityOverride(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Set before BuildManagers adds UserDatas, so the save data component finds this path from
        // the beginning.
        engine::Application::setPersistentDataPath(dataDir());
        // Installed before the first AudioSource is created, so no voice can start without
        // reaching the journal.
        engine::AudioSystem::Current().setBackend(std::make_shared<JournalAudio>(journal, *device));
        // The template argument names the interface under which the game asks for the service,
        // while the fixture's members keep the fake type with its extra controls.
        platform::Services::Provide<platform::DeviceBridge>(device);
        platform::Services::Provide<platform::RemoteConfigService>(remote);
        platform::Services::Provide<platform::AnalyticsService>(analytics);
        platform::Services::Provide<platform::AttributionService>(attribution);
        platform::Services::Provide<platform::AdMediationService>(mediation);
        platform::Services::Provide<platform::NativeAdService>(nativeSdk);
        platform::Services::Provide<platform::SocialService>(social);

        // Built before BuildManagers, which hands these lists to the GameManager; Pick later
        // searches the same lists.
        specials = content::BuildSpecialWeapons();
        stuns = content::BuildStunWeapons();
        // The managers first, so that the screens find them rather than making their own.
        BuildKit();
        BuildManagers();
        BuildScreens();
    }

    void TearDown() override {
        // An empty optional removes the override, so the next test starts without it.
        engine::Application::SetReachabilityOverride(std::nullopt);
        EngineTest::TearDown();
    }

    // The first frames: remote configuration delivers `values`, the managers start.
    void Start(platform::ConfigValues values = {}) {
        // BuildKit turns automatic initialisation off, so the sequence starts here. The fake
        // completes a stage when told to, so the calls have to follow the order of the stages:
        // dependency check, fetch, activation.
        firebase->Init(nullptr);
        remote->CompleteDependencyCheck(platform::DependencyStatus::Available);
        // Must come before the fetch completes, so that the values are in place when the fetch and
        // the activation are reported.
        remote->SetFetchedValues(std::move(values));
        remote->CompleteFetch(platform::TaskOutcome::Completed,
                              platform::ConfigInfo{platform::LastFetchStatus::Success});
        remote->CompleteActivate();
        Frames(1);
    }

    // Starts the ad library and makes an interstitial ready.
    void StartAdsWithInterstitial() {
        // Both SDKs report that they are ready before the interstitial is reported as loaded. The
        // frame at the end gives work left for the next update a chance to run.
        ads->Init(nullptr);
        mediation->CompleteInitialization();
        nativeSdk->CompleteInitialization();
        mediation->Loaded(platform::FakeAdMediationService::Format::Interstitial, kInterUnit);
        Frames(1);
    }
    int InterstitialsShown() const {
        // A running total for the test's whole life, so a test that looks for one more showing has
        // to compare with an earlier count.
        return mediation->showCount(platform::FakeAdMediationService::Format::Interstitial, kInterUnit);
    }

    // Picks the weapon of that id from its list with its catalogue entry (stun guns: empty).
    void Pick(const std::string& gunId, std::optional<int> magazine = std::nullopt) {
        auto* manager = game::GameManager::Instance();
        // The prefix decides both where to look and what comes along: "special_1" is searched
        // among the special weapons and brings its ammunition entry; any other id is searched
        // among the stun guns and brings an empty one.
        bool special = gunId.starts_with("special_");
        const auto& list = special ? specials.infos : stuns.infos;
        auto found =
            std::find_if(list.begin(), list.end(), [&](const auto& info) { return info->gunId == gunId; });
        // A failed ASSERT leaves this function but not the test that called it. Here it keeps the
        // end iterator from being dereferenced below.
        ASSERT_NE(found, list.end()) << gunId;
        // This is a copy, so a magazine given by the test changes what PickAGun receives and not
        // the manager's dictionary. A special weapon without an entry makes at() throw.
        Common::GunSubInfo sub = special ? manager->gunSubInfoDict.at(gunId) : Common::GunSubInfo{};
        if (magazine) sub.bulletTape = *magazine;
        manager->PickAGun(**found, sub);
        Frames(1);
    }

    // A press and release at a point of the screen away from every control.
    void TapField() {
        // The frame between press and release lets the game see the finger down; without it both
        // would fall into the same frame. Controls added later must stay clear of this point, or
        // the tap would land on them.
        engine::Input::system().PointerDown(200, 300);
        Frames(1);
        engine::Input::system().PointerUp();
        Frames(1);
    }

    // The journal lines that start with one of `prefixes`, in order.
    std::vector<std::string> JournalOf(std::initializer_list<std::string> prefixes) const {
        std::vector<std::string> lines;
        for (const auto& line : journal) {
            for (const auto& prefix : prefixes) {
                if (line.starts_with(prefix)) {
                    lines.push_back(line);
                    // One matching prefix is enough. With the prefixes "sound" and "sound
                    // special", the line "sound special_1_shot" would otherwise be listed twice.
                    break;
                }
            }
        }
        return lines;
    }
    // The analytics events of that name, each as its parameters "name=value" joined by ",".
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> found;
        for (const auto& event : analytics->events()) {
            if (event.name != name) continue;
            std::string text;
            for (const auto& parameter : event.parameters) {
                // The comma goes in front of each parameter but the first: a=1 and b=2 give
                // "a=1,b=2". An event without parameters gives an empty string and still counts as
                // one entry.
                text += (text.empty() ? "" : ",") + parameter.name + "=" + parameter.value;
            }
            found.push_back(text);
        }
        return found;
    }
    // Engine log lines at error level that start with `prefix`.
    std::vector<std::string> ErrorLines(const std::string& prefix) {
        std::vector<std::string> lines;
        for (const auto& entry : log().entries()) {
            // Matches the start of the message, so a test can leave out the part that varies.
            // Warnings with the same start are passed over.
            if (entry.level == engine::LogLevel::Error && entry.message.starts_with(prefix)) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }

    // Declared ahead of device, whose initialiser takes a reference to it: members are initialised
    // in the order of declaration.
    Journal journal;
    std::shared_ptr<JournalBridge> device = std::make_shared<JournalBridge>(journal);
    std::shared_ptr<platform::FakeRemoteConfigService> remote =
        std::make_shared<platform::FakeRemoteConfigService>();
    std::shared_ptr<platform::FakeAnalyticsService> analytics =
        std::make_shared<platform::FakeAnalyticsService>();
    std::shared_ptr<platform::FakeAttributionService> attribution =
        std::make_shared<platform::FakeAttributionService>();
    std::shared_ptr<platform::FakeAdMediationService> mediation =
        std::make_shared<platform::FakeAdMediationService>();
    std::shared_ptr<platform::FakeNativeAdService> nativeSdk =
        std::make_shared<platform::FakeNativeAdService>();
    std::shared_ptr<platform::FakeSocialService> social = std::make_shared<platform::FakeSocialService>();

    // Filled in SetUp, not here, so the lists are empty until the catalogue has been built.
    content::WeaponList specials;
    content::WeaponList stuns;

    // These plain pointers are shortcuts to objects that the build functions create and the scene
    // owns; they are null until SetUp has run.
    ZELK::FireBaseManager* firebase = nullptr;
    ZELK::AdMHighFather_AppLovin* ads = nullptr;
    game::UIManager* screens = nullptr;
    game::SpecialGunMain* specialScreen = nullptr;
    game::StunGunMain* stunScreen = nullptr;
    engine::GameObject* unlockPanel = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* loop = nullptr;

  private:
    void BuildKit() {
        engine::GameObject::Create("EngineMainThread")->AddComponent<ZELK::EngineMainThread>();
        auto* root = engine::GameObject::Create("ZELK3rdLib");
        // Without automatic initialisation the kit waits, and a test decides through Start and
        // StartAdsWithInterstitial when remote configuration and ads begin.
        root->AddComponent<ZELK::ZELK3rdLib>()->setAutoInit(false);
        firebase = engine::GameObject::Create("FireBaseManager")->AddComponent<ZELK::FireBaseManager>();
        auto* adObject = engine::GameObject::Create("Ads");
        ads = adObject->AddComponent<ZELK::AdMHighFather_AppLovin>();
        adObject->AddComponent<ZELK::AdManager>();
        // Has to be set before StartAdsWithInterstitial calls Init, so that the ad component knows
        // its unit when it starts.
        ads->setInterstitialAdUnitID(kInterUnit);
    }

    // A canvas with what the weapons drive: the two overlays, the reload prompt, the bullet
    // read-out and the energy bar.
    void BuildScreens() {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        // The child is attached to its parent before it gets its RectTransform, and the object is
        // returned so that the caller can add the component it needs.
        auto element = [&](engine::GameObject* parent, const std::string& name) {
            auto* object = parent->AddChild(engine::GameObject::CreateDetached(name));
            object->AddComponent<engine::RectTransform>();
            return object;
        };
        // A control tagged "UI" of 200 x 100 at `offset` from the screen's centre.
        auto button = [&](engine::GameObject* parent, const std::string& name, engine::Vector2 offset) {
            auto* object = element(parent, name);
            auto* rect = object->template GetComponent<engine::RectTransform>();
            rect->anchoredPosition = offset;
            rect->sizeDelta = {200, 100};
            object->setTag("UI");
            object->template AddComponent<engine::Image>();
            return object->template AddComponent<engine::Button>();
        };
        // The controller is added first and its fields are filled in afterwards. SetUp runs no
        // frame in between, so the wiring is complete before the first update.
        screens = canvas->AddComponent<game::UIManager>();
        auto* home = element(canvas, "pickModePanel");
        // Hidden before the buttons are added, so they come into being under an inactive parent
        // and take no presses until a test or the game shows the panel.
        home->SetActive(false);
        screens->pickModePanel = home;
        screens->stunModeButton = button(home, "stunModeButton", {0, -100});
        screens->specialModeButton = button(home, "specialModeButton", {0, 100});
        screens->backStunButton = button(home, "backStunButton", {-200, -400});
        screens->backSpecialButton = button(home, "backSpecialButton", {-200, -400});
        for (auto* overlay : {element(canvas, "effectOnShoot"), element(canvas, "effectOnShoot2")}) {
            overlay->SetActive(false);
        }
        // Looked up by name although both were just hidden, so FindChild has to return inactive
        // children too.
        screens->effectOnShoot = canvas->FindChild("effectOnShoot");
        screens->effectOnShoot2 = canvas->FindChild("effectOnShoot2");

        auto* reload = element(canvas, "reloadObject");
        screens->reloadObject = reload;
        screens->reloadPU = reload->AddComponent<game::ReloadPopUp>();
        screens->reloadPU->mainContentText = element(reload, "mainContentText")->AddComponent<engine::Text>();
        screens->reloadPU->reloadButton = button(reload, "reloadButton", {0, 300});
        // Hidden after its component has been added and wired, whereas the two gun panels below
        // are hidden before they get theirs.
        reload->SetActive(false);

        // The screens stay hidden: shown, they would build their weapon lists.
        auto* special = element(canvas, "specialGunMainPanel");
        // The order matters: with the object inactive first, adding SpecialGunMain doesn't show
        // the screen. The stun screen below follows the same pattern.
        special->SetActive(false);
        specialScreen = special->AddComponent<game::SpecialGunMain>();
        specialScreen->bulletLeft = element(special, "bulletLeft")->AddComponent<engine::Text>();
        screens->specialGunMainPanel = specialScreen;

        auto* stun = element(canvas, "stunGunMainPanel");
        stun->SetActive(false);
        stunScreen = stun->AddComponent<game::StunGunMain>();
        stunScreen->imgEnergy = element(stun, "imgEnergy")->AddComponent<engine::Image>();
        screens->stunGunMainPanel = stunScreen;

        unlockPanel = element(canvas, "unlockPanel");
        // BuildManagers has already placed the manager, so this is the one that holds the weapon
        // lists. It gets its unlock images here, because they hang under the canvas.
        auto* manager = game::GameManager::Instance();
        manager->_imageGunUnlockSmall =
            element(unlockPanel, "_imageGunUnlockSmall")->AddComponent<engine::Image>();
        manager->_imageGunUnlockFull =
            element(unlockPanel, "_imageGunUnlockFull")->AddComponent<engine::Image>();
        unlockPanel->SetActive(false);
    }

    void BuildManagers() {
        auto* managers = engine::GameObject::Create("Managers");
        auto* game = managers->AddComponent<game::GameManager>();
        // The manager gets the same entries that Pick searches, so the weapon handed to PickAGun
        // is one that the manager knows.
        game->specialGunObjects = specials.infos;
        game->stunGunObjects = stuns.infos;
        game->GunPositionTrans = engine::GameObject::Create("GunPosition")->transform();

        managers->AddComponent<game::TouchManager>();
        managers->AddComponent<game::FlashlightPlugin>();
        managers->AddComponent<game::UserDatas>();

        auto* sound = engine::GameObject::Create("SoundManager");
        auto* sounds = sound->AddComponent<game::SoundManager>();
        sound->AddComponent<engine::AudioSource>();
        for (const char* name : {"button_click", "Button_X", "empty", "bullet_drop", "reload"}) {
            sounds->sfx.push_back(engine::Resources::LoadAudioClip(std::string("Sounds/Effects/") + name));
        }
        // The journal names a clip by the last part of its path, so this one appears as
        // "lobby_theme".
        sounds->themeLobby = engine::Resources::LoadAudioClip("Sounds/Music/lobby_theme");
        music = engine::GameObject::Create("themeAudio")->AddComponent<engine::AudioSource>();
        music->setLoop(true);
        // The source stays quiet until the game plays it, so a line about the theme in the journal
        // comes from a deliberate start. The stun effect source below is set up the same way.
        music->setPlayOnAwake(false);
        sounds->themeAudio = music;
        loop = engine::GameObject::Create("stunEffectAudio")->AddComponent<engine::AudioSource>();
        loop->setLoop(true);
        loop->setPlayOnAwake(false);
        sounds->stunEffectAudio = loop;
    }
};

}  // namespace gunsim::test
