#pragma once
// AdMHighFather: the abstract base of the ad mediation. It holds the ad settings of the build
// (SDK key, unit IDs, unit lists, the no-ad notice), the switched-off ad types, the callbacks of
// the ad being shown and the native-ad slots; the one implementation does the work. It is a
// child library of the kit: the kit's start-up calls Init.
//
// The settings are set where the app's scene is built; the code carries no key or unit ID.
// Operations that return the library can be chained.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/ZELK/Singleton.h"
#include "kit/ads/AD_TYPE.h"
#include "kit/ads/AdNativeObject.h"
#include "kit/ads/InterVideoState.h"
#include "kit/ads/OpenAdState.h"
#include "kit/ads/RewardVideoState.h"
#include "kit/root/IChildLib.h"
#include "kit/root/ZELK_Data.h"
#include "platform/nativeads/NativeAd.h"
#include "platform/nativeads/NativeAdLoader.h"

namespace ZELK {

class AdMHighFather : public Singleton<AdMHighFather>, public IChildLib {
  public:
    using InterCallback = std::function<void(InterVideoState)>;
    using RewardCallback = std::function<void(RewardVideoState)>;
    // Told the unit index and the state.
    using OpenAdCallback = std::function<void(int, OpenAdState)>;
    // Told the slot and whether its load attempt brought an ad.
    using NativeLoadCallback = std::function<void(int, bool)>;
    // Handed the slot's view, for the duration of the call.
    using NativeViewCallback = std::function<void(AdNativeObject*)>;
    // Indexed by AD_TYPE.
    using OffAdPositions = std::array<bool, 6>;

    // The switched-off flags themselves, not a copy.
    virtual OffAdPositions& getOffAdPosition() = 0;
    void Init(std::function<void()> onInitDone) override = 0;
    // Replaces the click callback of the type.
    virtual AdMHighFather& AssignClickCallBack(std::function<void()> callback, AD_TYPE type) = 0;
    // Sets the flag of every listed type, in order.
    virtual AdMHighFather& setOffAdPosition(bool isOff, const std::vector<AD_TYPE>& types) = 0;
    virtual AdMHighFather& SetAdNativeKeepReload(int ID, bool isKeepReload) = 0;
    virtual void InitializeBannerAdsAsync() = 0;
    virtual void LoadNativeADsAsync(std::vector<int> IDs) = 0;
    virtual void LoadNativeADsAsync(NativeLoadCallback callback, std::vector<int> indexes) = 0;
    virtual void ShowBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void ShowInterstitial(InterCallback callback, bool showNoAds) = 0;
    virtual void ShowRewardVideo(RewardCallback callback, bool showNoAds) = 0;
    virtual void ShowAdOpen(int ID, bool isAdOpen, OpenAdCallback callback) = 0;
    virtual void ShowAdOpen(OpenAdCallback callback) = 0;
    // Keeps the resume ad (the last app-open unit) loaded from the moment the SDK has started.
    virtual void LoadAdResume() = 0;
    virtual void ShowNativeAsync(int ID, NativeViewCallback callBack) = 0;
    virtual void HideNativeAsync(int ID, NativeViewCallback callBack) = 0;
    virtual bool InterstitialIsLoaded() = 0;
    virtual bool VideoRewardIsLoaded() = 0;
    virtual bool AdsOpenIsLoaded(int ID) = 0;
    virtual bool NativeAdLoaded(int ID) = 0;
    virtual bool CheckInternetConnection() = 0;

    // The banner may be on screen (between ShowBanner and DestroyBanner).
    bool isAdBanner() const { return _isBannerCurrentlyAllow; }

    // --- settings of the build ---
    void setBannerAutoShow(bool isBannerAutoShow) { _isBannerAutoShow = isBannerAutoShow; }
    void setInitBannerManually(bool initBannerManually) { _initBannerManually = initBannerManually; }
    void setPopUpNoAd(engine::GameObject* popUpNoAd) { _popUpNoAd = popUpNoAd; }
    void setPaidAdRevenue(std::string eventName) { _paid_ad_revenue = std::move(eventName); }
    void setMaxSdkKey(std::string sdkKey) { _MaxSdkKey = std::move(sdkKey); }
    void setBannerAdUnitID(std::string unitId) { _BannerAdUnitID = std::move(unitId); }
    void setInterstitialAdUnitID(std::string unitId) { _InterstitialAdUnitID = std::move(unitId); }
    void setRewardedAdUnitID(std::string unitId) { _RewardedAdUnitID = std::move(unitId); }
    // Index 0 is the start-up ad, the last index the resume ad.
    void setOpenAdUnitIDs(std::vector<std::string> unitIds) { _OpenAdUnitIDs = std::move(unitIds); }
    // One unit per native slot; the index is the slot number.
    void setNativeAdID(std::vector<std::string> unitIds) { _NativeAdID = std::move(unitIds); }

    // True from handing a full-screen ad to the SDK until it is dismissed or fails to display.
    bool isShowingAD = false;
    // The native view of each slot; missing ones are made from adNativeObject at start-up.
    std::vector<engine::Ref<AdNativeObject>> _adNativePanel;
    // The template from which missing native views are made (the "item_ad" view template, set
    // where the scene is built).
    engine::Ref<AdNativeObject> adNativeObject;

  protected:
    bool _isBannerAutoShow = false;
    bool _initBannerManually = false;
    bool _isBannerCurrentlyAllow = false;
    OffAdPositions _offAdPosition{};
    engine::Ref<engine::GameObject> _popUpNoAd;
    std::optional<::ZELK::ZELK_Data> ZELK_Data;
    std::string _paid_ad_revenue = "paid_ad_impression_value";
    std::string _MaxSdkKey;
    std::string _BannerAdUnitID;
    std::string _InterstitialAdUnitID;
    std::string _RewardedAdUnitID;
    std::vector<std::string> _OpenAdUnitIDs;
    std::vector<std::string> _NativeAdID;
    std::vector<std::shared_ptr<platform::NativeAd>> _nativeAd;
    std::vector<std::shared_ptr<platform::NativeAdLoader>> _nativeADLoader;
    InterCallback _callbackInter;
    RewardCallback _callbackReward;
    OpenAdCallback _callbackOpenAD;
    // Every callback handed to a native load stays and hears every later result.
    std::vector<NativeLoadCallback> _callbackLoadNativeAd;
    std::array<std::function<void()>, 6> _clickADCallback;
};

}  // namespace ZELK
