#pragma once
// PlayerPrefs: the persistent key-value settings store. Values are int, float or string by
// key; a write is visible to readers at once and reaches prefs.json in the data directory
// at the end of the frame, by write-to-temporary and rename, so a crash leaves either the
// old or the new file. Reading a key as another type than it was stored with gives the
// default. A float that is not finite is refused. Main thread only.
//
// File form: see PrefsFile.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
  public:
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

    // Engine hooks. Open loads prefs.json from `dataDir`; a file that cannot be read is
    // renamed aside (prefs.json.damaged-<UTC time>) and reported, and the store starts
    // empty. A file with some entries that cannot be read keeps the others: the entries are
    // reported, a copy of the file is kept aside under the same name, and the next write
    // leaves them out. Until Open, values live in memory only.
    static void Open(const std::filesystem::path& dataDir);
    // Rewrites the file if anything changed since the last write (end of every frame).
    static void FlushIfChanged();
    // Writes pending changes and forgets every value (on quit).
    static void Close();
};

}  // namespace engine
