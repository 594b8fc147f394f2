#pragma once
// WeaponCatalogue: the weapon records of the two lists, in the order they are shown, each with
// its icon, its shot sound (firearms) or crackle (stun guns), its template and its delay
// between shots. The templates belong to the returned list: keep it for as long as its
// records are in use (the app keeps it for the run).
#include <cstddef>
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

// The same lists a weapon at a time (a scene built over frames): the number of weapons, and
// the weapon at `index` (0 to the count - 1) appended to `list`.
std::size_t SpecialWeaponCount();
void AddSpecialWeapon(WeaponList& list, std::size_t index);
std::size_t StunWeaponCount();
void AddStunWeapon(WeaponList& list, std::size_t index);

}  // namespace content
