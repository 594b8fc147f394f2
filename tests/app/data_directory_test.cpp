// One app at a time on a data directory, and a session that ends leaves nothing running.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/session/DataDirectoryLock.h"
#include "platform/Services.h"
#include "platform/remote/RemoteConfigService.h"
#include "tests/harness/Harness.h"

namespace {

class DataDirectoryTest : public ::testing::Test {
  protected:
    void TearDown() override {
        platform::Services::Reset();
        engine::Application::Reset();
    }

    // Plays a one-line script in the directory; the status and what was said on standard error.
    std::pair<int, std::string> Play() {
        std::ofstream(dir.path() / "session.txt") << "wait 1\n";
        hosts::HostOptions options;
        options.headless = true;
        options.dataDir = dataDir();
        options.script = dir.path() / "session.txt";
        ::testing::internal::CaptureStderr();
        const int status = hosts::HeadlessHost::Run(options);
        return {status, ::testing::internal::GetCapturedStderr()};
    }
    std::filesystem::path dataDir() const { return dir.path() / "data"; }

    gunsim::test::TempDir dir;
};

TEST_F(DataDirectoryTest, ASecondInstanceSaysSoAndExitsWithStatusOne) {
    {
        const hosts::DataDirectoryLock otherInstance(dataDir());
        const auto [status, said] = Play();
        EXPECT_EQ(status, 1);
        EXPECT_NE(said.find("gunsim: the data directory " + dataDir().string() +
                            " is in use by another instance of gunsim"),
                  std::string::npos)
            << said;
        EXPECT_FALSE(std::filesystem::exists(dataDir() / "prefs.json"));
        EXPECT_FALSE(std::filesystem::exists(dataDir() / "log.txt"));
    }
    const auto [status, said] = Play();
    EXPECT_EQ(status, 0) << said;
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "prefs.json"));
    EXPECT_NO_THROW(hosts::DataDirectoryLock{dataDir()}) << "the lock outlived the session";
}

// The services' worker threads are stopped when the session ends, not left to the exit.
TEST_F(DataDirectoryTest, TheSessionsEndStopsItsServices) {
    EXPECT_EQ(Play().first, 0);
    EXPECT_FALSE(platform::Services::Find<platform::RemoteConfigService>());
}

}  // namespace
