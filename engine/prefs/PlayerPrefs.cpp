/*
 * Holds the settings in one in-memory map and mirrors that map to a JSON file. Getters read only
 * the map; setters and deletions edit it and raise a changed flag, and a flush turns the whole map
 * into text and swaps it in for the old file when that flag is up. Opening a directory first
 * flushes and empties the shared state, then loads the file, keeping the original under another
 * name when something in it cannot be read. Write failures are caught and logged, and the flag
 * stays up so that a later flush tries again.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsFile.h"

namespace engine {
namespace {

struct PrefsState {
    PrefsFile::Values values;
    // Empty before Open and after Close; changes made meanwhile raise `changed`, but no flush can
    // write them.
    std::optional<std::filesystem::path> file;
    bool changed = false;
    // Set after a failed write so that a full disk is reported once, not every frame.
    bool writeFailing = false;
};

// A function-local static is built on first use, so the store works even when called while other
// statics are being initialized.
PrefsState& State() {
    static PrefsState state;
    return state;
}

// The type test comes before std::get, which would throw on a mismatch. There is no conversion
// between types: a key stored as int 3 gives nothing when asked for as float, so the getter falls
// back to its default.
template <class T>
std::optional<T> Get(std::string_view key) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
}

// insert_or_assign replaces the type along with the value, so a key can go from int to string. The
// store counts as changed even when the new value equals the old one.
void Set(std::string_view key, PrefsFile::Value value) {
    PrefsState& state = State();
    state.values.insert_or_assign(std::string(key), std::move(value));
    state.changed = true;
}

// Gives 16 characters plus the terminator, with no colons or spaces, so it can be part of a file
// name.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

// A name beside `file` that is not taken yet.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::filesystem::path aside = file.string() + ".damaged-" + UtcStamp();
    // Two files set aside within one second would share a stamp: the second gets "-2", the next
    // "-3", so no earlier one is replaced.
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = file.string() + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    }
    return aside;
}

void KeepDamagedFileAside(const std::filesystem::path& file, const std::string& reason) {
    const std::filesystem::path aside = AsideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error("PlayerPrefs: " + file.string() + " cannot be read (" + reason +
                   ") and cannot be moved aside (" + error.message() + ")");
        return;
    }
    Log::Warning("PlayerPrefs: " + file.string() + " cannot be read (" + reason + "); kept aside as " +
                 aside.string() + ", starting with empty settings");
}

// The file stays in use for the entries that could be read; a copy keeps the others.
void KeepCopyOfBadEntries(const std::filesystem::path& file, const std::vector<std::string>& badEntries) {
    // Bounds the length of the log line: with 5 bad entries, 3 are described and the list ends in
    // "; and 2 more".
    constexpr std::size_t kNamed = 3;
    std::string list;
    for (std::size_t i = 0; i < badEntries.size() && i < kNamed; ++i)
        list += (i > 0 ? "; " : "") + badEntries[i];
    if (badEntries.size() > kNamed) list += "; and " + std::to_string(badEntries.size() - kNamed) + " more";
    const std::string what = "PlayerPrefs: " + std::to_string(badEntries.size()) + " entries of " +
                             file.string() + " cannot be read and are left out (" + list + ")";
    const std::filesystem::path aside = AsideName(file);
    std::error_code error;
    // Has to happen before the next flush, which rewrites the file without these entries. By
    // default copy_file refuses an existing target and reports that through `error`.
    std::filesystem::copy_file(file, aside, error);
    if (error) {
        Log::Error(what + "; the file cannot be copied aside (" + error.message() + ")");
        return;
    }
    Log::Warning(what + "; the file as it was is kept as " + aside.string());
}

// Reads errno, so it must be called before any other system call can overwrite the value of the
// failed one.
void ThrowErrno(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

void WriteAll(int fd, std::string_view text, const std::filesystem::path& path) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        // A signal arrived before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) ThrowErrno("cannot write " + path.string());
        // write may take only part of the text: if it takes 6 of 10 bytes, the loop goes on with
        // the last 4.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Readers of `path` see the old file or the new one, never a part of either: the text
// goes to a temporary beside it, reaches the disk, and is then renamed over it.
void ReplaceFile(const std::filesystem::path& path, std::string_view text) {
    // A name of its own, so that two writers never write into one temporary.
    std::string temporary = path.string() + ".tmp-XXXXXX";
    // mkostemp replaces the X's in place, so `temporary` holds the real name afterwards. Being
    // beside `path`, the file is on the same file system, which rename needs to swap it in
    // atomically.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) ThrowErrno("cannot create " + temporary);
    try {
        // mkostemp creates the file readable by its owner alone; this lets other users read it
        // too.
        if (::fchmod(fd, 0644) != 0) ThrowErrno("cannot set the permissions of " + temporary);
        WriteAll(fd, text, temporary);
        // Must come before the rename, or a crash could leave the new name pointing at text that
        // never reached the disk.
        if (::fsync(fd) != 0) ThrowErrno("cannot flush " + temporary);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // unlink may change errno, so the rename's own error is saved and put back for the
        // message.
        const int renameError = errno;
        ::unlink(temporary.c_str());
        errno = renameError;
        ThrowErrno("cannot rename to " + path.string());
    }
    // The rename itself is only durable once the directory is on disk too.
    int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int def) {
    return Get<int>(key).value_or(def);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
    return Get<float>(key).value_or(def);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // PrefsFile::Write leaves out NaN and infinities, so storing one would make the key vanish
    // from the file. Returning here keeps the old value and leaves `changed` alone.
    if (!std::isfinite(value)) {
        Log::Warning("PlayerPrefs: key " + Json(Json::Value(std::string(key))).excerpt() + " cannot hold " +
                     std::to_string(value) + "; it keeps the value it had");
        return;
    }
    Set(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return Get<std::string>(key).value_or(std::string(def));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Ignores the type: this can be true for a key while GetInt still gives its default, because the
// key holds a string.
bool PlayerPrefs::HasKey(std::string_view key) {
    return State().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& state = State();
    auto it = state.values.find(key);
    // Deleting a missing key must not raise `changed`, or the next flush would rewrite an
    // identical file.
    if (it == state.values.end()) return;
    state.values.erase(it);
    state.changed = true;
}

void PlayerPrefs::DeleteAll() {
    PrefsState& state = State();
    state.values.clear();
    state.changed = true;
}

void PlayerPrefs::Save() {
    FlushIfChanged();
}

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    // Pending changes go to the previously opened file, if there is one, before its path is
    // replaced. The reset also means that values set before this call are not carried into the new
    // store.
    Close();
    PrefsState& state = State();
    std::filesystem::path file = dataDir / "prefs.json";
    // Set before anything can fail, so that later flushes still try to write here when the
    // directory or the file could not be read.
    state.file = file;
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) Log::Error("PlayerPrefs: cannot create " + dataDir.string() + ": " + error.message());
    if (!std::filesystem::exists(file, error)) return;
    std::ifstream in(file, std::ios::binary);
    try {
        // A file that is there but cannot be read would otherwise be overwritten by the next write.
        if (!in) ThrowErrno("cannot open the file");
        std::stringstream text;
        text << in.rdbuf();
        PrefsFile::Contents contents = PrefsFile::Read(text.str());
        // Reached only when Read did not throw, so a damaged file leaves the map empty rather than
        // half filled.
        state.values = std::move(contents.values);
        if (!contents.badEntries.empty()) {
            KeepCopyOfBadEntries(file, contents.badEntries);
            // The next write leaves the unreadable entries out.
            state.changed = true;
        }
    } catch (const std::exception& reason) {
        KeepDamagedFileAside(file, reason.what());
    }
}

void PlayerPrefs::FlushIfChanged() {
    PrefsState& state = State();
    if (!state.changed || !state.file) return;
    try {
        ReplaceFile(*state.file, PrefsFile::Write(state.values));
        // Cleared only once ReplaceFile has returned. After a failure the flag stays up and the
        // next call tries again, silently until a write succeeds and lowers `writeFailing`.
        state.changed = false;
        state.writeFailing = false;
    } catch (const std::exception& error) {
        if (!state.writeFailing) Log::Error(std::string("PlayerPrefs: ") + error.what());
        state.writeFailing = true;
    }
}

void PlayerPrefs::Close() {
    FlushIfChanged();
    // Drops the path together with the values, so later setters work in memory until the next
    // Open.
    State() = PrefsState{};
}

}  // namespace engine
