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
//   headless_frame/<view>/<mode>  us    one 60 Hz frame with no window (median); in the hold
//                                       views a finger holds the trigger throughout
//   hit_test/<screen>             us    the pointer's hit test at one point of the screen (median
//                                       over a grid of points)
//   destroy/<count>               ms    destroying that many objects in one frame, each with a
//                                       component and a running routine
//   durable_save_ratio            x     a save of the record stored durably (JSON, encrypt, the
//                                       settings file written and flushed) against one PBKDF2 of
//                                       1000 iterations plus the same writes and flushes, interleaved
//   peak_memory/desktop           MiB   the desktop executable's peak resident size through every
//                                       screen, each drawn at 540 x 960 by the desktop renderer
//   peak_memory/session_headless  MiB   the bench's own session program (bench_session) through
//   peak_memory/desktop_1080            every screen: headless, or drawing every frame at
//                                       1080 x 1920 with the layout at 2x (bench_session_desktop)
//   start_ratio/first_frame/warm  x     a first launch through its first frame against the
//   start_ratio/first_frame/cold        do-nothing program, in turn; cold empties the page cache
//                                       before each launch (root only; skipped elsewhere)
//   still_frame_1080/<screen>     ms    one frame (engine step and drawing) of a screen where
//   still_frame_540/<screen>            nothing moves, offscreen, at 1080 x 1920 with the layout
//                                       at 2x or at 540 x 960 (median; p99 beside)
//   moving/<case>                 ms    every frame of what a person does (MovingCases.h) at
//                                       1080 x 1920 with the layout at 2x, played at 60 frames a
//                                       second over three launches: median, p99 and worst beside
//   first_frame/<screen>          ms    the slowest of the frames from the tap that opens a list or
//                                       a firing view until it is shown, at 1080 x 1920 with the
//                                       layout at 2x (median over fresh launches; the worst beside)
//   scaling_10x/<entry>                 the entry with weapon lists ten times as long as shipped
//                                       (LongCatalogue.h), to compare with the entry itself
//
// The harness that brings a session to each screen is BenchSession with AppScreens.
#include <benchmark/benchmark.h>
#include <fcntl.h>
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
#include "bench/LongCatalogue.h"
#include "bench/ScratchDir.h"
#include "bench/Spinner.h"
#include "data/CryptoBackend.h"
#include "data/Security.h"
#include "data/UserDatas.h"
#include "engine/app/Application.h"
#include "engine/core/EngineConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/Gun.h"
#include "gameplay/StunGun.h"
#include "gameplay/TouchManager.h"
#ifdef GUNSIM_HAVE_DESKTOP
#include "bench/FrameTimes.h"
#include "bench/MovingCases.h"
#include "bench/OffscreenDesktop.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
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

constexpr int kPhoneWidth = 1080, kPhoneHeight = 1920;

// The peak resident size of the bench's own session program (`bench_session`, with or without
// the desktop renderer linked in) through the tour, drawing every frame at the phone's size when
// `draw` is set, with the weapon lists `catalogueTimes` as long as shipped.
void PeakMemorySession(benchmark::State& state, const char* executable, bool draw, int catalogueTimes,
                       double targetMiB) {
    bench::ScratchDir dir;
    std::string script = WriteScript(dir, "tour.txt", bench::routes::kTour).string();
    double peakMiB = 0;
    int run = 0;
    for (auto _ : state) {
        std::vector<std::string> argv = {executable, "--data-dir", (dir.path() / ("data" + std::to_string(run++))).string(),
                                         "--script", script, "--catalogue-times", std::to_string(catalogueTimes)};
        if (draw) argv.insert(argv.end(), {"--draw", std::to_string(kPhoneWidth), std::to_string(kPhoneHeight)});
        ChildRun child = RunChild(argv);
        if (!child.ok) {
            state.SkipWithError("the bench session through every screen did not run to its end");
            return;
        }
        peakMiB = std::max(peakMiB, child.peakMiB);
    }
    state.counters["value"] = peakMiB;
    state.counters["target"] = targetMiB;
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

// Keeps the weapon in hand from running dry, so that a held trigger goes on firing.
// Empties the page cache, so that the next launch reads its executable, libraries and files
// from the disk; false when this process may not (it takes root).
bool DropPageCache() {
    ::sync();
    int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool dropped = ::write(fd, "3\n", 2) == 2;
    ::close(fd);
    return dropped;
}

// A first launch through its first frame (`wait 0.016`, which also writes the settings durably
// at the end) against the do-nothing program, in turn; `cold` empties the page cache before
// each of the two.
void FirstFrameStart(benchmark::State& state, bool cold) {
    bench::ScratchDir dir;
    const std::string oneFrame = WriteScript(dir, "frame1.txt", "wait 0.016\n").string();
    std::vector<double> app, floor, ratio;
    int run = 0;
    for (auto _ : state) {
        if (cold && !DropPageCache()) {
            state.SkipWithError("the page cache cannot be emptied here (it takes root): no cold figure");
            return;
        }
        const std::string data = (dir.path() / ("data" + std::to_string(run++))).string();
        ChildRun framed = RunChild({GUNSIM_EXECUTABLE, "--headless", "--data-dir", data, "--script", oneFrame});
        std::filesystem::remove_all(data);
        if (cold) DropPageCache();
        ChildRun nothing = RunChild({GUNSIM_FLOOR_EXECUTABLE});
        if (!framed.ok || !nothing.ok) {
            state.SkipWithError("a launch did not run to its end");
            return;
        }
        app.push_back(framed.seconds);
        floor.push_back(nothing.seconds);
        ratio.push_back(framed.seconds / nothing.seconds);
    }
    state.counters["value"] = Percentile(ratio, 0.5);
    state.counters["app_ms"] = Percentile(app, 0.5) * 1e3;
    state.counters["floor_ms"] = Percentile(floor, 0.5) * 1e3;
    state.counters["target"] = 1.3;
}

void KeepLoaded() {
    game::UnitBase* unit = game::GameManager::Instance()->gunUnit.get();
    if (auto* gun = dynamic_cast<game::Gun*>(unit); gun && gun->bulletCurrent * 2 < gun->bulletMax) {
        gun->bulletCurrent = gun->bulletMax;
    } else if (auto* stun = dynamic_cast<game::StunGun*>(unit); stun && stun->bulletCurrent * 2 < stun->bulletMax) {
        stun->bulletCurrent = stun->bulletMax;
    }
}

// With `held`, a finger holds the trigger through every frame measured; the magazine or the
// energy is topped up between frames, outside the timing.
void HeadlessFrame(benchmark::State& state, const std::string& route, bool held, int catalogueTimes) {
    std::unique_ptr<bench::LongCatalogue> catalogue =
        catalogueTimes > 1 ? std::make_unique<bench::LongCatalogue>(catalogueTimes) : nullptr;
    bench::BenchSession app(540, 960, catalogue.get());
    app.Play(route);
    if (held) {
        app.Play("press 270 420\nhold 0.5\n");
        if (!game::TouchManager::Instance()->isFingerDownToFire) {
            state.SkipWithError("the finger does not hold the trigger");
            return;
        }
    }
    std::vector<double> times;
    times.reserve(200000);
    for (auto _ : state) {
        if (held) KeepLoaded();
        auto start = Clock::now();
        app.Frame();
        times.push_back(SecondsSince(start));
    }
    if (held && !game::TouchManager::Instance()->isFingerDownToFire) {
        state.SkipWithError("the trigger was let go during the frames measured");
        return;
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

// What every durable save costs at least: its key derivation, and its file written, its data
// flushed (as the settings store flushes it), renamed and its directory flushed.
void DurableFloor(const std::filesystem::path& dir, const std::string& text) {
    static const std::array<std::uint8_t, 32> salt{};
    std::array<std::uint8_t, 32> key{};
    game::crypto::DeriveKey("plovert", salt, game::Security::DerivationIterations, key);
    benchmark::DoNotOptimize(key);
    std::filesystem::path temporary = dir / "floor.json.tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (::write(fd, text.data(), text.size()) < 0) perror("floor write");
    ::fdatasync(fd);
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

// A session of the bench's own, with the weapon lists `catalogueTimes` as long as shipped.
struct Catalogue {
    explicit Catalogue(int times) : lengthened(times > 1 ? std::make_unique<bench::LongCatalogue>(times) : nullptr) {}
    std::unique_ptr<bench::LongCatalogue> lengthened;
};

// Every frame of the session drawn offscreen while this lives.
class DrawnFrames {
  public:
    DrawnFrames(bench::BenchSession& app, int width, int height)
        : _desktop(width, height), _times(app.session().engine().Service<bench::FrameTimes>()) {
        _times.draw = [this] { _desktop.Draw(); };
    }
    ~DrawnFrames() {
        _times.Stop();
        _times.draw = {};
    }
    DrawnFrames(const DrawnFrames&) = delete;
    DrawnFrames& operator=(const DrawnFrames&) = delete;

    bench::FrameTimes& times() { return _times; }

  private:
    bench::OffscreenDesktop _desktop;
    bench::FrameTimes& _times;
};

// The figures of frames a person meets: the median with the 99th percentile, the worst frame and
// the share of frames over 8.3 ms beside it.
void ReportFrames(benchmark::State& state, const std::vector<double>& seconds) {
    if (seconds.empty()) return;
    ReportMedian(state, seconds, 1e-3, 4);
    state.counters["worst"] = *std::max_element(seconds.begin(), seconds.end()) * 1e3;
    const auto over = std::count_if(seconds.begin(), seconds.end(), [](double s) { return s > 8.3e-3; });
    state.counters["over_8_3_pct"] = 100.0 * static_cast<double>(over) / static_cast<double>(seconds.size());
    state.counters["frames"] = static_cast<double>(seconds.size());
    state.counters["target_p99"] = 8.3;
    state.counters["target_worst"] = 16.7;
}

// A still screen: nothing moves, frame after frame.
void StillFrame(benchmark::State& state, const bench::AppScreen& screen, int width, int height, int catalogueTimes) {
    Catalogue catalogue(catalogueTimes);
    bench::BenchSession app(540, 960, catalogue.lengthened.get());
    app.GoTo(screen);
    if (width == 540) {
        engine::Screen::SetResolution(width, height);
    } else {
        app.ShowAsPhone(width, height);
    }
    DrawnFrames drawn(app, width, height);
    app.Frame();  // the screen's pictures and texts become textures, as the app's first frame does
    app.Frame();
    std::vector<double> times;
    times.reserve(50000);
    for (auto _ : state) {
        KeepLoaded();  // a screen that holds the trigger goes on firing
        auto start = Clock::now();
        app.Frame();
        times.push_back(SecondsSince(start));
    }
    ReportMedian(state, times, 1e-3, width >= 1080 ? 4 : 1.5);
    if (width >= 1080) state.counters["target_p99"] = 8.3;
}

// One moving case, a fresh launch each iteration; the figures are over the frames of every play.
void MovingFrames(benchmark::State& state, const bench::MovingCase& moving, int catalogueTimes) {
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Catalogue catalogue(catalogueTimes);
            bench::BenchSession app(540, 960, catalogue.lengthened.get());
            try {
                app.Play(moving.route);
            } catch (const std::exception& error) {
                state.SkipWithError(("the route to " + moving.key + ": " + error.what()).c_str());
                return;
            }
            app.ShowAsPhone(kPhoneWidth, kPhoneHeight);
            DrawnFrames drawn(app, kPhoneWidth, kPhoneHeight);
            try {
                app.Play(moving.setup);
                drawn.times().Record();
                state.ResumeTiming();
                app.Play(moving.play);
            } catch (const std::exception& error) {
                state.SkipWithError(("the play of " + moving.key + ": " + error.what()).c_str());
                return;
            }
            state.PauseTiming();
            drawn.times().Stop();
            if (!bench::BenchSession::IsShown({moving.key, "", moving.shown})) {
                state.SkipWithError(("the play of " + moving.key + " did not end with " + moving.shown).c_str());
                return;
            }
            frames.insert(frames.end(), drawn.times().seconds().begin(), drawn.times().seconds().end());
        }
        state.ResumeTiming();
    }
    ReportFrames(state, frames);
}

// A list or firing view opened by a tap on what leads there.
struct Opening {
    std::string key;
    std::string route;    // to the screen the tap is made on
    std::string control;  // what is tapped
    std::string shown;    // an object shown only once it is open
};

void FirstFrame(benchmark::State& state, const Opening& opening, int catalogueTimes) {
    constexpr int kFrames = 30;  // half a second: long enough for any screen to come up
    std::vector<double> worst;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Catalogue catalogue(catalogueTimes);
            bench::BenchSession app(540, 960, catalogue.lengthened.get());
            app.Play(opening.route);
            app.ShowAsPhone(kPhoneWidth, kPhoneHeight);
            DrawnFrames drawn(app, kPhoneWidth, kPhoneHeight);
            app.Frame();
            app.Frame();
            engine::GameObject* control = engine::GameObject::Find(opening.control);
            if (!control) {
                state.SkipWithError(("nothing to tap: " + opening.control).c_str());
                return;
            }
            const engine::Vector2 at = engine::Layout::ScreenRect(*control->transform()).Centre();
            auto& input = app.session().engine().Service<engine::InputSystem>();
            input.PointerDown(at.x, at.y);
            input.PointerUp();
            drawn.times().Record();
            state.ResumeTiming();
            for (int frame = 0; frame < kFrames; ++frame)
                app.Frame();
            state.PauseTiming();
            if (!engine::GameObject::Find(opening.shown)) {
                state.SkipWithError(("the tap did not open " + opening.key).c_str());
                return;
            }
            const auto& seconds = drawn.times().seconds();
            worst.push_back(*std::max_element(seconds.begin(), seconds.end()));
        }
        state.ResumeTiming();
    }
    state.counters["value"] = Percentile(worst, 0.5) * 1e3;
    state.counters["worst"] = *std::max_element(worst.begin(), worst.end()) * 1e3;
    state.counters["target"] = 16.7;
}

const std::vector<Opening>& Openings() {
    using namespace bench::routes;
    static const std::vector<Opening> openings = {
        {"special_list", kToHome, "specialModeButton", "backSpecialButton"},
        {"stun_list", kToHome, "stunModeButton", "backStunButton"},
        {"special_view", kToSpecialList, "item_special_2", "modeSingleBtn"},
        {"stun_view", kToStunList, "item_stun_1", "colorPicker"},
    };
    return openings;
}

void RegisterDesktopEntries() {
    for (const auto& screen : bench::AppScreens()) {
        for (auto [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
            const std::string name = "still_frame_" + std::to_string(width) + "/" + screen.key;
            benchmark::RegisterBenchmark(name.c_str(), [&screen, width, height](benchmark::State& state) {
                StillFrame(state, screen, width, height, 1);
            })->Unit(benchmark::kMillisecond);
        }
    }
    for (const auto& moving : bench::MovingCases()) {
        benchmark::RegisterBenchmark(("moving/" + moving.key).c_str(), [&moving](benchmark::State& state) {
            MovingFrames(state, moving, 1);
        })->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    for (const auto& opening : Openings()) {
        benchmark::RegisterBenchmark(("first_frame/" + opening.key).c_str(),
                                     [&opening](benchmark::State& state) { FirstFrame(state, opening, 1); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
}

// The lists with a catalogue ten times as long as shipped, beside the same figures above.
void RegisterLongCatalogueEntries() {
    constexpr int kTimes = 10;
    for (const auto& screen : bench::AppScreens()) {
        if (screen.key != "special_list" && screen.key != "stun_list") continue;
        benchmark::RegisterBenchmark(("scaling_10x/still_frame_1080/" + screen.key).c_str(),
                                     [&screen](benchmark::State& state) {
                                         StillFrame(state, screen, kPhoneWidth, kPhoneHeight, kTimes);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto& moving : bench::MovingCases()) {
        if (moving.key != "list_drag" && moving.key != "list_release" &&
            moving.key.find("_list") == std::string::npos)
            continue;
        benchmark::RegisterBenchmark(("scaling_10x/moving/" + moving.key).c_str(),
                                     [&moving](benchmark::State& state) { MovingFrames(state, moving, kTimes); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    for (const auto& opening : Openings()) {
        if (opening.key.find("_list") == std::string::npos) continue;
        benchmark::RegisterBenchmark(("scaling_10x/first_frame/" + opening.key).c_str(),
                                     [&opening](benchmark::State& state) { FirstFrame(state, opening, kTimes); })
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
    for (int times : {1, 10}) {
        const std::string prefix = times == 1 ? "" : "scaling_10x/";
        benchmark::RegisterBenchmark((prefix + "peak_memory/session_headless").c_str(), [times](benchmark::State& state) {
            PeakMemorySession(state, BENCH_SESSION_EXECUTABLE, false, times, 24);
        })->Unit(benchmark::kMillisecond)->Iterations(3);
    }
#ifdef GUNSIM_HAVE_DESKTOP
    benchmark::RegisterBenchmark("peak_memory/desktop", PeakMemoryDesktop)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    for (int times : {1, 10}) {
        const std::string prefix = times == 1 ? "" : "scaling_10x/";
        benchmark::RegisterBenchmark((prefix + "peak_memory/desktop_1080").c_str(), [times](benchmark::State& state) {
            PeakMemorySession(state, BENCH_SESSION_DESKTOP_EXECUTABLE, true, times, 64);
        })->Unit(benchmark::kMillisecond)->Iterations(3);
    }
#endif
    benchmark::RegisterBenchmark("start_ratio", StartRatio)->Unit(benchmark::kMillisecond)->Iterations(60);
    benchmark::RegisterBenchmark("start_ratio/first_frame/warm", [](benchmark::State& state) {
        FirstFrameStart(state, false);
    })->Unit(benchmark::kMillisecond)->Iterations(60);
    benchmark::RegisterBenchmark("start_ratio/first_frame/cold", [](benchmark::State& state) {
        FirstFrameStart(state, true);
    })->Unit(benchmark::kMillisecond)->Iterations(15);
    std::vector<bench::FiringView> views = {
        {"home/none", bench::routes::kToHome},
        {"special_list/none", bench::routes::kToSpecialList + bench::routes::kScroll},
        {"stun_list/none", bench::routes::kToStunList + bench::routes::kScroll},
    };
    for (const auto& view : bench::FiringViews())
        views.push_back(view);
    for (const auto& view : views) {
        benchmark::RegisterBenchmark(("headless_frame/" + view.key).c_str(), [view](benchmark::State& state) {
            HeadlessFrame(state, view.route, view.held, 1);
        })->Unit(benchmark::kMicrosecond);
    }
    for (const auto& view : {views[1], views[2]}) {
        benchmark::RegisterBenchmark(("scaling_10x/headless_frame/" + view.key).c_str(),
                                     [view](benchmark::State& state) { HeadlessFrame(state, view.route, false, 10); })
            ->Unit(benchmark::kMicrosecond);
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
    RegisterLongCatalogueEntries();
#endif
    return true;
}();

}  // namespace
