// Signals end a session the way closing the window does; a file size limit fails a write
// instead of killing the app. Each case runs the host in a child process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/RotatingFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SaveStatus.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/session/SessionSignals.h"
#include "tests/harness/Harness.h"

namespace {

namespace fs = std::filesystem;

// Reads the child's output until `line` appears; answers all it read.
std::string ReadUntil(int fd, const std::string& line) {
    std::string text;
    char block[512];
    while (text.find(line) == std::string::npos) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(block, static_cast<std::size_t>(got));
    }
    return text;
}

TEST(SignalsTest, TermIntAndHupEndTheSessionAsAWindowCloseDoes) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(hosts::SessionSignals::Name(signal));
        gunsim::test::TempDir dir;
        std::ofstream(dir.path() / "session.txt") << "wait 9\nwait 3600\n";
        int output[2];
        ASSERT_EQ(::pipe(output), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(output[0]);
            ::dup2(output[1], STDOUT_FILENO);
            std::setvbuf(stdout, nullptr, _IONBF, 0);
            hosts::SessionSignals::Install();
            hosts::HostOptions options;
            options.headless = true;
            options.dataDir = dir.path() / "data";
            options.script = dir.path() / "session.txt";
            const int status = hosts::HeadlessHost::Run(options);
            std::fflush(stdout);
            ::_exit(status);
        }
        ::close(output[1]);
        std::string said = ReadUntil(output[0], "> wait 3600");
        ::kill(child, signal);
        said += ReadUntil(output[0], "\n\n");  // the rest, up to the end of the output
        ::close(output[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(said.find(std::string("gunsim: session ended on ") + hosts::SessionSignals::Name(signal)),
                  std::string::npos)
            << said;
        const std::string log = gunsim::test::ReadWholeFile(dir.path() / "data" / "log.txt");
        EXPECT_NE(log.find(" received; the session ends as on a window close"), std::string::npos);
        EXPECT_TRUE(fs::exists(dir.path() / "data" / "prefs.json"));
    }
}

// Beyond `ulimit -f` a write fails (EFBIG) and the app goes on: the log leaves the line out and
// the settings store reports that it cannot write.
TEST(SignalsTest, AFileSizeLimitFailsTheWriteInsteadOfKillingTheApp) {
    gunsim::test::TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        hosts::SessionSignals::Install();
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        engine::RotatingFile log(dir.path() / "log.txt");
        const std::string line(1000, 'x');
        bool refused = false;
        for (int i = 0; i < 8; ++i)
            refused = !log.Append(line + "\n") || refused;
        engine::PlayerPrefs::Open(dir.path());
        engine::PlayerPrefs::SetString("USER_DATAS", std::string(8192, 'y'));
        engine::PlayerPrefs::Save();
        const bool reported = engine::SaveStatus::Current() == engine::SaveStatus::Problem::Unwritable;
        ::_exit(refused && reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fs::file_size(dir.path() / "log.txt"), 4004u) << "four whole lines, no torn one";
}

}  // namespace
