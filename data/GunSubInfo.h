#pragma once
// GunSubInfo: one weapon's entry in the gun catalogue, joined to its UnitInfo on gunId.
#include <cstdint>
#include <string>

#include "engine/json/RecordFields.h"

namespace Common {

struct GunSubInfo {
    std::string gunId;
    // Shown verbatim in the weapon information pop-up.
    std::string gunName;
    // Magazine size of a firearm.
    std::int32_t bulletTape = 0;
    // Shown verbatim in the weapon information pop-up.
    std::string gunDes;
};

ENGINE_RECORD(GunSubInfo, gunId, gunName, bulletTape, gunDes)

}  // namespace Common
