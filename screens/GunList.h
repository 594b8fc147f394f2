#pragma once
// What the two weapon screens share: the picker list rebuilt from the game manager's weapon
// list (entries made from the template for the rows in view, native ads asked for in the ad
// places), the guard of the firing view's buttons and the back press's rating rule.
#include <functional>
#include <memory>
#include <vector>

#include "data/UnitInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "screens/GunItemUI.h"
#include "screens/RecycledGunList.h"

namespace ZELK {
class AdNativeObject;
}

namespace game {

// Shows the entries of `weapons` under `content` (its RecycledGunList, made on the first
// build), copies of `itemTemplate` made for the rows in view. Each weapon entry is named
// "item_" + its gunId. Each empty position (an ad place) stays hidden and, unless native ads are
// switched off, asks for the next native slot from `firstSlot` on; the slot's view fills it.
void RebuildGunList(engine::GameObject& content, const GunItemUI& itemTemplate,
                    const std::vector<std::shared_ptr<UnitInfo>>& weapons, int firstSlot,
                    RecycledGunList::Rows rows);

// Turns an entry into an ad place filled by a native ad view.
void PlaceNativeAd(GunItemUI& entry, ZELK::AdNativeObject& view);

// A finger holds the trigger or the weapon reloads: the firing view's buttons do nothing.
bool IsTriggerHeldOrReloading();

// Counts a back press in "back_time" and offers the rating prompt at the game manager's counts
// (once per run, until the user has rated); every other press goes through the interstitial gate.
void CountBackPress();

}  // namespace game
