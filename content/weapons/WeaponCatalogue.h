#pragma once
// WeaponCatalogue: the weapon records of the two lists, in the order they are shown, each with
// its icon, its shot sound (firearms) or crackle (stun guns), its template and its delay
// between shots. The templates belong to the returned list: keep it for as long as its
// records are in use (the app keeps it for the run).
#include <memory>
#include <vector>

#include "data/UnitInfo.h"
#include "engine/core/GameObject.h"

namespace content {

struct WeaponList {
    std::vector<std::shared_ptr<game::UnitInfo>> infos;
    std::vector<std::unique_ptr<engine::GameObject>> templates;
};

// "special_1" to "special_30".
WeaponList BuildSpecialWeapons();
// "stun_1" to "stun_8", each with the full energy of its catalogue entry.
WeaponList BuildStunWeapons();

}  // namespace content
