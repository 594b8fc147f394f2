/*
 * Holds the app's settings in one in-memory map and mirrors that map to a file. Setters and
 * deletes change the map and note the key as unsaved; the end of a frame, a save or a close then
 * goes through Flush to Write, which replaces the whole file. Opening runs the other way: it
 * closes the earlier session, scans the directory, loads the file and may take values back from a
 * damaged copy. Two process-wide objects carry this: PrefsConfig survives a close, while
 * PrefsState is thrown away by it. The progress test and the disk must therefore be set before
 * Open to count for that session.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/prefs/SaveStatus.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStatusSource = "settings";
// AsideName builds names with this and DamagedCopyList finds them by it. After a change here,
// copies already on disk are neither taken back nor cleaned up.
constexpr std::string_view kDamagedInfix = ".damaged-";

// What outlives a session: set by the hosts and by tests.
struct PrefsConfig {
    // Not null, as UseDisk swaps a null for a plain PrefsDisk. Open copies it into the state, so a
    // session keeps the disk it started with.
    std::shared_ptr<PrefsDisk> disk = std::make_shared<PrefsDisk>();
    std::vector<fs::path> expendable;
    PlayerPrefs::ProgressTest holdsProgress;
    // Kept here and not in PrefsState because Close fills it just before it resets the state.
    std::vector<std::string> unsavedAtClose;
};

// One session's data, from Open to Close; Close replaces it as a whole, so a new field needs a
// default that means "nothing open".
struct PrefsState {
    PrefsFile::Values values;
    // Empty until Open. Flush does nothing without it, which is also what keeps Write from using a
    // null `disk`.
    std::optional<fs::path> file;
    std::shared_ptr<PrefsDisk> disk;
    // Whether the file differs from the values; `unsaved` names the keys set or deleted since
    // the last write (a rewrite that only drops unreadable entries names none).
    bool changed = false;
    // Deleted keys are named here too, though they are gone from `values`. The order of the set is
    // the key order UnsavedAtClose promises, and `std::less<>` allows a lookup by string_view.
    std::set<std::string, std::less<>> unsaved;
    // The file is there but could not be read: it is not written over this session.
    bool readFailed = false;
    // Set after a failed write, so that it is reported once and retried at a calm pace.
    SaveStatus::Problem problem = SaveStatus::Problem::None;
    // In the seconds of the clock passed to EndFrame.
    double lastTry = 0;
};

PrefsConfig& Config() {
    static PrefsConfig config;
    return config;
}

PrefsState& State() {
    static PrefsState state;
    return state;
}

// A missing key and a value of another type both give nullopt. Nothing is converted: after SetInt
// of 3, GetFloat with default 0 answers 0.
template <class T>
std::optional<T> Get(std::string_view key) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
}

void MarkUnsaved(PrefsState& state, std::string_view key) {
    state.changed = true;
    // Looked up first so that a string is built only for a key not yet noted.
    if (auto it = state.unsaved.find(key); it == state.unsaved.end()) state.unsaved.emplace(key);
}

// The old value is not compared, so setting a key to what it already holds still causes a rewrite.
void Set(std::string_view key, PrefsFile::Value value) {
    PrefsState& state = State();
    state.values.insert_or_assign(std::string(key), std::move(value));
    MarkUnsaved(state, key);
}

// The stamp has a fixed width of 16 characters with the largest unit first, so comparing two as
// text orders them by time. It holds no dash, which lets Consider split the count off at the first
// one.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

// A name beside `file` that is not taken yet.
fs::path AsideName(const fs::path& file) {
    fs::path aside = file.string() + std::string(kDamagedInfix) + UtcStamp();
    // Stamps are whole seconds, so a second copy in the same second needs a number. Numbering
    // starts at 2 because Consider counts a name without a number as 1.
    for (int n = 2; fs::exists(aside); ++n) {
        aside = file.string() + std::string(kDamagedInfix) + UtcStamp() + "-" + std::to_string(n);
    }
    return aside;
}

// The damaged copies kept beside a file, newest first: by the time in the name, then by its count.
class DamagedCopyList {
  public:
    explicit DamagedCopyList(const fs::path& file)
        : _prefix(file.filename().string() + std::string(kDamagedInfix)) {}

    // Notes the directory entry when it is one of the copies.
    void Consider(const fs::path& entry) {
        const std::string name = entry.filename().string();
        if (!name.starts_with(_prefix)) return;
        std::string stamp = name.substr(_prefix.size());
        long count = 1;
        // A stamp followed by "-2" gives that stamp with count 2. The count must come off the
        // stamp, or the two copies of one second would not compare as equal in time.
        if (const auto dash = stamp.find('-'); dash != std::string::npos) {
            count = std::strtol(stamp.c_str() + dash + 1, nullptr, 10);
            stamp.resize(dash);
        }
        _copies.push_back({std::move(stamp), count, entry});
    }

    // Moves the paths out and leaves the list used up, hence callable only on an rvalue.
    std::vector<fs::path> Newest() && {
        // Counts compare as numbers: within one second, "-10" is newer than "-9", which comparing
        // the names as text would reverse.
        std::sort(_copies.begin(), _copies.end(), [](const Copy& a, const Copy& b) {
            return a.stamp != b.stamp ? a.stamp > b.stamp : a.count > b.count;
        });
        std::vector<fs::path> paths;
        for (auto& copy : _copies)
            paths.push_back(std::move(copy.path));
        return paths;
    }

  private:
    struct Copy {
        std::string stamp;
        long count;
        fs::path path;
    };
    std::string _prefix;
    std::vector<Copy> _copies;
};

std::vector<fs::path> DamagedCopies(const fs::path& file) {
    DamagedCopyList copies(file);
    std::error_code error;
    // A directory that cannot be opened yields no entries, so the answer is then an empty list.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error))
        copies.Consider(entry.path());
    return std::move(copies).Newest();
}

void RemoveOldDamagedCopies(const fs::path& file) {
    const std::vector<fs::path> copies = DamagedCopies(file);
    // The list is newest first, so whatever lies past the kept number is oldest: of five copies,
    // those at index 3 and 4 go.
    for (std::size_t i = PlayerPrefs::kKeptDamagedCopies; i < copies.size(); ++i) {
        std::error_code error;
        if (fs::remove(copies[i], error))
            Log::Info("PlayerPrefs: removed the old copy " + copies[i].string());
    }
}

void KeepDamagedFileAside(const fs::path& file, const std::string& reason) {
    const fs::path aside = AsideName(file);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        Log::Error("PlayerPrefs: " + file.string() + " cannot be read (" + reason +
                   ") and cannot be moved aside (" + error.message() + ")");
        return;
    }
    Log::Warning("PlayerPrefs: " + file.string() + " cannot be read (" + reason + "); kept aside as " +
                 aside.string() + ", starting with empty settings");
    // Runs after the rename, so the copy just made counts among those kept.
    RemoveOldDamagedCopies(file);
}

// The file stays in use for the entries that could be read; a copy keeps the others.
void KeepCopyOfBadEntries(const fs::path& file, const std::vector<std::string>& badEntries) {
    // Keeps the log line short: five bad entries are shown as the first three "and 2 more".
    constexpr std::size_t kNamed = 3;
    std::string list;
    for (std::size_t i = 0; i < badEntries.size() && i < kNamed; ++i)
        list += (i > 0 ? "; " : "") + badEntries[i];
    if (badEntries.size() > kNamed) list += "; and " + std::to_string(badEntries.size() - kNamed) + " more";
    const std::string what = "PlayerPrefs: " + std::to_string(badEntries.size()) + " entries of " +
                             file.string() + " cannot be read and are left out (" + list + ")";
    const fs::path aside = AsideName(file);
    std::error_code error;
    fs::copy_file(file, aside, error);
    if (error) {
        Log::Error(what + "; the file cannot be copied aside (" + error.message() + ")");
        return;
    }
    Log::Warning(what + "; the file as it was is kept as " + aside.string());
    RemoveOldDamagedCopies(file);
}

// One pass over the data directory as the store opens: removes the temporaries of crashed
// writes (only the store's own names, only those older than any write) and answers the damaged
// copies there, newest first.
std::vector<fs::path> ScanAtOpen(const fs::path& file) {
    DamagedCopyList copies(file);
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
        if (!PrefsDisk::IsTemporaryOf(file, entry.path().filename().string())) {
            copies.Consider(entry.path());
            continue;
        }
        std::error_code ignored;
        const auto written = entry.last_write_time(ignored);
        // A younger temporary may belong to a write still under way. One 540 seconds old stays,
        // one 660 seconds old goes; one whose time cannot be read stays as well.
        if (ignored || now - written < PlayerPrefs::kStaleTemporaryAge) continue;
        if (fs::remove(entry.path(), ignored))
            Log::Info("PlayerPrefs: removed " + entry.path().string() +
                      ", left over from a write that did not finish");
    }
    return std::move(copies).Newest();
}

bool HoldsProgress(const PrefsFile::Values& values) {
    const auto& test = Config().holdsProgress;
    return test ? test(values) : !values.empty();
}

// When the settings hold nothing the person did, the newest damaged copy that does is taken
// back: it was most likely moved aside for a fault that has passed.
void TakeBackDamagedCopy(PrefsState& state, const std::vector<fs::path>& damagedCopies) {
    // Values that already count as progress are never replaced by older ones.
    if (HoldsProgress(state.values)) return;
    for (const fs::path& copy : damagedCopies) {
        try {
            const std::optional<std::string> text = state.disk->Read(copy);
            if (!text) continue;
            PrefsFile::Contents contents = PrefsFile::Read(*text);
            if (!HoldsProgress(contents.values)) continue;
            // The copy's values win; a key only the new file has stays.
            contents.values.merge(state.values);
            state.values = std::move(contents.values);
            // Every key is marked, so the next flush writes the recovered values to the main file
            // and a close that fails can name them. The damaged copy itself stays where it is.
            for (const auto& [key, value] : state.values)
                MarkUnsaved(state, key);
            Log::Warning("PlayerPrefs: " + state.file->string() +
                         " holds nothing set by the person; the settings are taken back from " +
                         copy.string());
            return;
        } catch (const std::exception&) {
            // Still damaged: try an older one.
        }
    }
}

// `damagedCopies`: those beside the file as the store opened.
void LoadFile(PrefsState& state, std::vector<fs::path> damagedCopies) {
    const fs::path& file = *state.file;
    std::optional<std::string> text;
    // Tries follow each other without a pause. Giving up returns before any damaged copy is
    // considered, so the session really starts empty.
    for (int attempt = 1;; ++attempt) {
        try {
            text = state.disk->Read(file);
            break;
        } catch (const PrefsDisk::Failure& failure) {
            if (attempt < PlayerPrefs::kReadAttempts) continue;
            // Not damaged content: the file may read well next time, so it stays as it is.
            state.readFailed = true;
            Log::Error("PlayerPrefs: " + std::string(failure.what()) + " (" + std::to_string(attempt) +
                       " tries); the file is left as it is and not written over, and this session "
                       "runs on default settings");
            return;
        }
    }
    // No text means there is no file. That is no error, and a damaged copy may still be taken back
    // below.
    if (text) {
        try {
            PrefsFile::Contents contents = PrefsFile::Read(*text);
            state.values = std::move(contents.values);
            if (!contents.badEntries.empty()) {
                KeepCopyOfBadEntries(file, contents.badEntries);
                // The next write leaves the unreadable entries out.
                state.changed = true;
                // Listed again because the copy just made was not there at the scan, and the
                // clean-up may have removed older ones.
                damagedCopies = DamagedCopies(file);
            }
        } catch (const std::exception& reason) {
            // Parsing threw before anything was assigned, so `values` is still empty here.
            KeepDamagedFileAside(file, reason.what());
            damagedCopies = DamagedCopies(file);
        }
    }
    TakeBackDamagedCopy(state, damagedCopies);
}

// A used-up disk quota counts as a full disk, since removing files can help with both.
bool OutOfSpace(int error) {
    return error == ENOSPC || error == EDQUOT;
}

// Removes the expendable files that are there; answers whether any went.
bool MakeRoom() {
    std::string removed;
    for (const fs::path& file : Config().expendable) {
        std::error_code error;
        // `remove` answers false for a file that is not there. Once the expendable files are gone,
        // a further call returns false and Write does not retry in vain.
        if (fs::remove(file, error)) removed += (removed.empty() ? "" : ", ") + file.string();
    }
    if (removed.empty()) return false;
    Log::Warning("PlayerPrefs: the disk is full; removed " + removed + " to make room for the settings");
    return true;
}

void Write(PrefsState& state) {
    const std::string text = PrefsFile::Write(state.values);
    try {
        // The inner try allows one more attempt after room was made. Its rethrow and a failure of
        // that second attempt both land in the outer handler.
        try {
            state.disk->Replace(*state.file, text);
        } catch (const PrefsDisk::Failure& failure) {
            if (!OutOfSpace(failure.error()) || !MakeRoom()) throw;
            state.disk->Replace(*state.file, text);
        }
    } catch (const PrefsDisk::Failure& failure) {
        const auto problem =
            OutOfSpace(failure.error()) ? SaveStatus::Problem::Full : SaveStatus::Problem::Unwritable;
        // Only the first failure in a row is logged; later ones still update the problem, for
        // example from Full to Unwritable.
        if (state.problem == SaveStatus::Problem::None) {
            Log::Error("PlayerPrefs: " + std::string(failure.what()) +
                       "; the settings are kept in memory and " + "written again every " +
                       std::to_string(static_cast<int>(PlayerPrefs::kRetrySeconds)) + " s");
        }
        state.problem = problem;
        SaveStatus::Report(kStatusSource, problem);
        return;
    }
    if (state.problem != SaveStatus::Problem::None) {
        Log::Info("PlayerPrefs: the settings are written to " + state.file->string() + " again");
        SaveStatus::Report(kStatusSource, SaveStatus::Problem::None);
    }
    state.problem = SaveStatus::Problem::None;
    // Cleared on success only: after a failure the change stays pending and a later flush writes
    // it.
    state.changed = false;
    state.unsaved.clear();
}

void Flush(PrefsState& state, double now) {
    if (!state.changed || !state.file) return;
    if (state.readFailed) {
        // The person's changes cannot reach the file this session: they are told so.
        if (!state.unsaved.empty() && state.problem == SaveStatus::Problem::None) {
            state.problem = SaveStatus::Problem::Unwritable;
            SaveStatus::Report(kStatusSource, state.problem);
        }
        return;
    }
    // Set before the write, so a failed try also starts the retry wait.
    state.lastTry = now;
    Write(state);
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
    // The text is copied, so the caller's buffer may go after the call.
    Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return State().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& state = State();
    auto it = state.values.find(key);
    // Deleting a key that is not there marks nothing and causes no rewrite.
    if (it == state.values.end()) return;
    state.values.erase(it);
    MarkUnsaved(state, key);
}

void PlayerPrefs::DeleteAll() {
    PrefsState& state = State();
    // The names come from the map, so they are noted before it is cleared.
    for (const auto& [key, value] : state.values)
        MarkUnsaved(state, key);
    state.values.clear();
    // Set even when the map was already empty, so the file is rewritten in that case too.
    state.changed = true;
}

void PlayerPrefs::Save() {
    FlushIfChanged();
}

void PlayerPrefs::Open(const fs::path& dataDir) {
    // Pending changes go to the earlier session's file before `file` points to the new one. This
    // also drops values set while no file was open.
    Close();
    PrefsState& state = State();
    // Comes after Close, which may have filled the list, so that it speaks only of the session now
    // starting.
    Config().unsavedAtClose.clear();
    state.disk = Config().disk;
    state.file = dataDir / "prefs.json";
    std::error_code error;
    PrefsDisk::MakeDirectories(dataDir, error);
    // Not fatal: the load below goes on, and the settings work in memory.
    if (error) Log::Error("PlayerPrefs: cannot create " + dataDir.string() + ": " + error.message());
    LoadFile(state, ScanAtOpen(*state.file));
}

void PlayerPrefs::FlushIfChanged() {
    PrefsState& state = State();
    // There is no clock here, so the old time is passed back. The write ignores the retry wait and
    // does not shift it: after a failure at 100 s, a failed save at 102 s still leaves the next
    // frame's try at 105 s.
    Flush(state, state.lastTry);
}

void PlayerPrefs::EndFrame(double now) {
    PrefsState& state = State();
    // The wait holds only while a problem stands; otherwise a change is written at the end of its
    // own frame.
    if (state.problem != SaveStatus::Problem::None && now - state.lastTry < kRetrySeconds) return;
    Flush(state, now);
}

void PlayerPrefs::Close() {
    PrefsState& state = State();
    FlushIfChanged();
    // After the flush, any name left did not reach the file. A pending rewrite that only drops
    // unreadable entries has no names and is not reported as lost.
    if (state.file && !state.unsaved.empty()) {
        Config().unsavedAtClose.assign(state.unsaved.begin(), state.unsaved.end());
        std::string keys;
        for (const auto& key : state.unsaved)
            keys += (keys.empty() ? "" : ", ") + key;
        Log::Error("PlayerPrefs: " + state.file->string() + " could not be written; not saved: " + keys);
    }
    // Withdraws the report, as no later write of this session could clear it.
    if (state.problem != SaveStatus::Problem::None)
        SaveStatus::Report(kStatusSource, SaveStatus::Problem::None);
    state = PrefsState{};
}

const std::vector<std::string>& PlayerPrefs::UnsavedAtClose() {
    // The reference stays valid, but the next Open empties the list behind it.
    return Config().unsavedAtClose;
}

void PlayerPrefs::SetExpendableFiles(std::vector<fs::path> files) {
    Config().expendable = std::move(files);
}

void PlayerPrefs::SetProgressTest(ProgressTest test) {
    // Used while Open loads, so a test set later has no effect until the next Open. An empty one
    // brings back the rule that any value counts.
    Config().holdsProgress = std::move(test);
}

void PlayerPrefs::UseDisk(std::shared_ptr<PrefsDisk> disk) {
    Config().disk = disk ? std::move(disk) : std::make_shared<PrefsDisk>();
}

}  // namespace engine
