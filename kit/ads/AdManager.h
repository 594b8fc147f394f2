#pragma once
// AdManager: the ad facade. Every other part of the system reaches ads only through it; each
// operation hands its arguments to the mediation library (AdMHighFather) unchanged. It keeps
// no state. Operations that return the facade can be chained.
#include <functional>
#include <vector>

#include "foundation/ZELK/Singleton.h"
#include "kit/ads/AdMHighFather.h"

namespace ZELK {

class AdManager : public Singleton<AdManager> {
  public:
    // The live switched-off flags, indexed by AD_TYPE.
    AdMHighFather::OffAdPositions& offAdPositions();
    AdManager& AssignClickCallBack(std::function<void()> callback, AD_TYPE type);
    AdManager& setOffAdPosition(bool isOff, const std::vector<AD_TYPE>& types);
    AdManager& SetAdNativeKeepReload(int ID, bool isKeepReload);
    void InitializeBannerAdsAsync();
    void LoadNativeADsAsync(std::vector<int> IDs);
    void LoadNativeADsAsync(AdMHighFather::NativeLoadCallback callback, std::vector<int> indexes);
    void ShowBanner();
    void DestroyBanner();
    void ShowInterstitial(AdMHighFather::InterCallback callback, bool showNoAds);
    void ShowRewardVideo(AdMHighFather::RewardCallback callback, bool showNoAds);
    void ShowAdOpen(int ID, bool isAdOpen, AdMHighFather::OpenAdCallback callback);
    void ShowAdOpen(AdMHighFather::OpenAdCallback callback);
    void LoadAdResume();
    void ShowNativeAsync(int ID, AdMHighFather::NativeViewCallback callback);
    void HideNativeAsync(int ID, AdMHighFather::NativeViewCallback callback);
    bool InterstitialIsLoaded();
    bool VideoRewardIsLoaded();
    bool AdsOpenIsLoaded(int ID);
    bool NativeAdLoaded(int ID);
    // Enables (true) or disables (false) the click areas of every native view on screen;
    // hidden views keep theirs as they are.
    void setUnClickAbleNativeAds(bool isActive);

  private:
    static AdMHighFather& Mediation();
};

}  // namespace ZELK
