#pragma once
// The shared test harness: a fresh engine per test with its own data directory and a capture
// of the engine log, and one-line ways to advance simulated time.
//
//     class MyTest : public gunsim::test::EngineTest {};
//     TEST_F(MyTest, Something) {
//         auto* obj = engine::GameObject::Create("x");
//         RunFor(31.0);            // 31 s at 60 frames per second
//     }
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/CaptureSink.h"

namespace gunsim::test {

// The whole of a file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// A directory under the system's temporary folder, removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return _path; }

  private:
    std::filesystem::path _path;
};

class EngineTest : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;

    // Advances simulated time by `seconds` in frames of 1/fps.
    void RunFor(double seconds, double fps = 60.0);
    // Runs `count` frames of 1/fps.
    void Frames(int count, double fps = 60.0);
    // Ends this engine and starts another on the same data directory: a second app launch.
    void Relaunch();

    engine::Engine& engine() { return *_engine; }
    engine::CaptureSink& log() { return *_log; }
    const std::filesystem::path& dataDir() const { return _dataDir.path(); }

  private:
    TempDir _dataDir;
    std::shared_ptr<engine::CaptureSink> _log;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace gunsim::test
