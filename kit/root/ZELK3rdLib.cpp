/*
 * Wires the kit root into the running app: creation resolves the master library, the first run
 * hands the child libraries to it and asks for the remote configuration, and each frame drives the
 * offline notice and the debug gesture. The remote answer comes back through a callback into the
 * force-update handling, which works on the pop-up objects set with the scene. Managers are
 * reached through Required, so a missing one throws out of the step that needed it.
 */
#include "kit/root/ZELK3rdLib.h"

#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Screen.h"
#include "foundation/Debug.h"
#include "kit/ads/AdMHighFather.h"
#include "kit/remote/FireBaseManager.h"
#include "kit/root/CONSTANT.h"
#include "kit/root/ErrorText.h"
#include "kit/root/MasterLib.h"
#include "kit/root/Required.h"
#include "platform/Services.h"
#include "platform/social/SocialService.h"

namespace ZELK {

void ZELK3rdLib::Awake() {
    Singleton<ZELK3rdLib>::Awake();
    if (_isDontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
    // A library set with the scene wins; the search, which includes inactive children, only fills
    // an empty reference. It has to happen here because Start uses _masterLib.
    if (!_masterLib) _masterLib = GetComponentInChildren<MasterLib>(true);
    // Nothing in the app writes this key; it counts only when stored from outside.
    _countOpenApp = engine::PlayerPrefs::GetInt(CONSTANT::COUNT_OPEN_APP, -1) + 1;
}

void ZELK3rdLib::Start() {
    engine::Application::setSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::Application::setTargetFrameRate(120);
    if (_isAutoInit) {
        _masterLib->InitChildLib(
            [] { game::Debug::Log("=====> <color=#00FF00>Init done all!</color> <====="); });
    }
    // The answer may come minutes later; by then this component may be gone.
    engine::Ref<ZELK3rdLib> self(this);
    (void)Required(FireBaseManager::Instant())
        .GetValueRemote(CONSTANT::FORCE_UPDATE, [self](const platform::ConfigValue& value) {
            if (self) self->OnForceUpdate(value);
        });
    StartSocialSdk();
}

void ZELK3rdLib::OnForceUpdate(const platform::ConfigValue& value) {
    try {
        std::string parseError;
        // A text that is not JSON at all counts as a value without members, as a bare text does.
        const engine::Json update =
            engine::Json::TryParse(value.StringValue(), &parseError).value_or(engine::Json());
        // The comparison is exact text, not an ordering: with "1.2.0" wanted, a running "1.2" or
        // "1.3.0" both bring up the pop-up. A missing or non-text version counts as a mismatch
        // too.
        const auto wanted = update["version"].tryString();
        if (!wanted || *wanted != engine::Application::version()) _popupForceUpdate->SetActive(true);
        // Checked after the version step, so a value that is not an object has already shown the
        // pop-up by the time this throws; the catch below turns the throw into a log line.
        if (!update.isObject()) {
            throw std::invalid_argument("\"force\" cannot be read from a value that is not a JSON object" +
                                        (parseError.empty() ? std::string() : " (" + parseError + ")"));
        }
        // Read whether or not the version matched, so the quit handlers can be wired while the
        // pop-up stays hidden.
        if (update["force"].asBool()) {
            // The pop-up's buttons are made when it first shows; a forced update wires them now.
            _popupForceUpdate->BuildPendingContent();
            const auto quit = [] { engine::Application::Quit(); };
            _forceUpdateNo->onClick.AddListener(quit);
            _forceUpdateBlackPanel->onClick.AddListener(quit);
        }
    } catch (...) {
        game::Debug::LogError("===>Error on set forceupdate popup!<==== " + CurrentErrorText());
    }
}

void ZELK3rdLib::StartSocialSdk() {
    platform::SocialService& social = platform::Services::Get<platform::SocialService>();
    // An SDK that is already running is activated at once; otherwise activation waits for the
    // answer to Init. The callback keeps a plain reference, so the service object must still exist
    // when Init answers.
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        social.Init([&social] { social.ActivateApp(); });
    }
}

void ZELK3rdLib::Update() {
    // The connection is asked for only when a notice object is set, so a scene without one needs
    // no ad library for this step.
    if (_noInternetDebug) _noInternetDebug->SetActive(!CheckInternetConnection());
    if (_isShowDebug && _notiDebug) WatchDebugGesture();
}

// Counts lifts of the fourth finger while the first three stay down. The count survives frames in
// which the spacing is off, but dropping below three touches clears it.
void ZELK3rdLib::WatchDebugGesture() {
    const int touches = engine::Input::touchCount();
    if (touches < 3) {
        _devTapCount = 0;
        return;
    }
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    const engine::Vector2 first = engine::Input::GetTouch(0).position;
    const engine::Vector2 second = engine::Input::GetTouch(1).position;
    const engine::Vector2 third = engine::Input::GetTouch(2).position;
    // On a 1080 pixel wide screen width / 4 is 270, so the first two fingers must be at least 810
    // apart: 1080 - 810 = 270 passes, 1080 - 809 = 271 returns.
    if (static_cast<float>(width) - (first - second).magnitude() > static_cast<float>(width / 4)) return;
    if (static_cast<float>(height) - (third - second).magnitude() > static_cast<float>(height / 4)) return;
    // The Ended phase marks the lift, so a resting fourth finger adds nothing.
    if (touches == 4 && engine::Input::GetTouch(3).phase == engine::TouchPhase::Ended) ++_devTapCount;
    if (_devTapCount >= 5 && !_notiDebug->activeSelf()) _notiDebug->SetActive(true);
}

void ZELK3rdLib::ShowPopUpRate(bool isShow) {
    // Only the key's presence matters, not its value, and hiding is never refused.
    if (isShow && engine::PlayerPrefs::HasKey(CONSTANT::RATE_CHECK)) return;
    _popupRate->SetActive(isShow);
}

void ZELK3rdLib::GotoMarket() {
    engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
}

void ZELK3rdLib::CloseApplication() {
    engine::Application::Quit();
}

bool ZELK3rdLib::CheckInternetConnection() {
    return Required(AdMHighFather::Instant()).CheckInternetConnection();
}

}  // namespace ZELK
