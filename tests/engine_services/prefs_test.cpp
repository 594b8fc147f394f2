/*
 * Exercises the PlayerPrefs store through its public calls and through what it leaves on disk. The
 * fixture opens the store on a directory of its own and captures the log; a test then sets or
 * plants values, flushes, closes or reopens, and checks the getters, the JSON in prefs.json, the
 * names left in the directory and the warnings. Store and log are shared by the whole process, so
 * a test that closes the store opens it again before it ends, and TearDown closes it and takes the
 * sink out. The last test lets a forked child do the writing and kills it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/CaptureSink.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/harness/Harness.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using gunsim::test::ReadWholeFile;

class PlayerPrefsTest : public testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep test binaries running side by side, and tests
        // within one run, out of each other's files.
        dir = fs::path(testing::TempDir()) / ("prefs-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by a killed run with the same process id would otherwise feed its old
        // values to Open.
        fs::remove_all(dir);
        PlayerPrefs::Open(dir);
        Log::AddSink(log);
    }
    void TearDown() override {
        Log::RemoveSink(log);
        // Close comes before the removal because closing writes what is still pending, which must
        // not happen in a directory that is already gone.
        PlayerPrefs::Close();
        fs::remove_all(dir);
    }
    fs::path file() const { return dir / "prefs.json"; }

    fs::path dir;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
};

TEST_F(PlayerPrefsTest, ValuesReadBackOnlyAsTheirOwnType) {
    // The stored 0 differs from the default -1 used below, so a store that took 0 for "not set"
    // would be caught.
    PlayerPrefs::SetInt("sound", 0);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("LAN", "EN");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Defaults are -1, -2.5 and "none"; only the stored type answers its value.
    const Case cases[] = {
        {"sound", 0, -2.5f, "none"},
        {"volume", -1, 0.1f, "none"},
        {"LAN", -1, -2.5f, "EN"},
        {"missing", -1, -2.5f, "none"},
    };
    // The first pass reads what was just set, the second what came back from the file. Nothing
    // flushes in between, so Close itself has to write. The last round leaves the store open for
    // the checks after the loop.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (pass == 0 ? " before reopening" : " after reopening"));
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
            // The comparison is exact: 0.1f has to survive being written as text and read back
            // without losing a bit.
            EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -2.5f), c.asFloat);
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "none"), c.asString);
            EXPECT_EQ(PlayerPrefs::HasKey(c.key), std::string(c.key) != "missing");
        }
        PlayerPrefs::Close();
        PlayerPrefs::Open(dir);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

TEST_F(PlayerPrefsTest, FileHoldsOneTypedEntryPerKey) {
    PlayerPrefs::SetInt("RATE", 1);
    PlayerPrefs::SetFloat("speed", 0.1f);
    PlayerPrefs::SetString("USER_DATAS", "a\"b");
    // Setting a key again replaces its entry, so the file shows 2 and no trace of the 1.
    PlayerPrefs::SetInt("RATE", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("RATE"), 2);
    EXPECT_FALSE(fs::exists(file())) << "written at the end of the frame, not at once";
    PlayerPrefs::FlushIfChanged();
    // Parsing and dumping takes the file's layout out of the comparison. The keys come out sorted,
    // not in the order set: capital U goes before small s. The float appears as 0.1, not as its
    // widened double 0.10000000149011612.
    EXPECT_EQ(Json::Parse(ReadWholeFile(file())).dump(),
              R"({"RATE":{"int":2},"USER_DATAS":{"string":"a\"b"},"speed":{"float":0.1}})");
}

TEST_F(PlayerPrefsTest, RewritesOnlyWhenSomethingChanged) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::FlushIfChanged();
    // Removing the file turns it into a probe: if the next flush wrote without a change, the file
    // would be back.
    fs::remove(file());
    PlayerPrefs::FlushIfChanged();
    EXPECT_FALSE(fs::exists(file()));

    PlayerPrefs::DeleteKey("not there");
    PlayerPrefs::FlushIfChanged();
    EXPECT_FALSE(fs::exists(file()));

    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::FlushIfChanged();
    // Deleting the last key is a change like any other and leaves an empty object, not a missing
    // file.
    EXPECT_EQ(Json::Parse(ReadWholeFile(file())).dump(), "{}");

    PlayerPrefs::SetInt("b", 1);
    PlayerPrefs::SetInt("c", 1);
    // b and c were never flushed, so DeleteAll has to drop pending values too, while d, set
    // afterwards, must survive it. Save then writes without a call to FlushIfChanged.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::SetString("d", "x");
    PlayerPrefs::Save();
    EXPECT_EQ(Json::Parse(ReadWholeFile(file())).dump(), R"({"d":{"string":"x"}})");
}

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndReported) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // With the closing braces this makes 300,000 characters. Parsing has to stop at the depth
    // limit, since recursion through 50,000 levels could exhaust the stack, and the warning must
    // still stay under 600 characters.
    std::string deep;
    for (int i = 0; i < 50000; ++i)
        deep += R"({"a":)";
    // Each text spoils the file as a whole. 1e400 is beyond even a double, so parsing itself
    // fails, while [1, 2] parses but has no keys to read.
    const Case cases[] = {
        {R"({"sound": {"int": 1}, "LAN": )", "parse error at line 1"},
        {deep + std::string(50000, '}'), "nesting deeper than 64 levels"},
        {R"({"sound": {"float": 1e400}})", "number overflow"},
        {"", "unexpected end of input"},
        {R"([1, 2])", "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        // The store must be closed before its directory is swapped, so that Open reads the planted
        // file and nothing pending from the previous round is written over it.
        PlayerPrefs::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file()) << c.text;
        log->Clear();

        PlayerPrefs::Open(dir);

        EXPECT_FALSE(PlayerPrefs::HasKey("sound"));
        EXPECT_FALSE(fs::exists(file()));
        // With prefs.json gone, the renamed file is what the loop should find. If the directory is
        // empty the path stays empty and the assertion below stops the test.
        fs::path aside;
        for (const auto& entry : fs::directory_iterator(dir))
            aside = entry.path();
        ASSERT_TRUE(aside.filename().string().starts_with("prefs.json.damaged-")) << aside;
        EXPECT_EQ(ReadWholeFile(aside), c.text);
        auto warning = log->Find("cannot be read");
        ASSERT_TRUE(warning);
        EXPECT_EQ(warning->level, LogLevel::Warning);
        EXPECT_NE(warning->message.find(file().string()), std::string::npos) << warning->message;
        EXPECT_NE(warning->message.find(aside.string()), std::string::npos) << warning->message;
        EXPECT_NE(warning->message.find(c.reason), std::string::npos) << warning->message;
        EXPECT_LT(warning->message.size(), 600u) << "quotes the file whole";
    }
}

// One entry that cannot be read costs only itself: the others are kept, the entry is
// reported, the file as it was is copied aside, and the next write leaves the entry out.
TEST_F(PlayerPrefsTest, BadEntriesAreLeftOutAndTheRestKept) {
    struct Case {
        const char* entry;
        const char* reason;
    };
    // These texts are valid JSON, so the fault lies in one entry only. 3000000000 is above the int
    // maximum of 2147483647, and 1e39 fits a double but exceeds the float maximum of about 3.4e38.
    const Case cases[] = {
        {R"("EN")", R"(key "bad" holds "EN")"},
        {R"({"int": 1.5})", R"(key "bad" holds {"int":1.5})"},
        {R"({"int": 1, "float": 2})", R"(key "bad")"},
        {R"({"int": 3000000000})", R"(key "bad")"},
        {R"({"float": 1e39})", R"(key "bad" holds {"float":1e+39})"},
        {R"({"float": null})", R"(key "bad")"},
        {R"({"string": 5})", R"(key "bad")"},
        {R"({"string": [")"
         "long text long text long text long text long text long text"
         R"("]})",
         R"(key "bad")"},
        {R"([{"int": 1}])", R"(key "bad")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        PlayerPrefs::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The bad entry sits between two good ones, so reading must carry on past it and also keep
        // what came before.
        const std::string text =
            std::string(R"({"a": {"int": 1}, "bad": )") + c.entry + R"(, "z": {"string": "kept"}})";
        std::ofstream(file()) << text;
        log->Clear();

        PlayerPrefs::Open(dir);

        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("z"), "kept");
        EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
        auto warning = log->Find("cannot be read");
        ASSERT_TRUE(warning);
        EXPECT_EQ(warning->level, LogLevel::Warning);
        EXPECT_NE(warning->message.find(c.reason), std::string::npos) << warning->message;
        EXPECT_LT(warning->message.size(), 400u) << warning->message;
        std::vector<fs::path> asides;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path() != file()) asides.push_back(entry.path());
        }
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_TRUE(asides[0].filename().string().starts_with("prefs.json.damaged-")) << asides[0];
        EXPECT_NE(warning->message.find(asides[0].string()), std::string::npos) << warning->message;
        EXPECT_EQ(ReadWholeFile(asides[0]), text);

        // No value was set since Open, yet this flush has to write: leaving out an entry counts as
        // a change.
        PlayerPrefs::FlushIfChanged();
        EXPECT_EQ(Json::Parse(ReadWholeFile(file())).dump(), R"({"a":{"int":1},"z":{"string":"kept"}})");
    }
}

// A float the file could not hold is refused; the largest, smallest and tiniest ones go
// through the file unchanged.
TEST_F(PlayerPrefsTest, NonFiniteFloatsAreRefusedAndNeverWritten) {
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetInt("unlocked", 1);
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        // One key already has a value and the other has none, so a refusal must neither overwrite
        // the old value nor create a new entry.
        PlayerPrefs::SetFloat("volume", bad);
        PlayerPrefs::SetFloat("fresh", bad);
    }
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("fresh"));
    EXPECT_TRUE(log->Find("cannot hold"));
    // lowest() is the most negative float, whereas min() would be the smallest positive normal
    // one.
    const float edges[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                           std::numeric_limits<float>::denorm_min()};
    for (std::size_t i = 0; i < 3; ++i)
        PlayerPrefs::SetFloat("edge" + std::to_string(i), edges[i]);

    PlayerPrefs::Close();
    log->Clear();
    PlayerPrefs::Open(dir);

    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocked"), 1);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(PlayerPrefs::GetFloat("edge" + std::to_string(i)), edges[i]);
    EXPECT_FALSE(log->Find("cannot be read"));
    // JSON has no notation for infinity or NaN, and a null in their place would be refused as a
    // bad entry on the next Open.
    EXPECT_EQ(ReadWholeFile(file()).find("null"), std::string::npos);
}

// Each write goes through a temporary of its own, so another writer's temporary (here one
// that is in the way) cannot spoil it, and a failed write leaves no temporary behind.
TEST_F(PlayerPrefsTest, WritesGoThroughATemporaryOfTheirOwn) {
    // A directory cannot be opened for writing as a file, so a store that used this fixed name for
    // its temporary would fail here.
    fs::create_directories(dir / "prefs.json.tmp");
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::FlushIfChanged();
    EXPECT_EQ(Json::Parse(ReadWholeFile(file())).dump(), R"({"a":{"int":1}})");
    EXPECT_FALSE(log->Find("PlayerPrefs"));

    fs::remove(file());
    // A file cannot be renamed over a directory, so the replacement fails whatever rights the test
    // runs with.
    fs::create_directories(file() / "in the way");
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::FlushIfChanged();
    EXPECT_TRUE(log->Find("cannot replace"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Both names are directories made by the test; a forgotten temporary would be a third. Sorting
    // is needed because directory order is unspecified.
    EXPECT_EQ(names, (std::vector<std::string>{"prefs.json", "prefs.json.tmp"}));
}

// A child process writes settings in a tight loop and is killed at a random moment; the
// file must always parse and hold a state the child completed, never a torn one.
TEST_F(PlayerPrefsTest, KillDuringWritesLeavesACompletedState) {
    // Closed before the fork, so that the child opens the store for itself instead of inheriting
    // an open one.
    PlayerPrefs::Close();
    // The fixed seed repeats the same wait counts on each run, though the exact instant of the
    // kill still depends on scheduling.
    std::mt19937 random(20261223);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The child sends one byte per finished flush, which tells the parent how far it has come.
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child has to leave through _exit: returning into the test would run TearDown and
        // delete the directory under the parent.
        if (child == 0) {
            ::close(progress[0]);
            PlayerPrefs::Open(dir);
            for (int i = PlayerPrefs::GetInt("counter") + 1; i < 1000000; ++i) {
                PlayerPrefs::SetInt("counter", i);
                // The length varies with the counter, so a mixture of two writes shows. For i =
                // 100, 100 % 97 is 3, giving 30 x's plus "100", 33 characters.
                PlayerPrefs::SetString(
                    "mirror", std::string(static_cast<std::size_t>(i % 97) * 10, 'x') + std::to_string(i));
                PlayerPrefs::SetFloat("half", static_cast<float>(i) / 2);
                PlayerPrefs::FlushIfChanged();
                char done = 1;
                if (::write(progress[1], &done, 1) != 1) break;
            }
            ::_exit(0);
        }
        ::close(progress[1]);
        int before = 0;
        {
            PlayerPrefs::Open(dir);
            before = PlayerPrefs::GetInt("counter");
            PlayerPrefs::Close();
        }
        const int flushesToWait = std::uniform_int_distribution<int>(1, 30)(random);
        char done;
        for (int n = 0; n < flushesToWait; ++n)
            ASSERT_EQ(::read(progress[0], &done, 1), 1);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(progress[0]);
        // Confirms that the kill ended the child, not the end of its loop or a failed write.
        ASSERT_TRUE(WIFSIGNALED(status));

        // The file is parsed directly because PlayerPrefs::Open would move a damaged one aside and
        // hide the failure.
        Json stored = Json::Parse(ReadWholeFile(file()));
        int counter = stored["counter"]["int"].asInt(-1);
        EXPECT_GE(counter, before + flushesToWait);
        std::string mirror = stored["mirror"]["string"].asString();
        EXPECT_TRUE(mirror.ends_with(std::to_string(counter))) << mirror;
        EXPECT_EQ(mirror.size(),
                  static_cast<std::size_t>(counter % 97) * 10 + std::to_string(counter).size());
        // Counters stay below 1,000,000, where a float holds every whole and half number exactly,
        // so equality is fair.
        EXPECT_EQ(stored["half"]["float"].asFloat(), static_cast<float>(counter) / 2);
    }
    // TearDown expects an open store to close.
    PlayerPrefs::Open(dir);
}

}  // namespace
}  // namespace engine
