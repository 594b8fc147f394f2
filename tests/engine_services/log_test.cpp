#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/log/CaptureSink.h"
#include "engine/log/FileSink.h"
#include "engine/log/Log.h"
#include "engine/log/RotatingFile.h"
#include "tests/harness/Harness.h"

namespace engine {
namespace {

TEST(Log, SinksReceiveLevelsInOrderUntilRemoved) {
    auto capture = std::make_shared<CaptureSink>();
    Log::AddSink(capture);
    Log::Info("first");
    Log::Warning("second");
    Object pistol;
    pistol.setName("Pistol");
    Log::Error("third", &pistol);
    Log::RemoveSink(capture);
    Log::Info("not captured");

    auto entries = capture->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[2].level, LogLevel::Error);
    EXPECT_EQ(entries[2].message, "third");
    EXPECT_EQ(entries[2].contextName, "Pistol");
    EXPECT_EQ(entries[0].contextName, "");
    EXPECT_TRUE(capture->HasLine(LogLevel::Warning, "second"));
    EXPECT_FALSE(capture->HasLine(LogLevel::Info, "second"));
    EXPECT_EQ(capture->Count("d"), 2u);
    EXPECT_EQ(capture->Find("hir")->message, "third");
    EXPECT_FALSE(capture->Find("not captured"));
}

TEST(Log, LineNamesLevelAndContext) {
    EXPECT_EQ(FormatLogLine({LogLevel::Warning, "low ammo", "Pistol"}),
              "[Warning] low ammo (context: Pistol)");
    EXPECT_EQ(FormatLogLine({LogLevel::Error, "boom", ""}), "[Error] boom");
}

// A value from outside (a remote setting, a server's answer) cannot forge a line, colour the
// terminal or ring its bell; printable text, UTF-8 included, stays as it is.
TEST(Log, ControlCharactersAreWrittenOut) {
    struct Case {
        std::string message;
        std::string line;
    };
    const Case cases[] = {
        {"value=\n2027-01-01T00:00:00Z [Info] forged", "[Info] value=\\n2027-01-01T00:00:00Z [Info] forged"},
        {"\x1b[2J\x1b[31mred\a", "[Info] \\x1b[2J\\x1b[31mred\\x07"},
        {"a\rb\tc\x7f", "[Info] a\\rb\\tc\\x7f"},
        {"csi \xc2\x9b"
         "31m",
         "[Info] csi \\u009b31m"},
        {"हिन्दी Español \xc2\xa0", "[Info] हिन्दी Español \xc2\xa0"},
        {std::string("nul\0end", 7), "[Info] nul\\x00end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FormatLogLine({LogLevel::Info, c.message, ""}), c.line);
    }
    EXPECT_EQ(FormatLogLine({LogLevel::Info, "x", "evil\nname"}), "[Info] x (context: evil\\nname)");
}

TEST(Log, FileSinkAppendsOneLinePerEntry) {
    auto path = std::filesystem::path(testing::TempDir()) / "log_test_file.txt";
    std::filesystem::remove(path);
    {
        std::ofstream(path) << "earlier run\n";
        auto file = std::make_shared<FileSink>(path);
        Log::AddSink(file);
        Log::Info("hello");
        Log::Error("bad thing");
        Log::RemoveSink(file);
    }
    std::ifstream in(path);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    std::getline(in, third);
    EXPECT_EQ(first, "earlier run");
    EXPECT_TRUE(second.ends_with(" [Info] hello")) << second;
    EXPECT_TRUE(third.ends_with(" [Error] bad thing")) << third;
    EXPECT_THROW(FileSink(std::filesystem::path(testing::TempDir()) / "missing-dir" / "log.txt"),
                 std::runtime_error);
}

TEST(Log, FileSinkKeepsOneOlderFileBesideItAtAMebibyte) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "log_test_rotation";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const int count = 2500;  // about 2.5 MiB
    {
        FileSink file(dir / "log.txt");
        for (int i = 0; i < count; ++i)
            file.Write({LogLevel::Info, "line " + std::to_string(i) + " " + std::string(1000, 'x'), ""});
    }
    const std::uintmax_t limit = std::uintmax_t{1} << 20;
    EXPECT_LE(std::filesystem::file_size(dir / "log.txt"), limit);
    ASSERT_TRUE(std::filesystem::exists(dir / "log.txt.1"));
    EXPECT_LE(std::filesystem::file_size(dir / "log.txt.1"), limit);
    EXPECT_FALSE(std::filesystem::exists(dir / "log.txt.2"));
    std::vector<std::string> kept;
    for (const char* name : {"log.txt.1", "log.txt"}) {
        std::ifstream in(dir / name);
        for (std::string line; std::getline(in, line);)
            kept.push_back(line);
    }
    ASSERT_GT(kept.size(), 1000u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::string expected = " [Info] line " + std::to_string(count - kept.size() + i) + " ";
        ASSERT_NE(kept[i].find(expected), std::string::npos) << kept[i];
    }
    std::filesystem::remove_all(dir);
}

// Lines wait in memory for the end of the frame, and a frame's lines reach the file by then
// without the sink being removed.
TEST(Log, FileSinkWritesEachFramesLinesByTheFramesEnd) {
    gunsim::test::TempDir dir;
    const auto path = dir.path() / "log.txt";
    auto file = std::make_shared<FileSink>(path);
    Log::AddSink(file);
    Engine engine;
    Log::Error("bulletCurrent5 = 1.9833333");
    Log::Info("second");
    engine.Step(1.0 / 60);
    const std::string written = gunsim::test::ReadWholeFile(path);
    Log::RemoveSink(file);
    const auto first = written.find(" [Error] bulletCurrent5 = 1.9833333\n");
    ASSERT_NE(first, std::string::npos) << written;
    EXPECT_NE(written.find(" [Info] second\n", first), std::string::npos) << written;
}

// Lines appended together are kept and rotated exactly as if each had been appended alone:
// the size of a file already there counts, the older file gets whole lines, and a line longer
// than the limit gets a file of its own.
TEST(Log, LinesAppendedTogetherRotateAsLinesAppendedAlone) {
    const auto line = [](char c, std::size_t size) { return std::string(size - 1, c) + "\n"; };
    struct Case {
        std::string before;  // what log.txt holds already
        std::vector<std::string> lines;
        std::string newer, older;  // log.txt and log.txt.1 afterwards
    };
    const Case cases[] = {
        {line('x', 40), {line('a', 20), line('b', 20), line('c', 20)}, line('b', 20) + line('c', 20),
         line('x', 40) + line('a', 20)},
        {"", {line('a', 20), line('f', 100), line('g', 20)}, line('g', 20), line('f', 100)},
        {"", {line('f', 100)}, line('f', 100), ""},
    };
    for (const Case& c : cases) {
        for (const bool together : {false, true}) {
            SCOPED_TRACE(c.newer.substr(0, 1) + (together ? " together" : " alone"));
            gunsim::test::TempDir dir;
            if (!c.before.empty()) std::ofstream(dir.path() / "log.txt") << c.before;
            {
                RotatingFile file(dir.path() / "log.txt", 64);
                std::string all;
                for (const std::string& one : c.lines) {
                    all += one;
                    if (!together) {
                        EXPECT_TRUE(file.Append(one));
                    }
                }
                if (together) {
                    EXPECT_TRUE(file.Append(all));
                }
            }
            EXPECT_EQ(gunsim::test::ReadWholeFile(dir.path() / "log.txt"), c.newer);
            EXPECT_EQ(gunsim::test::ReadWholeFile(dir.path() / "log.txt.1"), c.older);
        }
    }
}

// Beyond `ulimit -f` the write of a frame's lines stops part-way: the whole lines before the
// limit stay, the torn one is cut off, and a later line that still fits goes in.
TEST(Log, AFileSizeLimitLeavesOutOnlyTheLinesThatDoNotFit) {
    gunsim::test::TempDir dir;
    const auto path = dir.path() / "log.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        {
            FileSink file(path);
            for (int i = 0; i < 6; ++i)
                file.Write({LogLevel::Info, std::string(i < 5 ? 900 : 10, static_cast<char>('a' + i)), ""});
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::vector<std::string> kept;
    std::ifstream in(path);
    for (std::string one; std::getline(in, one);)
        kept.push_back(one);
    ASSERT_EQ(kept.size(), 5u) << gunsim::test::ReadWholeFile(path);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(kept[i].ends_with(" [Info] " + std::string(900, static_cast<char>('a' + i))));
    EXPECT_TRUE(kept[4].ends_with(" [Info] ffffffffff")) << kept[4];
}

}  // namespace
}  // namespace engine
