#pragma once
// PlayerPrefs: the persistent key-value settings store. Values are int, float or string by
// key; a write is visible to readers at once and reaches prefs.json in the data directory
// at the end of the frame, by write-to-temporary and rename, so a crash leaves either the
// old or the new file. Reading a key as another type than it was stored with gives the
// default. A float that is not finite is refused. Main thread only.
//
// A write that fails for space first makes room by removing the app's expendable files (the
// older halves of its logs) and tries again. A write that still fails is logged once, reported
// to SaveStatus (so the person is told), and tried again every kRetrySeconds until it succeeds;
// the values stay in memory meanwhile. A close that cannot write them says which keys were lost
// (UnsavedAtClose).
//
// File form: see PrefsFile. File calls: see PrefsDisk.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsDisk.h"
#include "engine/prefs/PrefsFile.h"

namespace engine {

class PlayerPrefs {
  public:
    // Seconds between two tries of a write that failed.
    static constexpr double kRetrySeconds = 5;
    // Tries of a read that fails before the session runs on defaults.
    static constexpr int kReadAttempts = 3;
    // Copies of damaged files kept beside prefs.json, the newest ones.
    static constexpr std::size_t kKeptDamagedCopies = 3;
    // Temporaries older than this are left over from a crash: no write takes that long.
    static constexpr std::chrono::seconds kStaleTemporaryAge{600};

    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float def = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes pending changes now instead of at the end of the frame.
    static void Save();

    // Engine hooks. Open loads prefs.json from `dataDir` and removes temporaries a crashed
    // write left there.
    // - A file whose content cannot be read is renamed aside (prefs.json.damaged-<UTC time>)
    //   and reported, and the store starts empty; the newest kKeptDamagedCopies such copies are
    //   kept. A file with some entries that cannot be read keeps the others: the entries are
    //   reported, a copy of the file is kept aside under the same name, and the next write
    //   leaves them out.
    // - A file that cannot be read at all (an I/O error) is tried kReadAttempts times; then it is
    //   left where it is, the session runs on defaults and nothing is written over it; a change
    //   then is reported to SaveStatus as a write that cannot be made.
    // - When the file (or its absence) holds nothing the person did, by the progress test, and
    //   a damaged copy that does can be read, its values are taken back.
    // Until Open, values live in memory only.
    static void Open(const std::filesystem::path& dataDir);
    // Rewrites the file now if anything changed since the last write.
    static void FlushIfChanged();
    // The end of a frame at `now` seconds: rewrites the file if anything changed, unless a
    // write failed less than kRetrySeconds ago.
    static void EndFrame(double now);
    // Writes pending changes and forgets every value (on quit).
    static void Close();

    // The keys whose changes the last Close could not write, in key order; empty when all
    // reached the file.
    static const std::vector<std::string>& UnsavedAtClose();

    // Files the store may remove to make room when the disk is full.
    static void SetExpendableFiles(std::vector<std::filesystem::path> files);
    // Whether a file's values hold anything the person did (an unlock, a changed setting).
    // Without one, any value counts.
    using ProgressTest = std::function<bool(const PrefsFile::Values&)>;
    static void SetProgressTest(ProgressTest test);
    // The file calls to use from the next Open on; nullptr for the real ones.
    static void UseDisk(std::shared_ptr<PrefsDisk> disk);
};

}  // namespace engine
