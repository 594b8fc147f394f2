#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using PrefValue = std::variant<int, float, std::string>;

struct PrefsState {
    std::map<std::string, PrefValue, std::less<>> values;
    std::optional<std::filesystem::path> file;
    bool changed = false;
    // Set after a failed write so that a full disk is reported once, not every frame.
    bool writeFailing = false;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

template <class T>
std::optional<T> Get(std::string_view key) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
}

void Set(std::string_view key, PrefValue value) {
    PrefsState& state = State();
    state.values.insert_or_assign(std::string(key), std::move(value));
    state.changed = true;
}

std::string FileText(const std::map<std::string, PrefValue, std::less<>>& values) {
    Json::Value root = Json::Value::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            root[key] = {{"int", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            root[key] = {{"float", Json::FloatValue(*f)}};
        } else {
            root[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    return root.dump(2) + "\n";
}

// Throws std::runtime_error saying what is wrong with the text.
std::map<std::string, PrefValue, std::less<>> ParseFileText(std::string_view text) {
    Json root = Json::Parse(text);
    if (!root.isObject()) throw std::runtime_error("the top level is not an object");
    std::map<std::string, PrefValue, std::less<>> values;
    for (const auto& [key, entry] : root.members()) {
        if (entry.size() == 1 && entry["int"].tryInt()) {
            values[key] = *entry["int"].tryInt();
        } else if (entry.size() == 1 && entry["float"].isNumber()) {
            values[key] = entry["float"].asFloat();
        } else if (entry.size() == 1 && entry["string"].isString()) {
            values[key] = entry["string"].asString();
        } else {
            throw std::runtime_error("key " + Json(Json::Value(key)).excerpt() + " holds " + entry.excerpt() +
                                     R"(, not {"int": N}, {"float": X} or {"string": "..."})");
        }
    }
    return values;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

void KeepDamagedFileAside(const std::filesystem::path& file, const std::string& reason) {
    std::filesystem::path aside = file.string() + ".damaged-" + UtcStamp();
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = file.string() + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    }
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

void ThrowErrno(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

void WriteAll(int fd, std::string_view text, const std::filesystem::path& path) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) ThrowErrno("cannot write " + path.string());
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Readers of `path` see the old file or the new one, never a part of either: the text
// goes to a temporary beside it, reaches the disk, and is then renamed over it.
void ReplaceFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temporary = path.string() + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) ThrowErrno("cannot create " + temporary.string());
    try {
        WriteAll(fd, text, temporary);
        if (::fsync(fd) != 0) ThrowErrno("cannot flush " + temporary.string());
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) ThrowErrno("cannot rename to " + path.string());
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
    Set(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return Get<std::string>(key).value_or(std::string(def));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return State().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& state = State();
    auto it = state.values.find(key);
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
    Close();
    PrefsState& state = State();
    std::filesystem::path file = dataDir / "prefs.json";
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
        state.values = ParseFileText(text.str());
    } catch (const std::exception& reason) {
        KeepDamagedFileAside(file, reason.what());
    }
}

void PlayerPrefs::FlushIfChanged() {
    PrefsState& state = State();
    if (!state.changed || !state.file) return;
    try {
        ReplaceFile(*state.file, FileText(state.values));
        state.changed = false;
        state.writeFailing = false;
    } catch (const std::exception& error) {
        if (!state.writeFailing) Log::Error(std::string("PlayerPrefs: ") + error.what());
        state.writeFailing = true;
    }
}

void PlayerPrefs::Close() {
    FlushIfChanged();
    State() = PrefsState{};
}

}  // namespace engine
