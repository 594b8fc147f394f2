// The app's own figures. Every entry's name starts with the key of its figure, and the figure is
// the entry's counter `value` (read it with --benchmark_format=json); `target` is beside it.
//
//   peak_memory/headless          MiB   the headless executable's peak resident size through every
//                                       screen (wait4 of the child process)
//   start_ratio                   x     a whole first launch of the headless executable with a
//                                       script of `wait 0`, against a do-nothing program linked
//                                       with the same libraries, runs interleaved (median of the
//                                       pairs' ratios; one_frame beside: the launch through its
//                                       first frame)
//   headless_frame/<view>/<mode>  us    one 60 Hz frame with no window (median)
//   hit_test/<screen>             us    the pointer's hit test at one point of the screen (median
//                                       over a grid of points)
//   destroy/<count>               ms    destroying that many objects in one frame, each with a
//                                       component and a running routine
//   durable_save_ratio            x     a save of the record stored durably (JSON, encrypt, the
//                                       settings file written and flushed) against one PBKDF2 of
//                                       1000 iterations plus the same writes and flushes, interleaved
//   peak_memory/desktop           MiB   the desktop executable's peak resident size through every
//                                       screen, each drawn at 540 x 960 by the desktop renderer
//   desktop_frame_1080/<screen>   ms    one frame (engine step and drawing) of the desktop renderer
//   desktop_frame_540/<screen>          at 1080 x 1920 or 540 x 960, offscreen (median; p99 beside)
//   first_frame/<screen>          ms    the slowest of the frames from the tap that opens a list or
//                                       a firing view until it is shown, at 1080 x 1920 (median
//                                       over fresh launches; the worst beside)
//
// The harness that brings a session to each screen is BenchSession with AppScreens.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/AppScreens.h"
#include "bench/BenchSession.h"
#include "bench/ScratchDir.h"
#include "bench/Spinner.h"
#include "data/Security.h"
#include "data/UserDatas.h"
#include "engine/app/Application.h"
#include "engine/core/EngineConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#ifdef GUNSIM_HAVE_DESKTOP
#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "hosts/desktop/UiRenderer.h"
#include "hosts/session/LocalServices.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<size_t>(fraction * static_cast<double>(values.size())))];
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The figure of a timed entry: the median of its samples (in the unit of `scale` seconds), with
// the 99th percentile beside it.
void ReportMedian(benchmark::State& state, const std::vector<double>& seconds, double scale, double target) {
    state.counters["value"] = Percentile(seconds, 0.5) / scale;
    state.counters["p99"] = Percentile(seconds, 0.99) / scale;
    state.counters["target"] = target;
}

// This process's resident size now, in MiB.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

struct ChildRun {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time
    double peakMiB = 0;
};

// Runs a program to its end with its output thrown away: whether it exited with status 0, its
// wall time and its peak resident size (wait4).
ChildRun RunChild(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    auto start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    ChildRun run;
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
    run.seconds = SecondsSince(start);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return run;
}

std::filesystem::path WriteScript(const bench::ScratchDir& dir, const std::string& name,
                                  const std::string& text) {
    std::filesystem::path path = dir.path() / name;
    std::ofstream(path) << text;
    return path;
}

// The peak resident size of `executable` playing `script` through every screen, a fresh data
// directory each run. A forked child starts with the pages of this process counted as its own,
// and the kernel keeps that count in the peak across the exec; so these entries are registered
// first, while this process is still small, and say so when it is not.
void PeakMemory(benchmark::State& state, const char* executable, const std::string& script,
                const bench::ScratchDir& dir, const char* session, double targetMiB) {
    double peakMiB = 0;
    double parentMiB = 0;
    int run = 0;
    for (auto _ : state) {
        std::string data = (dir.path() / ("data" + std::to_string(run++))).string();
        parentMiB = std::max(parentMiB, ResidentMiB());
        ChildRun child = RunChild({executable, "--headless", "--data-dir", data, "--script", script});
        if (!child.ok) {
            state.SkipWithError(
                (std::string("the ") + session + " session through every screen did not run to its end")
                    .c_str());
            return;
        }
        peakMiB = std::max(peakMiB, child.peakMiB);
    }
    if (peakMiB <= parentMiB) {
        state.SkipWithError("the child's peak cannot be told from this process's size: run this entry first");
        return;
    }
    state.counters["value"] = peakMiB;
    state.counters["target"] = targetMiB;
}

void PeakMemoryHeadless(benchmark::State& state) {
    bench::ScratchDir dir;
    std::string script = WriteScript(dir, "tour.txt", bench::routes::kTour).string();
    PeakMemory(state, GUNSIM_EXECUTABLE, script, dir, "headless", 24);
}

// A real first launch each time: a new process on a new data directory. The three programs
// run in turn, and each launch is compared with the do-nothing program run beside it, so that
// the machine's drift between pairs cancels out; the figure is the median of those ratios.
// `wait 0` runs no frame: the launch is set up (data directory, services, start-up scene, every
// object awake) and ends. `one_frame` is the same launch through its first frame as well.
void StartRatio(benchmark::State& state) {
    bench::ScratchDir dir;
    const std::string noFrame = WriteScript(dir, "wait0.txt", "wait 0\n").string();
    const std::string oneFrame = WriteScript(dir, "frame1.txt", "wait 0.016\n").string();
    std::vector<double> app, floor, frame, ratio, cpuRatio, frameRatio;
    int run = 0;
    auto launch = [&](const std::string& script) {
        const std::string data = (dir.path() / ("data" + std::to_string(run++))).string();
        ChildRun child = RunChild({GUNSIM_EXECUTABLE, "--headless", "--data-dir", data, "--script", script});
        std::filesystem::remove_all(data);
        return child;
    };
    for (auto _ : state) {
        ChildRun started = launch(noFrame);
        ChildRun nothing = RunChild({GUNSIM_FLOOR_EXECUTABLE});
        ChildRun framed = launch(oneFrame);
        if (!started.ok || !nothing.ok || !framed.ok) {
            state.SkipWithError("a launch did not run to its end");
            return;
        }
        app.push_back(started.seconds);
        floor.push_back(nothing.seconds);
        frame.push_back(framed.seconds);
        ratio.push_back(started.seconds / nothing.seconds);
        cpuRatio.push_back(started.cpuSeconds / std::max(nothing.cpuSeconds, 1e-6));
        frameRatio.push_back(framed.seconds / nothing.seconds);
    }
    state.counters["value"] = Percentile(ratio, 0.5);
    state.counters["cpu_ratio"] = Percentile(cpuRatio, 0.5);
    state.counters["one_frame"] = Percentile(frameRatio, 0.5);
    state.counters["app_ms"] = Percentile(app, 0.5) * 1e3;
    state.counters["one_frame_ms"] = Percentile(frame, 0.5) * 1e3;
    state.counters["floor_ms"] = Percentile(floor, 0.5) * 1e3;
    state.counters["target"] = 1.2;
}

void HeadlessFrame(benchmark::State& state, const std::string& route) {
    bench::BenchSession app;
    app.Play(route);
    std::vector<double> times;
    times.reserve(200000);
    for (auto _ : state) {
        auto start = Clock::now();
        app.Frame();
        times.push_back(SecondsSince(start));
    }
    ReportMedian(state, times, 1e-6, 10);
}

void HitTest(benchmark::State& state, const bench::AppScreen& screen) {
    bench::BenchSession app;
    app.GoTo(screen);
    // The centres of a grid of 60-pixel cells over the 540 x 960 screen.
    std::vector<engine::Vector2> points;
    for (int y = 30; y < 960; y += 60) {
        for (int x = 30; x < 540; x += 60)
            points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    const engine::EventSystem& events = *engine::EventSystem::current();
    std::vector<double> times;
    times.reserve(200000);
    size_t next = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        auto hits = events.RaycastAll(points[next++ % points.size()]);
        times.push_back(SecondsSince(start));
        benchmark::DoNotOptimize(hits);
    }
    ReportMedian(state, times, 1e-6, 20);
}

using bench::Forever;
using bench::Spinner;

// `count` objects under one parent, as a long list's entries are, each with a component that
// runs a routine; each is destroyed on its own, and the frame that carries it out is timed.
void DestroyObjects(benchmark::State& state, int count) {
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Engine engine;
            engine::GameObject* holder = engine::GameObject::Create("holder");
            std::vector<engine::GameObject*> objects;
            objects.reserve(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                auto* object = engine::GameObject::Create("entry");
                object->SetParent(holder);
                object->AddComponent<Spinner>()->StartCoroutine(Forever());
                objects.push_back(object);
            }
            engine.Step(1.0 / 60.0);
            for (auto* object : objects)
                engine::Destroy(object);
            state.ResumeTiming();
            auto start = Clock::now();
            engine.Step(1.0 / 60.0);
            times.push_back(SecondsSince(start));
            state.PauseTiming();
            if (holder->transform()->childCount() != 0 || engine.routines().running() != 0) {
                state.SkipWithError("objects or routines outlived their destruction");
            }
        }
        state.ResumeTiming();
    }
    ReportMedian(state, times, 1e-3, count == 100000 ? 100 : 0);
}

// The settings file's size now, to give the floor a file of the same size.
std::string SameSizeText(const std::filesystem::path& file) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    return std::string(error ? 0 : size, 'x');
}

// What every durable save costs at least: its key derivation, and its file written, flushed,
// renamed and its directory flushed.
void DurableFloor(const std::filesystem::path& dir, const std::string& text) {
    static const std::array<unsigned char, 32> salt{};
    std::array<unsigned char, 32> key{};
    PKCS5_PBKDF2_HMAC_SHA1("plovert", 7, salt.data(), static_cast<int>(salt.size()),
                           game::Security::DerivationIterations, static_cast<int>(key.size()), key.data());
    benchmark::DoNotOptimize(key);
    std::filesystem::path temporary = dir / "floor.json.tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (::write(fd, text.data(), text.size()) < 0) perror("floor write");
    ::fsync(fd);
    ::close(fd);
    std::filesystem::rename(temporary, dir / "floor.json");
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void DurableSaveRatio(benchmark::State& state) {
    bench::ScratchDir dir;
    std::filesystem::path data = dir.path() / "data";
    std::filesystem::path floorDir = dir.path() / "floor";
    std::filesystem::create_directories(floorDir);
    engine::Application::setPersistentDataPath(data);  // where an old save file would be looked for
    engine::Engine engine(engine::EngineConfig{data});
    auto* datas = engine::GameObject::Create("UserDatas")->AddComponent<game::UserDatas>();
    const std::vector<std::string> unlocked = {"special_1", "special_2", "special_4",
                                               "special_7", "stun_1",    "stun_3"};
    datas->UnlockedList();  // the record is read on first use
    datas->setUnlockedList(unlocked);
    engine::PlayerPrefs::Save();
    double saveSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        datas->setUnlockedList(unlocked);
        engine::PlayerPrefs::Save();
        double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        saveSeconds += seconds;
        std::string text = SameSizeText(data / "prefs.json");
        start = Clock::now();
        DurableFloor(floorDir, text);
        floorSeconds += SecondsSince(start);
    }
    state.counters["value"] = saveSeconds / floorSeconds;
    state.counters["target"] = 1.2;
}

#ifdef GUNSIM_HAVE_DESKTOP
// The tour through every screen with a picture of the screen after each step, so the desktop
// executable draws every screen with its renderer.
std::string TourWithScreenshots(const std::filesystem::path& dir) {
    std::istringstream tour(bench::routes::kTour);
    std::string script;
    int shot = 0;
    for (std::string line; std::getline(tour, line);) {
        script += line + "\n";
        if (line.rfind("wait", 0) == 0)
            script += "screenshot " + (dir / ("shot" + std::to_string(shot++) + ".png")).string() + "\n";
    }
    return script;
}

void PeakMemoryDesktop(benchmark::State& state) {
    bench::ScratchDir dir;
    std::string script = WriteScript(dir, "tour.txt", TourWithScreenshots(dir.path())).string();
    PeakMemory(state, GUNSIM_DESKTOP_EXECUTABLE, script, dir, "desktop", 64);
}

// The desktop host's drawing without a window: its renderer on an SDL software renderer that
// draws into memory.
class OffscreenDesktop {
  public:
    OffscreenDesktop(int width, int height) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        if (!_renderer) throw std::runtime_error(SDL_GetError());
        _ui = std::make_unique<hosts::UiRenderer>(_renderer);
    }
    ~OffscreenDesktop() {
        _ui.reset();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
    }
    OffscreenDesktop(const OffscreenDesktop&) = delete;
    OffscreenDesktop& operator=(const OffscreenDesktop&) = delete;

    void Draw() {
        _ui->SetTorch(hosts::TorchIsOn());
        _ui->Draw();
        SDL_RenderFlush(_renderer);
    }

  private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<hosts::UiRenderer> _ui;
};

// Scripts tap at 540 x 960; the frames are drawn at the size asked for.
void DesktopFrame(benchmark::State& state, const bench::AppScreen& screen, int width, int height) {
    bench::BenchSession app;
    app.GoTo(screen);
    engine::Screen::SetResolution(width, height);
    OffscreenDesktop desktop(width, height);
    app.Frame();
    desktop.Draw();  // the screen's pictures and texts become textures, as the app's first frame does
    std::vector<double> times;
    times.reserve(50000);
    for (auto _ : state) {
        auto start = Clock::now();
        app.Frame();
        desktop.Draw();
        times.push_back(SecondsSince(start));
    }
    ReportMedian(state, times, 1e-3, width >= 1080 ? 4 : 1.5);
    if (width >= 1080) state.counters["target_p99"] = 8.3;
}

// A list or firing view opened by a tap on what leads there.
struct Opening {
    std::string key;
    std::string route;    // to the screen the tap is made on
    std::string control;  // what is tapped
    std::string shown;    // an object shown only once it is open
};

void FirstFrame(benchmark::State& state, const Opening& opening) {
    constexpr int kWidth = 1080, kHeight = 1920;
    constexpr int kFrames = 30;  // half a second: long enough for any screen to come up
    std::vector<double> worst;
    for (auto _ : state) {
        state.PauseTiming();
        {
            bench::BenchSession app;
            app.Play(opening.route);
            engine::Screen::SetResolution(kWidth, kHeight);
            OffscreenDesktop desktop(kWidth, kHeight);
            app.Frame();
            desktop.Draw();
            engine::GameObject* control = engine::GameObject::Find(opening.control);
            if (!control) {
                state.SkipWithError(("nothing to tap: " + opening.control).c_str());
                return;
            }
            const engine::Vector2 at = engine::Layout::ScreenRect(*control->transform()).Centre();
            auto& input = app.session().engine().Service<engine::InputSystem>();
            input.PointerDown(at.x, at.y);
            input.PointerUp();
            state.ResumeTiming();
            double slowest = 0;
            for (int frame = 0; frame < kFrames; ++frame) {
                auto start = Clock::now();
                app.Frame();
                desktop.Draw();
                slowest = std::max(slowest, SecondsSince(start));
            }
            state.PauseTiming();
            if (!engine::GameObject::Find(opening.shown)) {
                state.SkipWithError(("the tap did not open " + opening.key).c_str());
                return;
            }
            worst.push_back(slowest);
        }
        state.ResumeTiming();
    }
    state.counters["value"] = Percentile(worst, 0.5) * 1e3;
    state.counters["worst"] = *std::max_element(worst.begin(), worst.end()) * 1e3;
    state.counters["target"] = 16.7;
}

void RegisterDesktopEntries() {
    for (const auto& screen : bench::AppScreens()) {
        for (auto [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
            const std::string name = "desktop_frame_" + std::to_string(width) + "/" + screen.key;
            benchmark::RegisterBenchmark(name.c_str(), [&screen, width, height](benchmark::State& state) {
                DesktopFrame(state, screen, width, height);
            })->Unit(benchmark::kMillisecond);
        }
    }
    using namespace bench::routes;
    static const std::vector<Opening> openings = {
        {"special_list", kToHome, "specialModeButton", "backSpecialButton"},
        {"stun_list", kToHome, "stunModeButton", "backStunButton"},
        {"special_view", kToSpecialList, "item_special_2", "modeSingleBtn"},
        {"stun_view", kToStunList, "item_stun_1", "colorPicker"},
    };
    for (const auto& opening : openings) {
        benchmark::RegisterBenchmark(("first_frame/" + opening.key).c_str(),
                                     [&opening](benchmark::State& state) { FirstFrame(state, opening); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
}
#endif

// Entries run in the order registered: the child-process figures first, while this process is small.
const bool registered = [] {
    benchmark::RegisterBenchmark("peak_memory/headless", PeakMemoryHeadless)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
#ifdef GUNSIM_HAVE_DESKTOP
    benchmark::RegisterBenchmark("peak_memory/desktop", PeakMemoryDesktop)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
#endif
    benchmark::RegisterBenchmark("start_ratio", StartRatio)->Unit(benchmark::kMillisecond)->Iterations(60);
    std::vector<std::pair<std::string, std::string>> views = {
        {"home/none", bench::routes::kToHome},
        {"special_list/none", bench::routes::kToSpecialList + bench::routes::kScroll},
        {"stun_list/none", bench::routes::kToStunList + bench::routes::kScroll},
    };
    for (const auto& view : bench::FiringViews())
        views.emplace_back(view.key, view.route);
    for (const auto& [key, route] : views) {
        benchmark::RegisterBenchmark(("headless_frame/" + key).c_str(), [route](benchmark::State& state) {
            HeadlessFrame(state, route);
        })->Unit(benchmark::kMicrosecond);
    }
    for (const auto& screen : bench::AppScreens()) {
        benchmark::RegisterBenchmark(("hit_test/" + screen.key).c_str(), [&screen](benchmark::State& state) {
            HitTest(state, screen);
        })->Unit(benchmark::kMicrosecond);
    }
    for (int count : {1000, 10000, 100000}) {
        benchmark::RegisterBenchmark(("destroy/" + std::to_string(count / 1000) + "k").c_str(),
                                     [count](benchmark::State& state) { DestroyObjects(state, count); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(count >= 100000 ? 3 : 5);
    }
    benchmark::RegisterBenchmark("durable_save_ratio", DurableSaveRatio)->UseManualTime()->Iterations(200);
#ifdef GUNSIM_HAVE_DESKTOP
    RegisterDesktopEntries();
#endif
    return true;
}();

}  // namespace
