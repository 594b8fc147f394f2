#include "screens/GunItemUI.h"

#include <algorithm>

#include "data/UserDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/SoundManager.h"
#include "kit/ads/AdManager.h"
#include "screens/IconSize.h"
#include "screens/InterstitialPacing.h"
#include "screens/ScreenAnalytics.h"

namespace game {

void GunItemUI::Init(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo, ActionItem actionItem,
                     bool announce) {
    _unitInfo = unitInfo;
    icon->sprite = unitInfo.iconUnit;
    FitIconToWidth(*icon, widthSpecial);
    SetUp(unitInfo, subInfo, std::move(actionItem), IsLocked(unitInfo, GameManager::Instance()->specialLockLst),
          announce);
}

void GunItemUI::InitStun(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo, ActionItem actionItem,
                         bool announce) {
    icon->sprite = unitInfo.iconUnit;
    FitIconToHeight(*icon, heightStun);
    SetUp(unitInfo, subInfo, std::move(actionItem), IsLocked(unitInfo, GameManager::Instance()->stunLockLst),
          announce);
}

void GunItemUI::SetUp(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo, ActionItem actionItem,
                      bool locked, bool announce) {
    if (locked && announce) {
        SetActionButtonLock(unitInfo, subInfo, std::move(actionItem));
    } else if (locked) {
        BindLocked(unitInfo, subInfo, std::move(actionItem));
    } else {
        SetActionButton(unitInfo, subInfo, std::move(actionItem));
    }
    lockBG->SetActive(locked);
}

bool GunItemUI::IsLocked(const UnitInfo& unitInfo, const std::vector<std::string>& lockList) {
    const auto& unlocked = UserDatas::Instance()->UnlockedList();
    return std::find(lockList.begin(), lockList.end(), unitInfo.gunId) != lockList.end() &&
           std::find(unlocked.begin(), unlocked.end(), unitInfo.gunId) == unlocked.end();
}

void GunItemUI::SetActionButton(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo,
                                ActionItem actionItem) {
    buttonItem->onClick.RemoveAllListeners();
    buttonItem->onClick.AddListener([unitInfo, subInfo, actionItem] {
        GameManager* manager = GameManager::Instance();
        if (manager->AdsOnFirstTime()) {
            manager->setAdsOnFirstTime(false);
            SoundManager::Instance()->PlayButtonSound();
            // The pick goes on at once; it does not wait for the ad.
            ShowInterstitialOutsidePacing();
        } else {
            manager->ShowInterAds();
        }
        Pick(unitInfo, subInfo, actionItem);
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
    buttonItem->onClick.AddListener([unitInfo, subInfo, actionItem] {
        RestartInterstitialPacing();
        ZELK::AdManager::Instant()->ShowRewardVideo(
            [unitInfo, subInfo, actionItem](ZELK::RewardVideoState state) {
                if (state == ZELK::RewardVideoState::Watched) OnRewardWatched(unitInfo, subInfo, actionItem);
            },
            true);
    });
}

void GunItemUI::OnRewardWatched(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo,
                                const ActionItem& actionItem) {
    // No interstitial right after a rewarded video.
    RestartInterstitialPacing();
    std::vector<std::string> unlocked = UserDatas::Instance()->UnlockedList();
    if (std::find(unlocked.begin(), unlocked.end(), unitInfo.gunId) == unlocked.end()) {
        unlocked.push_back(unitInfo.gunId);
    }
    UserDatas::Instance()->setUnlockedList(std::move(unlocked));
    Pick(unitInfo, subInfo, actionItem);
}

void GunItemUI::Pick(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo,
                     const ActionItem& actionItem) {
    if (actionItem) actionItem();
    GameManager::Instance()->PickAGun(unitInfo, subInfo);
}

}  // namespace game
