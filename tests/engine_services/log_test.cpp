#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

}  // namespace
}  // namespace engine
