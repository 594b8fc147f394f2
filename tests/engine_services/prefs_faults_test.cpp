// The settings store on a disk that fails: full, read-only, unreadable, or left in disorder by
// earlier launches. Faults are injected through the store's file calls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/CaptureSink.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SaveStatus.h"
#include "tests/harness/Harness.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using gunsim::test::ReadWholeFile;

// The real file calls, failing on demand: writes with `writeError` while it is set (or, for a
// full disk that can be made room on, while `roomTakenBy` exists), reads of prefs.json with
// `readError` for the first `failingReads` reads.
class FaultyDisk : public PrefsDisk {
  public:
    // Counts every read, failed ones included, whatever the path. The countdown lets a test choose
    // between an error that passes and one that outlasts all tries.
    std::optional<std::string> Read(const fs::path& path) override {
        ++reads;
        if (path.filename() == "prefs.json" && failingReads > 0) {
            --failingReads;
            throw Failure("cannot read " + path.string() + ": injected", readError);
        }
        return PrefsDisk::Read(path);
    }
    // Counts tries, not successes. A fault is thrown before the real call, so the existing file
    // stays untouched.
    void Replace(const fs::path& path, std::string_view text) override {
        ++writes;
        // The blocking file is looked for at each write, so deleting it is enough to let the next
        // try through.
        if (writeError != 0 || (!roomTakenBy.empty() && fs::exists(roomTakenBy)))
            throw Failure("cannot write " + path.string() + ".tmp-XXXXXX: injected",
                          writeError != 0 ? writeError : ENOSPC);
        PrefsDisk::Replace(path, text);
    }

    int writeError = 0;
    fs::path roomTakenBy;
    int readError = EIO;
    int failingReads = 0;
    int reads = 0;
    int writes = 0;
};

// PlayerPrefs, Log and SaveStatus are static, so whatever a test sets there has to be undone in
// TearDown.
class PrefsFaultsTest : public testing::Test {
  protected:
    void SetUp() override {
        PlayerPrefs::UseDisk(disk);
        Log::AddSink(log);
    }
    void TearDown() override {
        // Closed first, because closing may still write and that write must go through this test's
        // disk.
        PlayerPrefs::Close();
        PlayerPrefs::UseDisk(nullptr);
        PlayerPrefs::SetExpendableFiles({});
        Log::RemoveSink(log);
        SaveStatus::Reset();
    }
    fs::path file() const { return dir.path() / "prefs.json"; }
    void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before tests compare
        // them.
        std::sort(names.begin(), names.end());
        return names;
    }

    gunsim::test::TempDir dir;
    std::shared_ptr<FaultyDisk> disk = std::make_shared<FaultyDisk>();
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
};

TEST_F(PrefsFaultsTest, AFullDiskGivesUpTheOlderLogsFirst) {
    const fs::path olderLog = dir.path() / "log.txt.1";
    const fs::path olderAnalytics = dir.path() / "analytics.jsonl.1";
    Write(olderLog, "old lines\n");
    Write(olderAnalytics, "{}\n");
    // The third file does not exist; a missing entry must not stop the others from being removed.
    PlayerPrefs::SetExpendableFiles({olderLog, olderAnalytics, dir.path() / "attribution.jsonl.1"});
    // Removing this first file would already make room, yet both are gone afterwards: the store
    // gives up the whole list before it tries again.
    disk->roomTakenBy = olderLog;
    PlayerPrefs::Open(dir.path());

    PlayerPrefs::SetString("USER_DATAS", "unlocked");
    // The failed write, the removal and the second try all fit into this one call, so no problem
    // is left to report.
    PlayerPrefs::EndFrame(1);

    EXPECT_EQ(ReadWholeFile(file()), "{\n  \"USER_DATAS\": {\n    \"string\": \"unlocked\"\n  }\n}\n");
    EXPECT_FALSE(fs::exists(olderLog));
    EXPECT_FALSE(fs::exists(olderAnalytics));
    EXPECT_TRUE(log->Find("the disk is full; removed " + olderLog.string() + ", " + olderAnalytics.string()));
    EXPECT_EQ(SaveStatus::Current(), SaveStatus::Problem::None);
}

TEST_F(PrefsFaultsTest, AFailedWriteIsToldOnceAndRetriedCalmlyUntilItSucceeds) {
    struct Case {
        int error;
        SaveStatus::Problem problem;
    };
    // A full disk and an exhausted quota are reported as the same problem; a read-only file system
    // as another.
    for (const Case c : {Case{ENOSPC, SaveStatus::Problem::Full}, Case{EDQUOT, SaveStatus::Problem::Full},
                         Case{EROFS, SaveStatus::Problem::Unwritable}}) {
        SCOPED_TRACE(c.error);
        // The rounds share one disk object, log and directory, so the traces of the previous round
        // are cleared first.
        fs::remove(file());
        log->Clear();
        disk->writes = 0;
        disk->writeError = c.error;
        // Time goes back from 20 to 10 between rounds, so nothing of the last round's retry clock
        // may hold back the first write.
        PlayerPrefs::Open(dir.path());
        PlayerPrefs::SetInt("sound", 0);
        // The first try, at 10 s, fails. The following ones are due 5 s apart, at 15 and 20.
        PlayerPrefs::EndFrame(10);
        EXPECT_EQ(SaveStatus::Current(), c.problem);
        EXPECT_EQ(log->Count(LogLevel::Error), 1u);

        // Frames in between leave the disk alone; a change waits for the next try.
        for (double t = 10.1; t < 15; t += 0.5)
            PlayerPrefs::EndFrame(t);
        PlayerPrefs::SetInt("vibrate", 0);
        // A new change does not bring the next try forward; the count stays at 1 until 15 s.
        PlayerPrefs::EndFrame(14.9);
        EXPECT_EQ(disk->writes, 1);
        PlayerPrefs::EndFrame(15);
        EXPECT_EQ(disk->writes, 2);
        EXPECT_EQ(log->Count(LogLevel::Error), 1u) << "told once, not at every try";

        // Room again: the next try writes both changes and the notice goes.
        disk->writeError = 0;
        // The disk works again, but the next try is due at 20 s, so there is still no file.
        PlayerPrefs::EndFrame(17);
        EXPECT_FALSE(fs::exists(file()));
        PlayerPrefs::EndFrame(20);
        // One write carries both changes, with the keys in sorted order.
        EXPECT_EQ(ReadWholeFile(file()),
                  "{\n  \"sound\": {\n    \"int\": 0\n  },\n  \"vibrate\": {\n    \"int\": 0\n  }\n}\n");
        EXPECT_EQ(SaveStatus::Current(), SaveStatus::Problem::None);
        EXPECT_TRUE(log->Find("written to " + file().string() + " again"));
        PlayerPrefs::Close();
        EXPECT_TRUE(PlayerPrefs::UnsavedAtClose().empty());
    }
}

TEST_F(PrefsFaultsTest, AClosingStoreThatCannotWriteNamesWhatWasLost) {
    Write(file(), R"({"LAN": {"string": "EN"}, "sound": {"int": 1}})");
    const std::string before = ReadWholeFile(file());
    PlayerPrefs::Open(dir.path());
    // Set after Open, so the stored settings were read normally and only the saving fails.
    disk->writeError = ENOSPC;
    PlayerPrefs::SetInt("sound", 0);
    PlayerPrefs::SetString("USER_DATAS", "x");
    PlayerPrefs::DeleteKey("LAN");
    // No frame has ended since the changes, so closing makes the only attempt to write them.
    PlayerPrefs::Close();
    // A deleted key counts as unsaved too, as its removal did not reach the file. The order is by
    // byte value, capitals before small letters.
    EXPECT_EQ(PlayerPrefs::UnsavedAtClose(), (std::vector<std::string>{"LAN", "USER_DATAS", "sound"}));
    EXPECT_TRUE(log->Find("could not be written; not saved: LAN, USER_DATAS, sound"));
    EXPECT_EQ(ReadWholeFile(file()), before);
    EXPECT_EQ(SaveStatus::Current(), SaveStatus::Problem::None) << "the report ends with the store";

    // The next launch starts clean.
    disk->writeError = 0;
    PlayerPrefs::Open(dir.path());
    // Opening empties the list, so a loss is not reported again for the new session.
    EXPECT_TRUE(PlayerPrefs::UnsavedAtClose().empty());
}

TEST_F(PrefsFaultsTest, AReadErrorIsNotDamageTheFileStaysAndIsNotWrittenOver) {
    const std::string stored = R"({"LAN": {"string": "HI"}, "USER_DATAS": {"string": "two unlocks"}})";
    Write(file(), stored);

    // A passing error: the second try reads the file.
    disk->failingReads = 1;
    PlayerPrefs::Open(dir.path());
    EXPECT_EQ(PlayerPrefs::GetString("LAN"), "HI");
    PlayerPrefs::Close();

    // A lasting one: defaults this session, the file kept whole and in its place.
    disk->failingReads = PlayerPrefs::kReadAttempts;
    disk->reads = 0;
    log->Clear();
    PlayerPrefs::Open(dir.path());
    EXPECT_EQ(disk->reads, PlayerPrefs::kReadAttempts);
    EXPECT_FALSE(PlayerPrefs::HasKey("LAN"));
    EXPECT_TRUE(
        log->Find("cannot read " + file().string() + ": injected (3 tries); the file is left as it is"));
    PlayerPrefs::SetString("USER_DATAS", "empty record");
    // The disk would accept this write; the store itself holds it back. It does not know what the
    // file contains, and writing would replace the two unlocks with an empty record.
    PlayerPrefs::EndFrame(1);
    EXPECT_EQ(SaveStatus::Current(), SaveStatus::Problem::Unwritable) << "the person is told";
    PlayerPrefs::Close();
    EXPECT_EQ(ReadWholeFile(file()), stored);
    EXPECT_EQ(Names(), std::vector<std::string>{"prefs.json"}) << "nothing moved aside";
    EXPECT_EQ(PlayerPrefs::UnsavedAtClose(), std::vector<std::string>{"USER_DATAS"});
}

TEST_F(PrefsFaultsTest, ACopyMovedAsideIsTakenBackWhenTheNewFileHoldsNothing) {
    // Moved aside at a launch that misread the file; that launch wrote only what every launch does.
    Write(dir.path() / "prefs.json.damaged-20261201T100000Z",
          R"({"LAN": {"string": "HI"}, "sound": {"int": 0}})");
    // The newer copy is not valid JSON, so the search has to go on to the older one.
    Write(dir.path() / "prefs.json.damaged-20261202T100000Z", "{ torn");
    Write(file(), R"({"COUNT_OPEN_APP": {"int": 1}})");
    // Tells the store which values count as set by the person. The opening counter alone does not,
    // so the current file qualifies for being replaced.
    PlayerPrefs::SetProgressTest(
        [](const PrefsFile::Values& values) { return values.contains("LAN") || values.contains("sound"); });
    PlayerPrefs::Open(dir.path());
    EXPECT_EQ(PlayerPrefs::GetString("LAN"), "HI");
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
    // The copy has no such key, so this value comes from the current file: the two are merged.
    EXPECT_EQ(PlayerPrefs::GetInt("COUNT_OPEN_APP"), 1);
    EXPECT_TRUE(log->Find("holds nothing set by the person; the settings are taken back from " +
                          (dir.path() / "prefs.json.damaged-20261201T100000Z").string()));
    PlayerPrefs::Close();
    // The recovered settings are written to the file itself, not just held for this session.
    EXPECT_NE(ReadWholeFile(file()).find("\"HI\""), std::string::npos);

    // A file with the person's own settings is never replaced by an old copy.
    Write(file(), R"({"LAN": {"string": "EN"}})");
    PlayerPrefs::Open(dir.path());
    EXPECT_EQ(PlayerPrefs::GetString("LAN"), "EN");
    // TearDown does not reset this test function, so it has to be cleared here or it would apply
    // to later tests.
    PlayerPrefs::SetProgressTest({});
}

TEST_F(PrefsFaultsTest, OnlyTheNewestDamagedCopiesAreKept) {
    const std::vector<std::string> old = {
        "prefs.json.damaged-20250101T000000Z", "prefs.json.damaged-20260101T000000Z",
        "prefs.json.damaged-20260101T000000Z-2", "prefs.json.damaged-20260101T000000Z-10"};
    for (const auto& name : old)
        Write(dir.path() / name, "not json");
    // This file is damaged as well and is moved aside on opening. That makes five copies, of which
    // the two oldest have to go.
    Write(file(), "not json either");
    PlayerPrefs::Open(dir.path());
    std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), PlayerPrefs::kKeptDamagedCopies);
    // The one just made sorts after every older stamp.
    EXPECT_EQ(names[0], "prefs.json.damaged-20260101T000000Z-10");
    EXPECT_EQ(names[1], "prefs.json.damaged-20260101T000000Z-2");
    // The new copy carries the time of the run, so its exact name cannot be known here and only
    // its order is checked.
    EXPECT_GT(names[2], "prefs.json.damaged-2026");
}

TEST_F(PrefsFaultsTest, StaleTemporariesOfTheStoreAloneAreRemoved) {
    // One second past the limit, so age does not spare these files.
    const auto old =
        fs::file_time_type::clock::now() - PlayerPrefs::kStaleTemporaryAge - std::chrono::seconds(1);
    // Only the first name has the store's prefix followed by six letters or digits. The others are
    // too short, belong to something else or contain a foreign character, and must stay however
    // old they are.
    for (const char* name :
         {"prefs.json.tmp-Ab3xYz", "prefs.json.tmp-abc", "notes.tmp-Ab3xYz", "prefs.json.tmp-Ab3xY!"}) {
        Write(dir.path() / name, "{}");
        // Set after writing, since writing gives the file the current time.
        fs::last_write_time(dir.path() / name, old);
    }
    Write(dir.path() / "prefs.json.tmp-Fresh1", "{}");  // a write of a running instance
    PlayerPrefs::Open(dir.path());
    // There is no prefs.json in the list: opening a store without changes does not create one.
    EXPECT_EQ(Names(), (std::vector<std::string>{"notes.tmp-Ab3xYz", "prefs.json.tmp-Ab3xY!",
                                                 "prefs.json.tmp-Fresh1", "prefs.json.tmp-abc"}));
}

TEST_F(PrefsFaultsTest, TheFileFollowsTheUmaskAndItsDirectoryComesBackWhenGone) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        SCOPED_TRACE(mask);
        // The umask belongs to the whole process, so it is put back before the first ASSERT could
        // leave the test.
        const mode_t before = ::umask(mask);
        fs::remove_all(dir.path() / "data");
        PlayerPrefs::Open(dir.path() / "data");
        fs::remove_all(dir.path() / "data");  // gone after the launch: made again by the write
        // Without a change, closing would have nothing to write and the directory would not be
        // made again.
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::Close();
        ::umask(before);
        struct stat status {};
        ASSERT_EQ(::stat((dir.path() / "data" / "prefs.json").c_str(), &status), 0);
        // For example, 0666 with mask 022 gives 0644, and with 077 it gives 0600.
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    }
}

TEST_F(PrefsFaultsTest, ADataDirectoryIsMadeThroughEveryMissingLevelOrNamesWhatIsInTheWay) {
    std::error_code error;
    const fs::path deep = dir.path() / "a" / "b" / "c";
    EXPECT_TRUE(PrefsDisk::MakeDirectories(deep, error)) << error.message();
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(PrefsDisk::MakeDirectories(deep, error)) << "already there";
    // Joining an empty part adds a trailing slash, which leaves an empty last component that must
    // not count as a missing level.
    EXPECT_TRUE(PrefsDisk::MakeDirectories(dir.path() / "d" / "", error)) << "a trailing slash";
    EXPECT_TRUE(fs::is_directory(dir.path() / "d"));

    Write(dir.path() / "file", "x");
    // An ordinary file stands where a directory is needed, and the error says so.
    EXPECT_FALSE(PrefsDisk::MakeDirectories(dir.path() / "file" / "data", error));
    EXPECT_EQ(error, std::errc::not_a_directory);
    ::chmod(dir.path().c_str(), 0500);
    // The result is kept and checked later, so that the directory is writable again before
    // anything else happens and can be cleaned up.
    const bool madeInReadOnly = PrefsDisk::MakeDirectories(dir.path() / "e" / "f", error);
    ::chmod(dir.path().c_str(), 0700);
    // Root may write despite the permission bits, so the refusal is expected for other users only.
    if (::geteuid() != 0) {
        EXPECT_FALSE(madeInReadOnly);
        EXPECT_EQ(error, std::errc::permission_denied);
    }
}

}  // namespace
}  // namespace engine
