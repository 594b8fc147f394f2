// engine_frame_ratio: one engine frame of 1,000 live components (each with an Update) and 100
// running routines, against a plain loop calling the same 1,000 virtual functions directly on
// the same components. The two halves alternate within each iteration, so both see the same
// machine; the counter `value` is the ratio of their summed times, the engine's overhead per
// frame (target: at most 2x). The entry's own time is the engine frame's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/Spinner.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace {

using bench::Forever;
using bench::Spinner;
using Clock = std::chrono::steady_clock;

void EngineFrameRatio(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Component*> spinners;
    for (int i = 0; i < 1000; ++i)
        spinners.push_back(engine::GameObject::Create("spinner")->AddComponent<Spinner>());
    for (int i = 0; i < 100; ++i)
        spinners[static_cast<size_t>(i)]->StartCoroutine(Forever());
    engine.Step(1.0 / 60.0);
    double frameSeconds = 0;
    double loopSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        engine.Step(1.0 / 60.0);
        const double frame = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(frame);
        frameSeconds += frame;
        start = Clock::now();
        for (auto* spinner : spinners)
            spinner->Update();
        benchmark::ClobberMemory();
        loopSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["value"] = frameSeconds / loopSeconds;
    state.counters["target"] = 2;
}
BENCHMARK(EngineFrameRatio)->Name("engine_frame_ratio")->UseManualTime();

}  // namespace
