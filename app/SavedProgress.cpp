#include "app/SavedProgress.h"

#include <exception>
#include <initializer_list>
#include <string>
#include <variant>

#include "data/Security.h"
#include "data/UserDatas.h"
#include "kit/root/CONSTANT.h"

namespace game {

bool SavedProgress::HoldsProgress(const engine::PrefsFile::Values& values) {
    // The cheap keys first: the record takes a key derivation to read.
    for (const char* key :
         {ZELK::CONSTANT::LANGUAGE_ID, ZELK::CONSTANT::RATE_CHECK, UserDatas::UnreadableKey}) {
        if (values.contains(key)) return true;
    }
    for (const char* key : {"sound", "vibrate", "flash", "shake"}) {
        const auto it = values.find(key);
        if (it != values.end() && it->second != engine::PrefsFile::Value(1)) return true;
    }
    const auto record = values.find(ZELK::CONSTANT::USER_DATAS);
    if (record == values.end()) return false;
    const std::string* text = std::get_if<std::string>(&record->second);
    if (!text) return true;
    try {
        return !UserDatas::UserData::FromText(Security::Decrypt(*text, UserDatas::DefaultPassphase))
                    .unlockedGunList.empty();
    } catch (const std::exception&) {
        // A record this build cannot read may still be the person's: it counts.
        return true;
    }
}

}  // namespace game
