#include "data/UserDatas.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/Security.h"
#include "engine/app/Application.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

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
        engine::PlayerPrefs::SetString(UnreadableKey, stored);
        Debug::LogError(std::string("[UserDatas] The stored save record cannot be read (") + error.what() +
                        "); it is kept under \"" + UnreadableKey + "\" and a fresh record is started.");
        _data = UserData{};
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
        return UserData::FromText(Security::Decrypt(text, Passphase));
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
