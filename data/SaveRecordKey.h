#pragma once
// SaveRecordKey: the settings-store key the encrypted save record (UserDatas) is kept under.
// The kit's CONSTANT::USER_DATAS names the same key; the record owns it.
namespace game {

struct SaveRecordKey {
    static constexpr const char* Value = "USER_DATAS";
};

}  // namespace game
