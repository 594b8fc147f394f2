// A scripted session that cannot be played ends with status 2 and says which line is wrong,
// whether the line does not parse or the app on screen cannot do what it asks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/Application.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/session/Console.h"
#include "hosts/session/Script.h"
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

// Lines end at "\n" (a "\r" before it is white space), words part at any white space, and a
// command keeps the number of the line it is on, blank and comment lines counted.
TEST(ScriptText, SplitsLinesAndWordsAndKeepsLineNumbers) {
    const hosts::Script script =
        hosts::Script::Parse("  wait\t0.5\r\n\n# a note\nclick  a_b # tap\r\npress 1 -2");
    const auto& commands = script.commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].verb, "wait");
    EXPECT_EQ(commands[0].number, 0.5);
    EXPECT_EQ(commands[0].line, 1);
    EXPECT_EQ(commands[1].verb, "click");
    EXPECT_EQ(commands[1].args, std::vector<std::string>{"a_b"});
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[2].verb, "press");
    EXPECT_EQ(commands[2].x, 1.0f);
    EXPECT_EQ(commands[2].y, -2.0f);
    EXPECT_EQ(commands[2].line, 5);
    EXPECT_TRUE(hosts::Script::Parse("\n  \n# only comments\n").commands().empty());
}

// The host's lines name paths and times as the standard streams write them.
TEST(ConsoleText, WritesPathsAndNumbersAsTheStreamsDo) {
    for (const char* path : {"/tmp/data", "with space/x", "quote\"d", "back\\slash", ""}) {
        std::ostringstream stream;
        stream << std::filesystem::path(path);
        EXPECT_EQ(hosts::Console::Quoted(path), stream.str());
    }
    for (double seconds : {0.0, 0.016, 97.13333333, 123456789.0, 1e-7, 604800.0}) {
        std::ostringstream stream;
        stream << seconds;
        EXPECT_EQ(hosts::Console::Number(seconds), stream.str());
    }
}

}  // namespace
