// The settings store with 1k, 10k and 100k keys: opening the store (reading and parsing
// prefs.json) and saving it after one change (the whole file rewritten, flushed to disk and
// renamed into place). Both should grow linearly with the number of keys: the "keys/s"
// rate stays about the same from 1k to 100k keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// A data directory holding a prefs.json of `keys` keys of all three kinds.
fs::path DirectoryWithKeys(long keys) {
    const fs::path dir = fs::temp_directory_path() /
                         ("gunsim-prefs-bench-" + std::to_string(::getpid()) + "-" + std::to_string(keys));
    fs::remove_all(dir);
    engine::PlayerPrefs::Open(dir);
    for (long i = 0; i < keys; ++i) {
        const std::string key = "key_" + std::to_string(i * 7919 % keys);
        switch (i % 3) {
            case 0:
                engine::PlayerPrefs::SetInt(key, static_cast<int>(i));
                break;
            case 1:
                engine::PlayerPrefs::SetFloat(key, static_cast<float>(i) / 3);
                break;
            default:
                engine::PlayerPrefs::SetString(key, "value of " + key);
                break;
        }
    }
    engine::PlayerPrefs::Close();
    return dir;
}

void PerKey(benchmark::State& state) {
    state.counters["keys/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PrefsOpen(benchmark::State& state) {
    const fs::path dir = DirectoryWithKeys(state.range(0));
    for (auto _ : state) {
        engine::PlayerPrefs::Open(dir);
        state.PauseTiming();
        if (!engine::PlayerPrefs::HasKey("key_0")) state.SkipWithError("the settings were not read");
        engine::PlayerPrefs::Close();
        state.ResumeTiming();
    }
    PerKey(state);
    fs::remove_all(dir);
}

void BM_PrefsSaveAfterOneChange(benchmark::State& state) {
    const fs::path dir = DirectoryWithKeys(state.range(0));
    engine::PlayerPrefs::Open(dir);
    int n = 0;
    for (auto _ : state) {
        engine::PlayerPrefs::SetInt("key_0", ++n);
        engine::PlayerPrefs::Save();
    }
    engine::PlayerPrefs::Close();
    PerKey(state);
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_PrefsOpen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefsSaveAfterOneChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
