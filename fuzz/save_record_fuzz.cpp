// The save record. The first byte picks the road:
//   0: the rest is a stored record text: it decrypts, or Security::Error says why; a record
//      that decrypts is read as the record's JSON, or refused with engine::JsonError (not JSON)
//      or std::invalid_argument (JSON of another shape).
//   1: the rest is a record's plain text: encrypting and decrypting it gives it back.
#include <stdexcept>

#include "data/Security.h"
#include "data/UserDatas.h"
#include "engine/json/JsonError.h"
#include "fuzz/FuzzSupport.h"

namespace {

void ReadRecord(const std::string& plainText) {
    try {
        const game::UserDatas::UserData record = game::UserDatas::UserData::FromText(plainText);
        // What was read is written and read back the same.
        const game::UserDatas::UserData again = game::UserDatas::UserData::FromText(record.ToText());
        if (again.unlockedGunList != record.unlockedGunList) __builtin_trap();
    } catch (const engine::JsonError&) {
    } catch (const std::invalid_argument&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest(gunsim::fuzz::AsText(data + 1, size - 1));
    const std::string passPhrase = game::UserDatas::DefaultPassphase;
    if (data[0] % 2 == 0) {
        std::string plainText;
        try {
            plainText = game::Security::Decrypt(rest, passPhrase);
        } catch (const game::Security::Error&) {
            return 0;
        }
        ReadRecord(plainText);
    } else {
        const std::string cipherText = game::Security::Encrypt(rest, passPhrase);
        if (game::Security::Decrypt(cipherText, passPhrase) != rest) __builtin_trap();
        ReadRecord(rest);
    }
    return 0;
}
