/*
 * Gives the weapon screens their shared steps, none of which keeps state here. RebuildGunList
 * passes the work to the RecycledGunList on the content, which calls back into PlaceNativeAd when
 * an ad's view arrives. The back-press count lives in PlayerPrefs and so carries over between
 * runs, while the flag that limits the rating prompt to one per run lives in the game manager.
 */
#include "screens/GunList.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameManager.h"
#include "gameplay/SoundManager.h"
#include "gameplay/TouchManager.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/AdNativeObject.h"
#include "kit/root/CONSTANT.h"
#include "kit/root/ZELK3rdLib.h"

namespace game {

void RebuildGunList(engine::GameObject& content, const GunItemUI& itemTemplate,
                    const std::vector<std::shared_ptr<UnitInfo>>& weapons, int firstSlot,
                    RecycledGunList::Rows rows) {
    auto* list = content.GetComponent<RecycledGunList>();
    if (!list) list = content.AddComponent<RecycledGunList>();
    list->Rebuild(itemTemplate, weapons, firstSlot, std::move(rows));
}

void PlaceNativeAd(GunItemUI& entry, ZELK::AdNativeObject& view) {
    entry.gameObject()->SetActive(true);
    // The entry must have a child: front() on an empty list is undefined. That first child is the
    // frame that receives the ad view.
    engine::GameObject* frame = entry.gameObject()->children().front().get();
    for (std::size_t part = 0; part < 2 && part < frame->children().size(); ++part) {
        frame->children()[part]->SetActive(false);
    }
    if (auto* background = frame->GetComponent<engine::Image>()) {
        // The frame's own picture must neither be drawn nor take the taps meant for the ad.
        background->raycastTarget = false;
        background->setEnabled(false);
    }
    view.transform()->SetParent(frame->transform());
    view.transform()->localScale = engine::Vector3::one();
    view.transform()->localPosition = {0, 0, 10};
    if (engine::RectTransform* rect = view.rectTransform.get()) {
        rect->sizeDelta = {};
        // Anchors at opposite corners with a zero sizeDelta stretch the view to the frame's size.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        // A view that sat elsewhere keeps its anchored offset; the place must be filled exactly.
        rect->anchoredPosition = {};
    }
    if (view.mask) view.mask->setEnabled(false);
}

bool IsTriggerHeldOrReloading() {
    return TouchManager::Instance()->isFingerDownToFire || GameManager::Instance()->isReloading;
}

void CountBackPress() {
    const int backTime = engine::PlayerPrefs::GetInt("back_time", 0) + 1;
    engine::PlayerPrefs::SetInt("back_time", backTime);
    GameManager* manager = GameManager::Instance();
    const auto& rateAt = manager->timeToShowRate;
    // With prompt counts of 3 and 10, the third press prompts only if the user has not rated and
    // no prompt was shown in this run; if either fails, it goes to the interstitial gate like the
    // fourth.
    const bool rateDue = std::find(rateAt.begin(), rateAt.end(), backTime) != rateAt.end() &&
                         !engine::PlayerPrefs::HasKey(ZELK::CONSTANT::RATE_CHECK) &&
                         !manager->isFirstShowRateSession;
    if (!rateDue) {
        manager->ShowInterAds();
        return;
    }
    SoundManager::Instance()->PlayButtonSound();
    ZELK::ZELK3rdLib::Instant()->ShowPopUpRate(true);
    manager->isFirstShowRateSession = true;
}

}  // namespace game
