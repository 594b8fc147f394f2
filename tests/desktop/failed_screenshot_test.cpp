// A screenshot that cannot be written ends the run with one line and its status (2 in a
// script, where it is a line that could not be carried out; 1 on the command line), after the
// settings were closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Application.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/headless/HeadlessHost.h"
#include "platform/Services.h"
#include "tests/harness/Harness.h"

namespace {

namespace fs = std::filesystem;

class FailedScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.dataDir = dir.path() / "data";
    }
    void TearDown() override {
        platform::Services::Reset();
        engine::Application::Reset();
    }

    // prefs.json as the settings store left it.
    nlohmann::json Settings() const {
        std::ifstream file(options.dataDir / "prefs.json");
        return nlohmann::json::parse(file, nullptr, false);
    }

    gunsim::test::TempDir dir;
    hosts::HostOptions options;
};

TEST_F(FailedScreenshotTest, InAScriptEndsWithStatusTwoNamingTheLine) {
    const fs::path script = dir.path() / "session.txt";
    std::ofstream(script) << "wait 1\nscreenshot /nonexistent/x.png\nwait 1\n";
    options.headless = true;
    options.script = script;

    ::testing::internal::CaptureStderr();
    const int status = hosts::HeadlessHost::Run(options, hosts::DesktopHost::OffscreenScreenshots());
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 2);
    EXPECT_NE(said.find(script.string() + ": line 2: no screenshot: cannot write /nonexistent/x.png"),
              std::string::npos)
        << said;
    EXPECT_TRUE(Settings().is_object());
}

TEST_F(FailedScreenshotTest, OnTheCommandLineEndsWithStatusOne) {
    options.screenshot = "/nonexistent/x.png";
    options.screenshotAfter = 0.5;

    ::testing::internal::CaptureStderr();
    const int status = hosts::DesktopHost::Run(options);
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("gunsim: cannot write /nonexistent/x.png"), std::string::npos) << said;
    EXPECT_TRUE(Settings().is_object());
}

}  // namespace
