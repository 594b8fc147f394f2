#include "data/UserDatas.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "data/DataController.h"
#include "data/Security.h"
#include "engine/app/Application.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {
namespace {

// The key of the kept copy `index` (0 the newest).
std::string UnreadableKeyAt(std::size_t index) {
    return index == 0 ? std::string(UserDatas::UnreadableKey)
                      : std::string(UserDatas::UnreadableKey) + "_" + std::to_string(index + 1);
}

// Keeps `stored` as the newest copy; the older ones move down and the oldest beyond the
// bound goes.
void KeepUnreadable(const std::string& stored) {
    for (std::size_t i = UserDatas::KeptUnreadable - 1; i > 0; --i) {
        const std::string newer = UnreadableKeyAt(i - 1);
        if (engine::PlayerPrefs::HasKey(newer))
            engine::PlayerPrefs::SetString(UnreadableKeyAt(i), engine::PlayerPrefs::GetString(newer));
    }
    engine::PlayerPrefs::SetString(UnreadableKeyAt(0), stored);
}

// The ids of `list` that the gun catalogue does not know; none when there is no catalogue to
// ask (a build without the tables cannot tell).
std::vector<std::string> UnknownIds(const std::vector<std::string>& list) {
    std::map<std::string, Common::GunSubInfo> catalogue;
    try {
        catalogue = DataController::Instance().GunInfo().GetRecordGunInfo();
    } catch (const std::exception&) {
        return {};
    }
    std::vector<std::string> unknown;
    if (catalogue.empty()) return unknown;
    for (const std::string& id : list) {
        if (!catalogue.contains(id)) unknown.push_back(id);
    }
    return unknown;
}

// Removes the unknown ids from `list`; answers them.
std::vector<std::string> DropUnknownIds(std::vector<std::string>& list) {
    const std::vector<std::string> unknown = UnknownIds(list);
    std::erase_if(list, [&](const std::string& id) {
        return std::find(unknown.begin(), unknown.end(), id) != unknown.end();
    });
    return unknown;
}

std::string Quoted(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids)
        text += (text.empty() ? "" : ", ") + engine::Json(engine::Json::Value(id)).excerpt();
    return text.empty() ? "none" : text;
}

}  // namespace

UserDatas::UserData UserDatas::UserData::FromText(const std::string& json) {
    const engine::Json record = engine::Json::Parse(json);
    if (!record.isObject()) throw std::invalid_argument("the record is not a JSON object");
    if (record.has("unlockedGunList") && !record["unlockedGunList"].isArray())
        throw std::invalid_argument("the record's \"unlockedGunList\" is not a list");
    return engine::FromJson<UserData>(record);
}

std::string UserDatas::UserData::ToText() const {
    return engine::ToJson(*this).dump();
}

void UserDatas::Start() {
    if (Instance() == this && !_data) Load();
}

std::vector<std::string>& UserDatas::UnlockedList() {
    if (!_data) Load();
    return _data->unlockedGunList;
}

void UserDatas::setUnlockedList(std::vector<std::string> value) {
    if (!_data) return;
    _data->unlockedGunList = std::move(value);
    Save();
}

void UserDatas::Load() {
    if (!engine::PlayerPrefs::HasKey(Key)) {
        _data = LoadFromFile();
        // A record from the old file reaches the store with the next save, not before.
        if (_data) return;
        _data = UserData{};
        Save();
        return;
    }
    const std::string stored = engine::PlayerPrefs::GetString(Key);
    try {
        _data = UserData::FromText(Security::Decrypt(stored, Passphase));
    } catch (const std::exception& error) {
        // Starting fresh keeps the app working; the unlocks the user earned stay recoverable.
        KeepUnreadable(stored);
        Debug::LogError(std::string("[UserDatas] The stored save record cannot be read (") + error.what() +
                        "); it is kept under \"" + UnreadableKey + "\" and a fresh record is started.");
        _data = UserData{};
    }
    // A record that decrypts can still be damaged: a changed first block still decrypts, and
    // turns an id into a name no weapon has. The record as stored is kept for support.
    if (const std::vector<std::string> unknown = DropUnknownIds(_data->unlockedGunList); !unknown.empty()) {
        KeepUnreadable(stored);
        Debug::LogError("[UserDatas] The stored save record names weapons the catalogue does not know (" +
                        Quoted(unknown) + "); it is kept under \"" + UnreadableKey +
                        "\" and the record goes on with the known ones (" + Quoted(_data->unlockedGunList) +
                        ").");
    }
    Save();
}

std::optional<UserDatas::UserData> UserDatas::LoadFromFile() const {
    const std::string path = engine::Application::persistentDataPath().string() + SaveFile;
    Debug::LogError(path);
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) return std::nullopt;
        const std::string text(std::istreambuf_iterator<char>(file), {});
        UserData record = UserData::FromText(Security::Decrypt(text, Passphase));
        if (const std::vector<std::string> unknown = DropUnknownIds(record.unlockedGunList);
            !unknown.empty()) {
            Debug::LogError("[UserDatas] " + path + " names weapons the catalogue does not know (" +
                            Quoted(unknown) + "); the file stays as it is and the known ones are used.");
        }
        return record;
    } catch (const std::exception&) {
        // An old file that cannot be read is the same as none: the user starts fresh.
        return std::nullopt;
    }
}

void UserDatas::Save() {
    try {
        engine::PlayerPrefs::SetString(Key, Security::Encrypt(_data->ToText(), Passphase));
    } catch (const std::exception& error) {
        // The stored record stays as it was; say so rather than lose the unlock unnoticed.
        Debug::LogError(std::string("[UserDatas] Saving the record failed: ") + error.what());
    }
}

}  // namespace game
