// A session given a file it cannot use ends with one line naming the setting and status 1,
// having closed what it opened; a log.txt that cannot be opened costs only the log file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/app/Application.h"
#include "hosts/headless/HeadlessHost.h"
#include "platform/Services.h"
#include "tests/harness/Harness.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = 0;
    std::string said;  // standard error
};

class BadEnvironmentTest : public ::testing::Test {
  protected:
    void TearDown() override {
        unsetenv("GUNSIM_AD_NETWORK");
        platform::Services::Reset();
        engine::Application::Reset();
    }

    Outcome Play(const std::string& text) {
        const fs::path script = dir.path() / "session.txt";
        std::ofstream(script) << text;
        hosts::HostOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        options.script = script;
        ::testing::internal::CaptureStderr();
        Outcome outcome;
        outcome.status = hosts::HeadlessHost::Run(options);
        outcome.said = ::testing::internal::GetCapturedStderr();
        platform::Services::Reset();
        engine::Application::Reset();
        return outcome;
    }

    static std::size_t LinesWith(const std::string& text, const std::string& part) {
        std::istringstream lines(text);
        std::size_t count = 0;
        for (std::string line; std::getline(lines, line);)
            count += line.find(part) != std::string::npos;
        return count;
    }

    gunsim::test::TempDir dir;
    fs::path dataDir = dir.path() / "data";
};

TEST_F(BadEnvironmentTest, AdNetworkFileThatCannotBeUsedEndsWithStatusOne) {
    fs::create_directories(dir.path() / "folder.json");
    struct Case {
        const char* file;
        const char* contents;  // nullptr: leave the file as it is
        const char* said;
    };
    const Case cases[] = {
        {"missing.json", nullptr, "does not exist"},
        {"folder.json", nullptr, "is not a file"},
        {"cut.json", "{\"network\": ", "is malformed: parse error"},
        {"list.json", "[]", "is malformed: the document is not a JSON object"},
        {"huge.json", "{\"currency\": 1e400}", "is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = dir.path() / c.file;
        if (c.contents) std::ofstream(file) << c.contents;
        setenv("GUNSIM_AD_NETWORK", file.c_str(), 1);
        const Outcome outcome = Play("wait 1\n");
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(LinesWith(outcome.said, "GUNSIM_AD_NETWORK"), 1u) << outcome.said;
        EXPECT_NE(outcome.said.find("gunsim: GUNSIM_AD_NETWORK: the local ad network file " + file.string()),
                  std::string::npos)
            << outcome.said;
        EXPECT_NE(outcome.said.find(c.said), std::string::npos) << outcome.said;
    }

    // Nothing was left open: the next launch on the same directory plays.
    unsetenv("GUNSIM_AD_NETWORK");
    EXPECT_EQ(Play("wait 1\n").status, 0);
}

TEST_F(BadEnvironmentTest, LogThatCannotBeOpenedGoesToStandardErrorAndTheAppRunsOn) {
    fs::create_directories(dataDir / "log.txt");  // a directory where the file belongs

    const Outcome outcome = Play("wait 9\nad-close\nwait 1\n");

    EXPECT_EQ(outcome.status, 0) << outcome.said;
    EXPECT_EQ(LinesWith(outcome.said, "the log goes to standard error"), 1u) << outcome.said;
    EXPECT_NE(outcome.said.find((dataDir / "log.txt").string()), std::string::npos) << outcome.said;
    // The engine's lines still reach standard error, and the settings were written on the way out.
    EXPECT_GT(std::count(outcome.said.begin(), outcome.said.end(), '\n'), 3) << outcome.said;
    std::ifstream prefs(dataDir / "prefs.json");
    ASSERT_TRUE(prefs);
    EXPECT_TRUE(nlohmann::json::parse(prefs, nullptr, false).is_object());
}

}  // namespace
