// A save of the record (map to JSON, encrypt, store) and a load (decrypt, map), each against
// one PBKDF2-HMAC-SHA1 derivation of 1000 iterations by the app's own backend, which every save
// and load performs once.
// The derivation runs interleaved with the measured work, so the "x_pbkdf2" counter is a
// ratio taken in the same run; the target is at most 1.3 for both.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "data/CryptoBackend.h"
#include "data/Security.h"
#include "data/UserDatas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> Unlocked = {"special_1", "special_2", "special_4",
                                           "special_7", "taser_1",   "taser_3"};

double SecondsOfOneDerivation() {
    static const std::array<std::uint8_t, 32> salt{};
    std::array<std::uint8_t, 32> key{};
    const auto start = Clock::now();
    game::crypto::DeriveKey("plovert", salt, game::Security::DerivationIterations, key);
    benchmark::DoNotOptimize(key);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs `work` once per iteration, timed, with one derivation after it as the baseline.
template <class Work>
void AgainstDerivation(benchmark::State& state, Work work) {
    double workSeconds = 0;
    double derivationSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        work();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        workSeconds += seconds;
        derivationSeconds += SecondsOfOneDerivation();
    }
    state.counters["x_pbkdf2"] = workSeconds / derivationSeconds;
}

std::string StoredRecord() {
    return game::Security::Encrypt(game::UserDatas::UserData{Unlocked}.ToText(),
                                   game::UserDatas::DefaultPassphase);
}

void SaveRecord(benchmark::State& state) {
    engine::Engine engine;
    // A record in the store keeps the load away from the old save file on this machine.
    engine::PlayerPrefs::SetString("USER_DATAS", StoredRecord());
    auto* datas = engine::GameObject::Create("UserDatas")->AddComponent<game::UserDatas>();
    datas->UnlockedList();
    AgainstDerivation(state, [&] { datas->setUnlockedList(Unlocked); });
}
BENCHMARK(SaveRecord)->UseManualTime();

void LoadRecord(benchmark::State& state) {
    const std::string stored = game::Security::Encrypt(game::UserDatas::UserData{Unlocked}.ToText(),
                                                       game::UserDatas::DefaultPassphase);
    AgainstDerivation(state, [&] {
        auto record = game::UserDatas::UserData::FromText(
            game::Security::Decrypt(stored, game::UserDatas::DefaultPassphase));
        benchmark::DoNotOptimize(record);
    });
}
BENCHMARK(LoadRecord)->UseManualTime();

}  // namespace
