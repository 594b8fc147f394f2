#pragma once
// What the two weapon screens share: the picker list rebuilt from the game manager's weapon
// list (entries made from the template as needed, native ads asked for in the ad places), the
// guard of the firing view's buttons and the back press's rating rule.
#include <functional>
#include <memory>
#include <vector>

#include "data/UnitInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "screens/GunItemUI.h"

namespace ZELK {
class AdNativeObject;
}

namespace game {

// Sets up the entry of one weapon; false leaves the entry hidden.
using SetUpEntry = std::function<bool(GunItemUI& entry, const UnitInfo& weapon)>;

// Shows one entry per position of `weapons` under `content`, reusing `entries` and adding copies
// of `itemTemplate` as needed; entries past the list are hidden. Each weapon entry is named
// "item_" + its gunId. Each empty position (an ad place) stays hidden and, unless native ads are
// switched off, asks for the next native slot from `firstSlot` on; the slot's view fills it.
void RebuildGunList(std::vector<engine::Ref<GunItemUI>>& entries, const GunItemUI& itemTemplate,
                    engine::GameObject& content, const std::vector<std::shared_ptr<UnitInfo>>& weapons,
                    int firstSlot, const SetUpEntry& setUp);

// Turns an entry into an ad place filled by a native ad view.
void PlaceNativeAd(GunItemUI& entry, ZELK::AdNativeObject& view);

// A finger holds the trigger or the weapon reloads: the firing view's buttons do nothing.
bool IsTriggerHeldOrReloading();

// Counts a back press in "back_time" and offers the rating prompt at the game manager's counts
// (once per run, until the user has rated); every other press goes through the interstitial gate.
void CountBackPress();

}  // namespace game
