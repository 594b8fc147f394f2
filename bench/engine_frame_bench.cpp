// One engine frame of 1,000 live components (each with an Update) and 100 running routines,
// against a plain loop calling the same 1,000 virtual functions directly. The ratio of the two
// is the engine's overhead per frame; the target is at most 2x.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/Spinner.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace {

using bench::Forever;
using bench::Spinner;

void EngineFrame(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i)
        spinners.push_back(engine::GameObject::Create("spinner")->AddComponent<Spinner>());
    for (int i = 0; i < 100; ++i)
        spinners[static_cast<size_t>(i)]->StartCoroutine(Forever());
    engine.Step(1.0 / 60.0);
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    benchmark::DoNotOptimize(spinners.front()->angle);
}
BENCHMARK(EngineFrame);

// The baseline: the same virtual Update calls with no engine around them.
void PlainVirtualLoop(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Component*> components;
    for (int i = 0; i < 1000; ++i)
        components.push_back(engine::GameObject::Create("spinner")->AddComponent<Spinner>());
    for (auto _ : state) {
        for (auto* component : components)
            component->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainVirtualLoop);

}  // namespace
