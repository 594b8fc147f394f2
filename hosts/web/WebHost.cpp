#include "hosts/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "data/StoredPrefsMerge.h"
#include "data/UserDatas.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/ui/LayoutFit.h"
#include "engine/ui/Screen.h"
#include "hosts/session/AppSession.h"
#include "hosts/session/LocalServices.h"
#include "hosts/web/CanvasPainter.h"
#include "hosts/web/WebAudioBackend.h"
#include "data/SaveRecordKey.h"
#include "platform/Services.h"
#include "platform/application/web/WebApplicationServices.h"
#include "platform/device/WebDeviceBridge.h"
#include "platform/storage/web/WebStorage.h"

namespace hosts {

namespace {

using PrefsFileValues = engine::PrefsFile::Values;

// How long a frame may spend building a scene (more, by the step that crosses it).
constexpr std::chrono::milliseconds kBuildPerFrame{25};

// Standard gravity, in m/s^2: the browser reports acceleration in m/s^2, the app reads g.
constexpr double kGravity = 9.80665;

WebHost* gHost = nullptr;

engine::InputSystem& Input() {
    return WebHost::Current()->session().engine().Service<engine::InputSystem>();
}

// Device pixels per CSS pixel of the canvas: touch and mouse events come in CSS pixels.
double CanvasScale() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(WebHost::kCanvas, &cssWidth, &cssHeight);
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(WebHost::kCanvas, &width, &height);
    return cssWidth > 0 ? static_cast<double>(width) / cssWidth : 1.0;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
    if (!gHost) return EM_FALSE;
    const float scale = static_cast<float>(CanvasScale());
    engine::InputSystem& input = Input();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const int id = static_cast<int>(touch.identifier);
        const float x = static_cast<float>(touch.targetX) * scale,
                    y = static_cast<float>(touch.targetY) * scale;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.FingerDown(id, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input.FingerMove(id, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                input.FingerUp(id);
                break;
            default:
                input.FingerCancel(id);
                break;
        }
    }
    // Taken: the browser neither scrolls nor makes mouse events of it.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    if (!gHost || event->button != 0) return EM_FALSE;
    const float scale = static_cast<float>(CanvasScale());
    const float x = static_cast<float>(event->targetX) * scale,
                y = static_cast<float>(event->targetY) * scale;
    engine::InputSystem& input = Input();
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) input.PointerDown(x, y);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) input.PointerMove(x, y);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) input.PointerUp();
    return EM_TRUE;
}

// The mouse wheel or a touchpad over the canvas, in notches: a notch is about 100 pixels or 3
// lines of the page's own scrolling, and the page's "down" is the wheel turned towards the user.
EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void*) {
    if (!gHost) return EM_FALSE;
    const double perNotch = event->deltaMode == DOM_DELTA_PIXEL ? 100 : event->deltaMode == DOM_DELTA_LINE ? 3 : 0.1;
    const float scale = static_cast<float>(CanvasScale());
    engine::InputSystem& input = Input();
    input.PointerMove(static_cast<float>(event->mouse.targetX) * scale, static_cast<float>(event->mouse.targetY) * scale);
    input.Scroll(static_cast<float>(event->deltaX / perNotch), static_cast<float>(-event->deltaY / perNotch));
    return EM_TRUE;  // the page itself does not scroll
}

// On a computer, as on the desktop: the space bar is a shake, Escape the phone's back key.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    if (!gHost || event->repeat) return EM_FALSE;
    const std::string_view code = event->code;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    engine::InputSystem& input = Input();
    if (code == "Space") {
        input.SetAcceleration(0, down ? 4.f : -1.f, 0);
        down ? input.KeyDown(engine::KeyCode::Space) : input.KeyUp(engine::KeyCode::Space);
        return EM_TRUE;
    }
    if (code == "Escape") {
        down ? input.KeyDown(engine::KeyCode::Escape) : input.KeyUp(engine::KeyCode::Escape);
        return EM_TRUE;
    }
    return EM_FALSE;
}

// The browser's axes point the other way from the phone engine's (a phone held upright reads
// y = +1 g in a browser and -1 g in the app), so the reading is turned round as it comes in.
// A reading the sensor did not give arrives as NaN; the event's supportedFields cannot tell,
// as this Emscripten never fills it in.
EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* event, void*) {
    if (!gHost || !std::isfinite(event->accelerationIncludingGravityX) ||
        !std::isfinite(event->accelerationIncludingGravityY) ||
        !std::isfinite(event->accelerationIncludingGravityZ))
        return EM_FALSE;
    Input().SetAcceleration(static_cast<float>(-event->accelerationIncludingGravityX / kGravity),
                            static_cast<float>(-event->accelerationIncludingGravityY / kGravity),
                            static_cast<float>(-event->accelerationIncludingGravityZ / kGravity));
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (!gHost) return EM_FALSE;
    gHost->PageVisible(!event->hidden);
    return EM_FALSE;
}

// clang-format off
EM_JS(void, page_vibrate, (double milliseconds), {
    GS.device.vibrate(milliseconds);
});
EM_JS(void, page_torch, (int on), {
    GS.device.torch(on);
});
EM_JS(int, page_camera_torch, (), {
    return GS.device.cameraTorch() ? 1 : 0;
});
EM_JS(void, page_flash_setting, (int on, int starting), {
    GS.device.flashSetting(!!on, !!starting);
});
// clang-format on

std::shared_ptr<platform::WebDeviceBridge> MakeDeviceBridge() {
    return std::make_shared<platform::WebDeviceBridge>(platform::WebDeviceBridge::Page{
        .vibrate =
            [](std::chrono::milliseconds length) { page_vibrate(static_cast<double>(length.count())); },
        .torch = [](bool on) { page_torch(on ? 1 : 0); },
        .cameraTorch = [] { return page_camera_torch() != 0; },
    });
}

// The app closed (a button that quits, or back on the home screen): the page is left.
EM_JS(void, page_quit, (), { GS.quit(); });

// Whether the files a scene reads as it is built have arrived (page/files.js): those of the
// start-up scene come before the app starts, those of the game scene (build index 1) while the
// loading screen runs.
EM_JS(int, page_files_ready, (int stage), { return GS.files.ready(stage) ? 1 : 0; });

// Counts the app's frames for the page, painted or not (a frame like the last one paints nothing).
EM_JS(void, page_count_frame, (), { GS.frames = (GS.frames || 0) + 1; });


PrefsFileValues ReadPrefs(const std::string& text) {
    try {
        return engine::PrefsFile::Read(text).values;
    } catch (const std::exception&) {
        return {};
    }
}

// Another copy of the app (a second tab) stored settings since this one read or wrote them:
// both copies' changes go into the settings store, the unlocks of both are kept.
void MergeStoredSettings(const std::filesystem::path& dataDir, const std::string& base, const std::string& stored) {
    engine::PlayerPrefs::Save();
    std::ifstream in(dataDir / "prefs.json", std::ios::binary);
    const PrefsFileValues ours = ReadPrefs(std::string(std::istreambuf_iterator<char>(in), {}));
    game::UserDatas* record = game::UserDatas::Instance();
    const game::StoredPrefsMerge::Result merged = game::StoredPrefsMerge::Merge(
        ReadPrefs(base), ours, ReadPrefs(stored), game::SaveRecordKey::Value, record->Passphase);
    for (const auto& [key, value] : ours)
        if (!merged.values.contains(key)) engine::PlayerPrefs::DeleteKey(key);
    for (const auto& [key, value] : merged.values) {
        if (const int* i = std::get_if<int>(&value)) engine::PlayerPrefs::SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value)) engine::PlayerPrefs::SetFloat(key, *f);
        else engine::PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
    // The live list follows the record (a list not loaded yet reads the merged record).
    if (!merged.added.empty()) record->setUnlockedList(merged.unlocked);
    engine::PlayerPrefs::Save();
    std::string added;
    for (const std::string& id : merged.added) added += (added.empty() ? "" : ", ") + id;
    engine::Log::Info("WebHost: the settings another tab stored are merged in" +
                      (added.empty() ? std::string() : "; unlocks it added: " + added));
}

void RunFrame(void*) {
    if (gHost) gHost->Frame();
}

}  // namespace

WebHost* WebHost::Current() {
    return gHost;
}

void WebHost::Start(const HostOptions& options) {
    gHost = new WebHost(options);
    gHost->ListenToThePage();
    platform::WebStorage::OfferDownloads(gHost->_session->dataDir());
    platform::WebStorage::Watch(gHost->_session->dataDir(), [](const std::string& base, const std::string& stored) {
        MergeStoredSettings(gHost->_session->dataDir(), base, stored);
    });
    // 0 frames a second: the browser's animation frame, at the display's rate.
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, EM_FALSE);
}

WebHost::WebHost(const HostOptions& options) {
    _painter = std::make_unique<CanvasPainter>();
    _audio = std::make_shared<WebAudioBackend>();
    _session = std::make_unique<AppSession>(options, [this](engine::Engine&) {
        FitScreen();
        engine::Application::SetServices(std::make_shared<engine::WebApplicationServices>());
        platform::Services::Provide<platform::DeviceBridge>(MakeDeviceBridge());
        engine::AudioSystem::Current().setBackend(_audio);
        engine::SceneManager::SetFilesReady([](int buildIndex) { return page_files_ready(buildIndex == 0 ? 0 : 1) != 0; });
        // The game scene is built while the loading screen runs: a part of it in each frame, so
        // that the bar keeps moving and no frame holds the page for long on a slow phone.
        engine::SceneManager::SetBuildBudget(kBuildPerFrame);
    });
}

double WebHost::TimedFrame() {
    page_count_frame();
    FitScreen();
    const double start = emscripten_get_now();
    _session->Advance(AppSession::kFrame);
    engine::LayoutFit::Apply();  // the canvases this frame made
    auto bridge = platform::Services::Find<platform::DeviceBridge>();
    auto* web = dynamic_cast<platform::WebDeviceBridge*>(bridge.get());
    _painter->Paint(web && web->lampLit());
    return emscripten_get_now() - start;
}

void WebHost::PageVisible(bool visible) {
    if (_handedOver) return;
    SetAppForeground(visible);
    _audio->SetPageVisible(visible);
    // A hidden page may be closed without another frame: what changed goes to storage now.
    if (!visible) {
        engine::PlayerPrefs::Save();
        engine::Log::Flush();  // the lines since the last frame's end into log.txt
        platform::WebStorage::PersistChanges(_session->dataDir());
    }
}

void WebHost::HandOver(bool write) {
    if (_handedOver) return;
    _handedOver = true;
    if (write) engine::PlayerPrefs::Save();
    SetAppForeground(false);
    _audio->SetPageVisible(false);
    emscripten_cancel_main_loop();
    engine::Log::Info(write ? "WebHost: the app continues in another tab; this one has saved and stopped"
                            : "WebHost: another tab took the app over; this one has stopped without saving");
}

WebHost::~WebHost() = default;

void WebHost::ListenToThePage() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_FALSE, OnWheel);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_devicemotion_callback(nullptr, EM_TRUE, OnMotion);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

// The canvas fills the page in CSS pixels; its backing store is that size in device pixels.
void WebHost::FitScreen() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int current = 0, currentHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &current, &currentHeight);
    if (current != width || currentHeight != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
    engine::Screen::SetResolution(width, height);
    engine::LayoutFit::Apply();
}

void WebHost::Frame() {
    page_count_frame();
    FitScreen();
    // The clock runs from the first frame: the loading screen's bar moves while the files the
    // game scene reads come (it is built once they are in).
    const double now = emscripten_get_now() / 1000.0;
    if (!_clockRunning) {
        _clockRunning = true;
        _start = _last = now;
    }
    const double dt = now - _last;
    _last = now;
    _session->engine().StepWallClock(dt, now - _start);
    TellFlashSetting();
    if (_backPressed) {
        _backPressed = false;
        Input().KeyUp(engine::KeyCode::Escape);
    }
    engine::LayoutFit::Apply();  // the canvases this frame made
    auto bridge = platform::Services::Find<platform::DeviceBridge>();
    auto* web = dynamic_cast<platform::WebDeviceBridge*>(bridge.get());
    _painter->Paint(web && web->lampLit());
    platform::WebStorage::PersistChanges(_session->dataDir());
    if (_session->quitRequested()) {
        emscripten_cancel_main_loop();
        page_quit();
    }
}

// The camera is asked for when the person turns Flash on in Settings, or as the app starts
// with it on (after a word of explanation), never first at a shot.
void WebHost::TellFlashSetting() {
    if (!_clockRunning) return;
    const bool flash = engine::PlayerPrefs::GetInt(kFlashSetting, 1) == 1;
    if (_flashTold && flash == _flash) return;
    page_flash_setting(flash ? 1 : 0, _flashTold ? 0 : 1);
    _flash = flash;
    _flashTold = true;
}

void WebHost::PressBack() {
    if (_handedOver || _backPressed) return;
    Input().KeyDown(engine::KeyCode::Escape);
    _backPressed = true;
}

}  // namespace hosts
