#pragma once
// GunItemUI: one entry of a weapon list, a button with the weapon's icon and, while the weapon
// has to be earned, a lock image over it. A tap on an unlocked entry picks the weapon; a tap on
// a locked one offers a rewarded video, and a fully watched video unlocks the weapon for good
// and picks it. The entry is inert until its list calls Init or InitStun.
//
// Where files come over the network, an entry on the screen asks for its weapon's picture in
// hand and sound in the background (its list tells it when it shows: an entry has no work of
// its own to do each frame), and a pick waits, the list still shown, until both are in
// (the last entry tapped wins; one whose list has gone by then picks nothing).
#include <functional>

#include "data/GunSubInfo.h"
#include "data/UnitInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class GunItemUI : public engine::Component {
  public:
    // Run when the entry picks its weapon (the list switches to its firing view); may be empty.
    using ActionItem = std::function<void()>;

    engine::Ref<engine::Button> buttonItem;
    engine::Ref<engine::Image> icon;
    // Shown while the weapon is locked.
    engine::Ref<engine::GameObject> lockBG;
    // Icon height of a stun-gun entry.
    float heightStun = 300;
    // Icon width of a special-gun entry.
    float widthSpecial = 400;

    // Asks in the background for the files a pick of the weapon reads, once for the weapon the
    // entry was last set up for; its list calls it while the entry shows on the screen.
    void AskAhead();

    // A special-gun entry: icon at a fixed width, locked by the special lock list. Without
    // `announce` a locked weapon is not logged as on offer (its list has logged it already).
    void Init(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo, ActionItem actionItem,
              bool announce = true);
    // A stun-gun entry: icon at a fixed height, locked by the stun lock list.
    void InitStun(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo, ActionItem actionItem,
                  bool announce = true);
    // Makes a tap pick the weapon.
    void SetActionButton(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo, ActionItem actionItem);
    // Makes a tap offer a rewarded video; logs that a locked weapon is on offer.
    void SetActionButtonLock(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo,
                             ActionItem actionItem);

    // The weapon is on the lock list and not yet in the saved unlocked list.
    static bool IsLocked(const UnitInfo& unitInfo, const std::vector<std::string>& lockList);
    // Logs a locked weapon as on offer, as setting up its entry does.
    static void AnnounceIfLocked(const UnitInfo& unitInfo, const std::vector<std::string>& lockList);

  private:
    // Shows the lock and binds the locked tap, or hides it and binds the pick.
    void SetUp(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo, ActionItem actionItem,
               bool locked, bool announce);
    // Binds the locked tap.
    void BindLocked(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo, ActionItem actionItem);
    // Picks the weapon once its files are in, if the entry is still shown then.
    static void Pick(engine::Ref<GunItemUI> entry, const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo,
                     const ActionItem& actionItem);
    static void OnRewardWatched(engine::Ref<GunItemUI> entry, const UnitInfo& unitInfo,
                                const Common::GunSubInfo& subInfo, const ActionItem& actionItem);

    // The weapon last shown by Init or InitStun, and whether its files were asked for.
    UnitInfo _unitInfo;
    bool _askedAhead = false;
};

}  // namespace game
