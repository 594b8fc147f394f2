/*
 * Turns a weapon record into a working list entry: Init and InitStun store the record, size the
 * icon and hand over to SetUp, which binds either the pick or the rewarded-video offer to the
 * button. Both taps lead to Pick, the second by way of OnRewardWatched once the video was watched.
 * Pick runs the list's action and GameManager::PickAGun at once when the weapon's files are in,
 * and otherwise waits for them. All entries share the counter gPicks, which lets a newer pick
 * override a waiting one. The button's handlers carry their own copies of the weapon's data;
 * _unitInfo serves AskAhead.
 */
#include "screens/GunItemUI.h"

#include <algorithm>

#include "data/UserDatas.h"
#include "engine/resources/Resources.h"
#include "gameplay/GameManager.h"
#include "gameplay/SoundManager.h"
#include "kit/ads/AdManager.h"
#include "screens/IconSize.h"
#include "screens/InterstitialPacing.h"
#include "screens/ScreenAnalytics.h"

namespace game {

namespace {

// The files a pick of the weapon reads.
std::vector<engine::Resources::Wanted> FilesOf(const UnitInfo& unitInfo) {
    std::vector<engine::Resources::Wanted> wanted;
    for (const std::string& picture : unitInfo.handPictures)
        wanted.push_back({picture, engine::ResourceKind::Texture});
    // A weapon without a sound name adds no audio request: two hand pictures and no sound give two
    // files.
    if (!unitInfo.gunSoundName.empty()) wanted.push_back({unitInfo.gunSoundName, engine::ResourceKind::Audio});
    return wanted;
}

// Counts the picks: one made while an earlier waited on its files replaces it.
unsigned gPicks = 0;

}  // namespace

void GunItemUI::AskAhead() {
    // An entry that was not set up yet has an empty gunId and asks for nothing; the flag stays
    // false, so a call after Init still works.
    if (_askedAhead || _unitInfo.gunId.empty()) return;
    _askedAhead = true;
    engine::Resources::Prefetch(FilesOf(_unitInfo));
}

void GunItemUI::Init(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo, ActionItem actionItem,
                     bool announce) {
    _unitInfo = unitInfo;
    // Entries are handed from weapon to weapon, so the flag starts over; left true, it would keep
    // the new weapon's files from being asked for.
    _askedAhead = false;
    icon->sprite = unitInfo.iconUnit;
    FitIconToWidth(*icon, widthSpecial);
    SetUp(unitInfo, subInfo, std::move(actionItem), IsLocked(unitInfo, GameManager::Instance()->specialLockLst),
          announce);
}

void GunItemUI::InitStun(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo, ActionItem actionItem,
                         bool announce) {
    _unitInfo = unitInfo;
    _askedAhead = false;
    icon->sprite = unitInfo.iconUnit;
    FitIconToHeight(*icon, heightStun);
    SetUp(unitInfo, subInfo, std::move(actionItem), IsLocked(unitInfo, GameManager::Instance()->stunLockLst),
          announce);
}

void GunItemUI::SetUp(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo, ActionItem actionItem,
                      bool locked, bool announce) {
    // Both locked branches bind the same tap; they differ only in the logged offer. For an
    // unlocked weapon `announce` has no effect.
    if (locked && announce) {
        SetActionButtonLock(unitInfo, subInfo, std::move(actionItem));
    } else if (locked) {
        BindLocked(unitInfo, subInfo, std::move(actionItem));
    } else {
        SetActionButton(unitInfo, subInfo, std::move(actionItem));
    }
    lockBG->SetActive(locked);
}

// With a lock list of A and B and A saved as unlocked, only B is locked; a weapon C on neither
// list is free from the start.
bool GunItemUI::IsLocked(const UnitInfo& unitInfo, const std::vector<std::string>& lockList) {
    const auto& unlocked = UserDatas::Instance()->UnlockedList();
    return std::find(lockList.begin(), lockList.end(), unitInfo.gunId) != lockList.end() &&
           std::find(unlocked.begin(), unlocked.end(), unitInfo.gunId) == unlocked.end();
}

void GunItemUI::SetActionButton(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo,
                                ActionItem actionItem) {
    // Listeners add up, so the old one goes first; otherwise a reused entry would also pick the
    // weapon it showed before.
    buttonItem->onClick.RemoveAllListeners();
    buttonItem->onClick.AddListener([entry = engine::Ref<GunItemUI>(this), unitInfo, subInfo, actionItem] {
        GameManager* manager = GameManager::Instance();
        if (manager->AdsOnFirstTime()) {
            manager->setAdsOnFirstTime(false);
            SoundManager::Instance()->PlayButtonSound();
            // The pick goes on at once; it does not wait for the ad.
            ShowInterstitialOutsidePacing();
        } else {
            manager->ShowInterAds();
        }
        Pick(entry, unitInfo, subInfo, actionItem);
    });
}

void GunItemUI::AnnounceIfLocked(const UnitInfo& unitInfo, const std::vector<std::string>& lockList) {
    if (IsLocked(unitInfo, lockList)) LogScreenEvent("reward_ad_on_click", "id_click", unitInfo.gunId);
}

void GunItemUI::SetActionButtonLock(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo,
                                    ActionItem actionItem) {
    LogScreenEvent("reward_ad_on_click", "id_click", unitInfo.gunId);
    BindLocked(unitInfo, subInfo, std::move(actionItem));
}

void GunItemUI::BindLocked(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo, ActionItem actionItem) {
    buttonItem->onClick.RemoveAllListeners();
    buttonItem->onClick.AddListener([entry = engine::Ref<GunItemUI>(this), unitInfo, subInfo, actionItem] {
        RestartInterstitialPacing();
        ZELK::AdManager::Instant()->ShowRewardVideo(
            [entry, unitInfo, subInfo, actionItem](ZELK::RewardVideoState state) {
                if (state == ZELK::RewardVideoState::Watched) OnRewardWatched(entry, unitInfo, subInfo, actionItem);
            },
            true);
    });
}

void GunItemUI::OnRewardWatched(engine::Ref<GunItemUI> entry, const UnitInfo& unitInfo,
                                const Common::GunSubInfo& subInfo, const ActionItem& actionItem) {
    // No interstitial right after a rewarded video.
    RestartInterstitialPacing();
    std::vector<std::string> unlocked = UserDatas::Instance()->UnlockedList();
    // A weapon that is already saved is not added twice, for instance when its video is watched
    // again.
    if (std::find(unlocked.begin(), unlocked.end(), unitInfo.gunId) == unlocked.end()) {
        unlocked.push_back(unitInfo.gunId);
    }
    UserDatas::Instance()->setUnlockedList(std::move(unlocked));
    Pick(std::move(entry), unitInfo, subInfo, actionItem);
}

void GunItemUI::Pick(engine::Ref<GunItemUI> entry, const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo,
                     const ActionItem& actionItem) {
    // The number is taken even when the files are in, so an immediate pick also cancels one still
    // waiting. If A takes 1 and B takes 2, A's files arriving later find 1 != 2 and pick nothing.
    const unsigned pick = ++gPicks;
    // Holds copies and not the entry, which may show another weapon by the time the files are in.
    // The list's action runs before the weapon is picked.
    auto pickNow = [unitInfo, subInfo, actionItem] {
        if (actionItem) actionItem();
        GameManager::Instance()->PickAGun(unitInfo, subInfo);
    };
    const std::vector<engine::Resources::Wanted> files = FilesOf(unitInfo);
    if (engine::Resources::Prefetch(files)) {
        pickNow();
        return;
    }
    engine::Resources::WhenReady(files, [entry, pick, pickNow] {
        // The entry may be destroyed or hidden during the wait; either way the late pick is
        // dropped.
        if (pick == gPicks && entry && entry->gameObject()->activeInHierarchy()) pickNow();
    });
}

}  // namespace game
