/*
 * Rebuilds a picker list from a pool: entries are created when the weapon list outgrows them and
 * hidden, not destroyed, when it shrinks. A null weapon marks an ad place, which stays hidden
 * until the asynchronous request hands a view to PlaceNativeAd. The remaining functions serve the
 * firing view: one tells its buttons when to ignore a press, the other sends a back press either
 * to the rating prompt or to the interstitial gate.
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

void RebuildGunList(std::vector<engine::Ref<GunItemUI>>& entries, const GunItemUI& itemTemplate,
                    engine::GameObject& content, const std::vector<std::shared_ptr<UnitInfo>>& weapons,
                    int firstSlot, const SetUpEntry& setUp) {
    const std::size_t count = weapons.size();
    while (entries.size() < count) {
        entries.emplace_back(engine::Instantiate(&itemTemplate, content.transform()));
    }
    for (std::size_t i = count; i < entries.size(); ++i)
        entries[i]->gameObject()->SetActive(false);

    int slot = firstSlot;
    for (std::size_t i = 0; i < count; ++i) {
        GunItemUI& entry = *entries[i];
        if (weapons[i]) {
            entry.gameObject()->setName("item_" + weapons[i]->gunId);
            entry.gameObject()->SetActive(true);
            // The entry is already active while setUp runs, and is hidden again if setUp refuses
            // the weapon.
            if (!setUp(entry, *weapons[i])) entry.gameObject()->SetActive(false);
            continue;
        }
        entry.gameObject()->setName("ad_place_" + std::to_string(i));
        entry.gameObject()->SetActive(false);
        ZELK::AdManager* ads = ZELK::AdManager::Instant();
        if (ads->offAdPositions()[static_cast<int>(ZELK::AD_TYPE::native)]) continue;
        // The answer can arrive later, so the callback captures a reference to the entry instead
        // of the loop's variable and tests both it and the view; without a view the place stays
        // hidden.
        ads->ShowNativeAsync(slot, [place = engine::Ref<GunItemUI>(&entry)](ZELK::AdNativeObject* view) {
            if (place && view) PlaceNativeAd(*place, *view);
        });
        // Advances only for places that made a request: with firstSlot 1 and ad places at
        // positions 2 and 5, the requests use slots 1 and 2.
        ++slot;
    }
}

void PlaceNativeAd(GunItemUI& entry, ZELK::AdNativeObject& view) {
    entry.gameObject()->SetActive(true);
    // The item template must have at least one child, because front() has no valid result on an
    // empty list.
    engine::GameObject* frame = entry.gameObject()->children().front().get();
    // Done before the view is attached; otherwise, in a frame with fewer than two children, the
    // view itself could be among the parts hidden here.
    for (std::size_t part = 0; part < 2 && part < frame->children().size(); ++part) {
        frame->children()[part]->SetActive(false);
    }
    if (auto* background = frame->GetComponent<engine::Image>()) {
        background->raycastTarget = false;
        background->setEnabled(false);
    }
    view.transform()->SetParent(frame->transform());
    view.transform()->localScale = engine::Vector3::one();
    view.transform()->localPosition = {0, 0, 10};
    if (engine::RectTransform* rect = view.rectTransform.get()) {
        rect->sizeDelta = {};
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
    // The stored count must match a listed one exactly. With counts 3 and 6, press 3 prompts,
    // while press 6 in the same run goes to the interstitial gate because isFirstShowRateSession
    // is already true; that count does not come round again, as back_time only grows here.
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
