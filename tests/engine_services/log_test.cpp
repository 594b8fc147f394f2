/*
 * Tests how log entries are formatted, delivered to sinks and kept in files. Sinks are registered
 * with a static Log, so a test that adds one removes it again, and entries logged later no longer
 * reach it. Formatting is checked directly through FormatLogLine, and the file tests expect the
 * same line with more text in front. The rotation test writes to its FileSink without going
 * through Log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/log/CaptureSink.h"
#include "engine/log/FileSink.h"
#include "engine/log/Log.h"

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
    // The entry holds the context's name as text; without a context the name is empty.
    EXPECT_EQ(entries[2].contextName, "Pistol");
    EXPECT_EQ(entries[0].contextName, "");
    EXPECT_TRUE(capture->HasLine(LogLevel::Warning, "second"));
    EXPECT_FALSE(capture->HasLine(LogLevel::Info, "second"));
    // Count and Find look for a part of the message: "second" and "third" contain a d, "first"
    // does not.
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
    // The context name is escaped too, since it can hold a line break as easily as the message.
    EXPECT_EQ(FormatLogLine({LogLevel::Info, "x", "evil\nname"}), "[Info] x (context: evil\\nname)");
}

TEST(Log, FileSinkAppendsOneLinePerEntry) {
    auto path = std::filesystem::path(testing::TempDir()) / "log_test_file.txt";
    std::filesystem::remove(path);
    {
        // The temporary stream closes at the end of this statement, so its line is in the file
        // before the sink opens it.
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
    // At a little over 1000 bytes a line, a file takes roughly 1000 lines, so the log rotates
    // twice and the second rotation has to replace the older file.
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
    // Older file first, so the lines come out in the order they were written.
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

}  // namespace
}  // namespace engine
