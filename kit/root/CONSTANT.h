#pragma once
// CONSTANT: the kit's fixed texts: its log prefix, its event-bus key and the keys it reads
// from the remote configuration and the settings store.
#include "data/SaveRecordKey.h"

namespace ZELK {

struct CONSTANT {
    static constexpr const char* Prefix = "[Brasq3rdLib]";
    static constexpr const char* LAN_1ST = "LAN_1ST";
    static constexpr const char* FORCE_UPDATE = "FORCE_UPDATE";
    static constexpr const char* LANGUAGE_ID = "LAN";
    static constexpr const char* RATE_CHECK = "RATE";
    static constexpr const char* COUNT_OPEN_APP = "COUNT_OPEN_APP";
    // The save record keeps its own key; the kit names it here.
    static constexpr const char* USER_DATAS = game::SaveRecordKey::Value;
};

}  // namespace ZELK
