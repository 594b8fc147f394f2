/*
 * Passes ad requests from the rest of the app to the one ad mediation object in the scenes.
 * Nothing is cached: Mediation() looks the object up again on each call. Callbacks and ID lists
 * are moved on, so results reach the caller straight from the mediation. The click-area switch
 * differs, as it works here, on the mediation's native views.
 */
#include "kit/ads/AdManager.h"

#include "engine/ui/BoxCollider2D.h"
#include "kit/ads/AdNativeObject.h"

namespace ZELK {

// Throws instead of returning null, so the methods below need no check of their own; a call made
// while no mediation exists ends in this exception.
AdMHighFather& AdManager::Mediation() {
    AdMHighFather* mediation = AdMHighFather::Instant();
    if (!mediation) throw engine::MissingReferenceError("there is no ad mediation library in the scenes");
    return *mediation;
}

// Hands out a reference into the mediation object: a write through it changes the flags there at
// once, and it must not be kept longer than that object lives.
AdMHighFather::OffAdPositions& AdManager::offAdPositions() {
    return Mediation().getOffAdPosition();
}

AdManager& AdManager::AssignClickCallBack(std::function<void()> callback, AD_TYPE type) {
    Mediation().AssignClickCallBack(std::move(callback), type);
    return *this;
}

AdManager& AdManager::setOffAdPosition(bool isOff, const std::vector<AD_TYPE>& types) {
    Mediation().setOffAdPosition(isOff, types);
    return *this;
}

AdManager& AdManager::SetAdNativeKeepReload(int ID, bool isKeepReload) {
    Mediation().SetAdNativeKeepReload(ID, isKeepReload);
    return *this;
}

void AdManager::InitializeBannerAdsAsync() {
    Mediation().InitializeBannerAdsAsync();
}

void AdManager::LoadNativeADsAsync(std::vector<int> IDs) {
    Mediation().LoadNativeADsAsync(std::move(IDs));
}

void AdManager::LoadNativeADsAsync(AdMHighFather::NativeLoadCallback callback, std::vector<int> indexes) {
    Mediation().LoadNativeADsAsync(std::move(callback), std::move(indexes));
}

void AdManager::ShowBanner() {
    Mediation().ShowBanner();
}

void AdManager::DestroyBanner() {
    Mediation().DestroyBanner();
}

void AdManager::ShowInterstitial(AdMHighFather::InterCallback callback, bool showNoAds) {
    Mediation().ShowInterstitial(std::move(callback), showNoAds);
}

void AdManager::ShowRewardVideo(AdMHighFather::RewardCallback callback, bool showNoAds) {
    Mediation().ShowRewardVideo(std::move(callback), showNoAds);
}

void AdManager::ShowAdOpen(int ID, bool isAdOpen, AdMHighFather::OpenAdCallback callback) {
    Mediation().ShowAdOpen(ID, isAdOpen, std::move(callback));
}

void AdManager::ShowAdOpen(AdMHighFather::OpenAdCallback callback) {
    Mediation().ShowAdOpen(std::move(callback));
}

void AdManager::LoadAdResume() {
    Mediation().LoadAdResume();
}

void AdManager::ShowNativeAsync(int ID, AdMHighFather::NativeViewCallback callback) {
    Mediation().ShowNativeAsync(ID, std::move(callback));
}

void AdManager::HideNativeAsync(int ID, AdMHighFather::NativeViewCallback callback) {
    Mediation().HideNativeAsync(ID, std::move(callback));
}

// With no mediation object this throws rather than answering false, as do the three queries after
// it.
bool AdManager::InterstitialIsLoaded() {
    return Mediation().InterstitialIsLoaded();
}

bool AdManager::VideoRewardIsLoaded() {
    return Mediation().VideoRewardIsLoaded();
}

bool AdManager::AdsOpenIsLoaded(int ID) {
    return Mediation().AdsOpenIsLoaded(ID);
}

bool AdManager::NativeAdLoaded(int ID) {
    return Mediation().NativeAdLoaded(ID);
}

// Reaches only the colliders that are active at this moment. A view shown later keeps its own
// collider state, so the call has to be repeated for it.
void AdManager::setUnClickAbleNativeAds(bool isActive) {
    for (const auto& view : Mediation()._adNativePanel) {
        if (!view) continue;
        // Only what is active now: a hidden view keeps its colliders as they are.
        for (auto* collider : view->GetComponentsInChildren<engine::BoxCollider2D>()) {
            collider->setEnabled(isActive);
        }
    }
}

}  // namespace ZELK
