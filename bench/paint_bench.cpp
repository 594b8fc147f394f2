// The desktop renderer's frames while something moves, as a phone shows them: 1080 x 1920 with
// the layout scaled 2x, each case played frame by frame at 60 frames a second, every frame
// stepped and drawn offscreen. Each entry reports the frames it timed: `value` the median, `p99`
// and `worst`, in ms.
//
//   paint/list_drag            the special list dragged up 8 px a frame for 2 s
//   paint/list_release         the finger lifting after that drag, and 1.5 s of the list settling
//   paint/pistol_hold          a pistol in Hold, trigger held 3 s
//   paint/automatic_hold       an automatic in Hold, trigger held 3 s
//   paint/stun_hold            the stun gun's trigger held 3 s
//   paint/popup_after_still    the settings over home, tapped after 3 s still (1 s timed)
//   paint/back_to_list         back from the pistol's view to its list (1 s timed)
//   paint/language_switch      a language tapped on the first-run pop-up after 3 s still
//   paint/first_frame_after_still   the list dragged after 3 s still (the first 10 frames)
//
//     build/release/bench/paint_bench --benchmark_format=json
#include <benchmark/benchmark.h>

#ifdef GUNSIM_HAVE_DESKTOP
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/AppScreens.h"
#include "bench/BenchSession.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutFit.h"
#include "engine/ui/Screen.h"
#include "hosts/desktop/UiRenderer.h"
#include "hosts/session/LocalServices.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1080, kHeight = 1920;

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())))];
}

// A session brought to a screen at the layout's size, then shown at a phone's, drawn offscreen.
class Phone {
  public:
    // Every frame of the way there is drawn, as the app draws it.
    explicit Phone(const std::string& route) {
        engine::Screen::SetResolution(kWidth, kHeight);
        _surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        if (!_renderer) throw std::runtime_error(SDL_GetError());
        _ui = std::make_unique<hosts::UiRenderer>(_renderer, _surface);
        std::istringstream lines(route);
        for (std::string verb, arg; lines >> verb;) {
            if (verb == "ad-close") {
                _app.Play("ad-close\n");
                continue;
            }
            lines >> arg;
            if (verb == "wait") {
                Frames(static_cast<int>(std::lround(std::stod(arg) * 60)), false);
            } else if (verb == "click" || verb == "click-gun") {
                Tap(verb == "click" ? arg : "item_" + arg);
                Frames(2, false);
            } else {
                throw std::runtime_error("a route this bench cannot play: " + verb);
            }
        }
    }
    ~Phone() {
        _ui.reset();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
    }
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    void Frames(int count, bool timed) {
        for (int i = 0; i < count; ++i) {
            const auto start = Clock::now();
            _app.Frame();
            engine::LayoutFit::Apply();
            _ui->SetTorch(hosts::TorchIsOn());
            _ui->Draw();
            SDL_RenderFlush(_renderer);
            if (timed) _times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
    }
    engine::InputSystem& input() { return _app.session().engine().Service<engine::InputSystem>(); }
    // A tap on the centre of the named control (pressed and lifted within a frame).
    void Tap(const std::string& name) {
        engine::GameObject* control = engine::GameObject::Find(name);
        if (!control) throw std::runtime_error("nothing to tap: " + name);
        const engine::Vector2 at = engine::Layout::ScreenRect(*control->transform()).Centre();
        input().PointerDown(at.x, at.y);
        input().PointerUp();
    }
    const std::vector<double>& times() const { return _times; }

  private:
    bench::BenchSession _app;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<hosts::UiRenderer> _ui;
    std::vector<double> _times;
};

void Report(benchmark::State& state, const std::vector<double>& times) {
    state.counters["value"] = Percentile(times, 0.5) * 1e3;
    state.counters["p99"] = Percentile(times, 0.99) * 1e3;
    state.counters["worst"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end()) * 1e3;
}

void Drag(Phone& phone, int frames, bool timed) {
    float y = 1600;
    phone.input().PointerDown(540, y);
    phone.Frames(1, timed);
    for (int i = 0; i < frames; ++i) {
        y -= 8;
        phone.input().PointerMove(540, y);
        phone.Frames(1, timed);
    }
}

void Hold(Phone& phone, float x, float y) {
    phone.input().PointerDown(x, y);
    phone.Frames(180, true);
    phone.input().PointerUp();
}

using namespace bench::routes;
const std::vector<std::pair<std::string, std::function<void(Phone&)>>>& Cases() {
    static const std::vector<std::pair<std::string, std::function<void(Phone&)>>> cases = {
        {"list_drag", [](Phone& p) { Drag(p, 120, true); }},
        {"list_release",
         [](Phone& p) {
             Drag(p, 120, false);
             p.input().PointerUp();
             p.Frames(90, true);
         }},
        {"pistol_hold",
         [](Phone& p) {
             p.Tap("modeHoldBtn");
             p.Frames(30, false);
             Hold(p, 540, 840);
         }},
        {"automatic_hold",
         [](Phone& p) {
             p.Tap("modeHoldBtn");
             p.Frames(30, false);
             Hold(p, 540, 840);
         }},
        {"stun_hold", [](Phone& p) { Hold(p, 540, 840); }},
        {"popup_after_still",
         [](Phone& p) {
             p.Frames(180, false);
             p.Tap("settingButton");
             p.Frames(60, true);
         }},
        {"back_to_list",
         [](Phone& p) {
             p.Frames(60, false);
             p.Tap("backButton");
             p.Frames(60, true);
         }},
        {"language_switch",
         [](Phone& p) {
             p.Frames(180, false);
             p.Tap("language_PO");
             p.Frames(60, true);
         }},
        {"first_frame_after_still",
         [](Phone& p) {
             p.Frames(180, false);
             Drag(p, 9, true);
         }},
    };
    return cases;
}

std::string RouteOf(const std::string& key) {
    if (key == "pistol_hold" || key == "back_to_list") return kToSpecialView;
    if (key == "automatic_hold") return kToSpecialList + "click-gun special_3\nwait 1\n";
    if (key == "stun_hold") return kToStunView;
    if (key == "popup_after_still") return kToHome;
    if (key == "language_switch") return kToLanguage;
    return kToSpecialList;
}

const bool registered = [] {
    for (const auto& [key, play] : Cases()) {
        benchmark::RegisterBenchmark(("paint/" + key).c_str(), [key, play](benchmark::State& state) {
            std::vector<double> times;
            for (auto _ : state) {
                Phone phone(RouteOf(key));
                play(phone);
                times.insert(times.end(), phone.times().begin(), phone.times().end());
            }
            Report(state, times);
        })->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    return true;
}();

}  // namespace
#endif
