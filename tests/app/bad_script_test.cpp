// A scripted session that cannot be played ends with status 2 and says which line is wrong,
// whether the line does not parse or the app on screen cannot do what it asks.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "hosts/headless/HeadlessHost.h"
#include "platform/Services.h"
#include "tests/harness/Harness.h"

namespace {

struct BadScript {
    const char* what;
    const char* text;
    const char* message;  // part of what the host says, "line N" first
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {
  protected:
    void TearDown() override {
        platform::Services::Reset();
        engine::Application::Reset();
    }
};

TEST_P(BadScriptTest, EndsWithStatusTwoNamingTheLine) {
    gunsim::test::TempDir dir;
    std::filesystem::path script = dir.path() / "session.txt";
    std::ofstream(script) << GetParam().text;
    hosts::HostOptions options;
    options.headless = true;
    options.dataDir = dir.path() / "data";
    options.script = script;

    ::testing::internal::CaptureStderr();
    int status = hosts::HeadlessHost::Run(options);
    std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 2);
    EXPECT_NE(said.find(script.string()), std::string::npos) << said;
    EXPECT_NE(said.find(GetParam().message), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptTest,
    ::testing::Values(BadScript{"UnknownCommand", "wait 1\n# a comment\njump 3\n",
                                "line 3: unknown command 'jump'"},
                      BadScript{"NotANumber", "wait soon\n", "line 1: "},
                      BadScript{"MissingArgument", "wait 1\nclick\n", "line 2: expected"},
                      // Time that never ends, or would take the machine years to simulate.
                      BadScript{"WaitNotANumber", "wait nan\n", "line 1: SECONDS must be a finite number"},
                      BadScript{"WaitForEver", "wait 1\nwait inf\n", "line 2: SECONDS must be a finite"},
                      BadScript{"HoldForEver", "hold infinity\n", "line 1: SECONDS must be a finite"},
                      BadScript{"WaitAbsurdlyLong", "wait 1e300\n", "line 1: SECONDS can be at most 604800"},
                      BadScript{"PressNowhere", "press nan 3\n", "line 1: X must be a finite number"},
                      // The reload prompt exists from the start but stays hidden until a magazine runs dry.
                      BadScript{"HiddenControl", "wait 2\nclick reloadButton\n",
                                "line 2: no shown control is named 'reloadButton'"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
