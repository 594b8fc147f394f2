/*
 * Gives an engine test its own log capture and engine, and steps simulated time in fixed frames.
 * SetUp attaches the sink before building the engine, and TearDown drops the engine before the
 * shared services and the sink, so start-up and shutdown lines are both captured. Relaunch
 * replaces the engine alone; the directory, services and captured log carry over.
 */
#include "tests/harness/Harness.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "engine/core/EngineConfig.h"
#include "engine/log/Log.h"
#include "platform/Services.h"

namespace gunsim::test {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device random;
    _path =
        std::filesystem::temp_directory_path() / ("gunsim-test-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(counter++) + "-" + std::to_string(random()));
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    // The error_code overload reports failure through its argument, so the destructor does not
    // throw.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void EngineTest::SetUp() {
    _log = std::make_shared<engine::CaptureSink>();
    engine::Log::AddSink(_log);
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{_dataDir.path()});
}

void EngineTest::TearDown() {
    _engine.reset();
    platform::Services::Reset();
    engine::Log::RemoveSink(_log);
}

void EngineTest::RunFor(double seconds, double fps) {
    _engine->Run(seconds, 1.0 / fps);
}

void EngineTest::Frames(int count, double fps) {
    for (int i = 0; i < count; ++i)
        _engine->Step(1.0 / fps);
}

void EngineTest::Relaunch() {
    _engine.reset();
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{_dataDir.path()});
}

}  // namespace gunsim::test
