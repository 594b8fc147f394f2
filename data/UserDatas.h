#pragma once
// UserDatas: the user's progress, the list of unlocked weapons, kept as an encrypted record
// under "USER_DATAS" in the settings store and written back on every change. An older save
// file, "/gun.dat" in the data directory, is read when the store holds no record.
//
// A stored record that cannot be read is not thrown away: it is kept under
// "USER_DATAS_UNREADABLE" for support (see `gunsim save decode`) before a fresh record starts;
// the copies kept before it move to "USER_DATAS_UNREADABLE_2" and "_3", and older ones go. A
// record that decrypts but names a weapon the catalogue does not know (a damaged first block)
// is kept aside the same way, and goes on with the ids the catalogue knows. The record has no
// authentication code, so a change that turns one known id into another cannot be told.
#include <optional>
#include <string>
#include <vector>

#include "data/SaveRecordKey.h"
#include "engine/json/RecordFields.h"
#include "foundation/SingletonMono.h"

namespace game {

class UserDatas : public SingletonMono<UserDatas> {
  public:
    // The record as JSON: {"unlockedGunList":["special_4",...]}, ids in unlock order.
    struct UserData {
        std::vector<std::string> unlockedGunList;

        // Reads the record's JSON text; throws engine::JsonError when it is not JSON, and
        // std::invalid_argument when it is not an object or its "unlockedGunList" is not a list.
        static UserData FromText(const std::string& json);
        // The compact JSON the record is stored as.
        std::string ToText() const;
    };

    static constexpr const char* SaveFile = "/gun.dat";
    static constexpr const char* DefaultPassphase = "plovert";
    static constexpr const char* Key = SaveRecordKey::Value;
    static constexpr const char* UnreadableKey = "USER_DATAS_UNREADABLE";
    // How many unreadable records are kept.
    static constexpr std::size_t KeptUnreadable = 3;

    // The pass phrase of the record's cipher; a setting of the component.
    std::string Passphase = DefaultPassphase;

    void Start() override;

    // The live list of the loaded record; loads the record first if that has not happened.
    std::vector<std::string>& UnlockedList();
    // Replaces the list and saves; does nothing before the record is loaded.
    void setUnlockedList(std::vector<std::string> value);

  private:
    void Load();
    std::optional<UserData> LoadFromFile() const;
    void Save();

    std::optional<UserData> _data;
};

ENGINE_RECORD(UserDatas::UserData, unlockedGunList)

}  // namespace game
