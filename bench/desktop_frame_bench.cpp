// The desktop renderer's frame of every screen at a phone's 1080 x 1920, the baseline the web
// build's frame is held to (bench/web/web_bench.mjs runs this beside the browser and compares).
//
//   desktop_frame_1080/<screen>   ms   one 60 Hz frame: the engine's step, the draw list painted
//                                      offscreen by the SDL software renderer and flushed (median)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "bench/AppScreens.h"
#include "bench/BenchSession.h"
#include "hosts/desktop/UiRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

void DesktopFrame(benchmark::State& state, const bench::AppScreen& screen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(0) != 0) throw std::runtime_error(SDL_GetError());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<double> times;
    {
        bench::BenchSession session(kWidth, kHeight);
        session.GoTo(screen);
        hosts::UiRenderer ui(renderer);
        // The first frames decode and upload the screen's pictures; a frame of play does not.
        for (int i = 0; i < 10; ++i) {
            session.Frame();
            ui.Draw();
        }
        for (auto _ : state) {
            const auto start = Clock::now();
            session.Frame();
            ui.Draw();
            SDL_RenderFlush(renderer);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    std::sort(times.begin(), times.end());
    state.counters["value"] = times.empty() ? 0 : times[times.size() / 2];
}

const bool registered = [] {
    for (const auto& screen : bench::AppScreens()) {
        benchmark::RegisterBenchmark(("desktop_frame_1080/" + screen.key).c_str(),
                                     [&screen](benchmark::State& state) { DesktopFrame(state, screen); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(60);
    }
    return true;
}();

}  // namespace
