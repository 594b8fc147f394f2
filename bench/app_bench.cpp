// The app's own figures, each measured in this run and reported as counters next to its target:
//   HeadlessPeakMemory    the peak resident memory of the gunsim executable playing a short
//                         headless session (target 64 MiB)
//   HeadlessFiringFrame   one 60 Hz frame of the game scene in the firing view, no window
//                         (median; target 83 us, 1 % of a 120 Hz frame)
//   StartUpToFirstFrame   a first launch: the session opened, the start-up scene loaded and its
//                         first frame run (median; target 150 ms)
//   DesktopFrame540x960   one frame drawn offscreen at 540 x 960 by the desktop renderer, the
//                         frame's engine step included (median; target 4 ms)
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/ui/Screen.h"
#include "hosts/headless/AppSession.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/Script.h"
#include "hosts/headless/ScriptRunner.h"
#include "platform/Services.h"
#ifdef GUNSIM_HAVE_DESKTOP
#include <SDL.h>

#include "hosts/desktop/UiRenderer.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The demo session (a first launch, a pistol fired empty and reloaded) with the free-unlock
// panel closed after it: the weapon in hand, in the firing view.
std::string ToFiringView() {
    return std::string(hosts::HeadlessHost::DemoScript()) + "click closeFreeGunButton\nwait 1\n";
}

// A fresh data directory, removed with the object: every session is a first launch.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gunsim-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
        _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& path() const { return _path; }

  private:
    std::filesystem::path _path;
};

// One app launch on its own directory, ended as a process exit would end it.
class Launch {
  public:
    Launch() {
        hosts::HostOptions options;
        options.headless = true;
        options.dataDir = _dir.path();
        _session = std::make_unique<hosts::AppSession>(
            options, [](engine::Engine&) { engine::Screen::SetResolution(kWidth, kHeight); });
    }
    ~Launch() {
        _session.reset();
        platform::Services::Reset();
        engine::Application::Reset();
    }

    hosts::AppSession& session() { return *_session; }
    void Play(const std::string& lines) {
        std::istringstream text(lines);
        std::ostringstream said;
        hosts::ScriptRunner(*_session, said).Run(hosts::Script::Parse(text));
    }

  private:
    ScratchDir _dir;
    std::unique_ptr<hosts::AppSession> _session;
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<size_t>(fraction * static_cast<double>(values.size())))];
}

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Each iteration's time, kept for the median that Google Benchmark's mean would hide.
void ReportTimes(benchmark::State& state, const std::vector<double>& microseconds, const char* unit,
                 double scale, double target) {
    state.counters[std::string("median_") + unit] = Percentile(microseconds, 0.5) / scale;
    state.counters[std::string("p99_") + unit] = Percentile(microseconds, 0.99) / scale;
    state.counters[std::string("target_") + unit] = target;
}

// This process's resident size now, in MiB.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// The executable as a user runs it, in a child process; its peak resident size from wait4.
// A forked child starts with the pages of this process counted as its own, and the kernel keeps
// that count in the peak across the exec; so the benchmark is registered first, while this
// process is still small, and says so when it is not.
void HeadlessPeakMemory(benchmark::State& state) {
    ScratchDir dir;
    std::filesystem::path script = dir.path() / "session.txt";
    std::ofstream(script) << ToFiringView();
    std::string scriptPath = script.string();
    double peakMiB = 0;
    double parentMiB = 0;
    int run = 0;
    for (auto _ : state) {
        // The script answers the first-run language pop-up: each run has a directory of its own.
        std::string data = (dir.path() / ("data" + std::to_string(run++))).string();
        parentMiB = std::max(parentMiB, ResidentMiB());
        pid_t child = fork();
        if (child == 0) {
            int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
            }
            execl(GUNSIM_EXECUTABLE, GUNSIM_EXECUTABLE, "--headless", "--data-dir", data.c_str(), "--script",
                  scriptPath.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the headless session did not run to its end");
            return;
        }
        peakMiB = std::max(peakMiB, static_cast<double>(usage.ru_maxrss) / 1024.0);  // ru_maxrss is in KiB
    }
    if (peakMiB <= parentMiB) {
        state.SkipWithError(
            "the child's peak cannot be told from this process's size: run this benchmark first");
        return;
    }
    state.counters["peak_MiB"] = peakMiB;
    state.counters["target_MiB"] = 64;
}
BENCHMARK(HeadlessPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

void HeadlessFiringFrame(benchmark::State& state) {
    Launch app;
    app.Play(ToFiringView());
    std::vector<double> times;
    times.reserve(100000);
    for (auto _ : state) {
        auto start = Clock::now();
        app.session().Advance(hosts::AppSession::kFrame);
        times.push_back(MicrosecondsSince(start));
    }
    ReportTimes(state, times, "us", 1, 83);
}
BENCHMARK(HeadlessFiringFrame)->Unit(benchmark::kMicrosecond);

void StartUpToFirstFrame(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            Launch app;
            app.session().Advance(hosts::AppSession::kFrame);
            times.push_back(MicrosecondsSince(start));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    ReportTimes(state, times, "ms", 1000, 150);
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

#ifdef GUNSIM_HAVE_DESKTOP
void DesktopFrame540x960(benchmark::State& state) {
    Launch app;
    app.Play(ToFiringView());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    std::vector<double> times;
    times.reserve(20000);
    {
        hosts::UiRenderer ui(renderer);
        ui.Draw();  // the pictures and texts of the view become textures once
        for (auto _ : state) {
            auto start = Clock::now();
            app.session().Advance(hosts::AppSession::kFrame);
            ui.Draw();
            SDL_RenderFlush(renderer);
            times.push_back(MicrosecondsSince(start));
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    ReportTimes(state, times, "ms", 1000, 4);
}
BENCHMARK(DesktopFrame540x960)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
