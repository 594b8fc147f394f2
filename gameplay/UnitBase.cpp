/*
 * Keeps its own copies of the two records describing a weapon.
 */
#include "gameplay/UnitBase.h"

namespace game {

void UnitBase::SetUpUnit(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo) {
    mainInfoUnit = unitInfo;
    subInfoUnit = subInfo;
}

}  // namespace game
