#pragma once
// AdMHighFather_AppLovin: the ad mediation of this app. It starts the ad-mediation SDK and the
// native-ad SDK, keeps one interstitial, one rewarded ad and the app-open units loaded (failed
// loads are retried after 2, 4, 8, 16, 32, then 64 s), runs the banner, shows ads on request and
// reports what happened to the caller's callback, to analytics and, for every paid impression,
// to attribution. It shows the resume ad when the app comes back to the foreground, and fills,
// shows and hides the native-ad views of the native slots.
//
// The SDKs come from platform::Services (AdMediationService, NativeAdService) when Init runs.
// Their events are expected on the main loop; waits are tasks and timed routines that give way
// to the frame loop and end quietly when the component goes away.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "kit/ads/AdMHighFather.h"
#include "platform/admediation/AdMediationService.h"
#include "platform/admediation/BannerPosition.h"
#include "platform/nativeads/NativeAdService.h"

namespace ZELK {

class FireBaseManager;

class AdMHighFather_AppLovin : public AdMHighFather {
  public:
    // --- start-up and banner ---
    // Loads "ZELK_Data", starts both SDKs and calls onInitDone before either has started.
    void Init(std::function<void()> onInitDone) override;
    engine::Task<void> ShowAdDebugger();
    void InitializeBannerAdsAsync() override;
    engine::Task<void> InitializeBannerAds();
    void ShowBanner() override;
    void DestroyBanner() override;
    platform::BannerPosition BannerPosition() const { return _bannerPosition; }
    void setBannerPosition(platform::BannerPosition position) { _bannerPosition = position; }

    // --- switched-off types and clicks ---
    OffAdPositions& getOffAdPosition() override { return _offAdPosition; }
    AdMHighFather_AppLovin& AssignClickCallBack(std::function<void()> callback, AD_TYPE type) override;
    AdMHighFather_AppLovin& setOffAdPosition(bool isOff, const std::vector<AD_TYPE>& types) override;
    // True unless the engine reports the network as not reachable.
    bool CheckInternetConnection() override;

    // --- interstitial and rewarded ---
    void ShowInterstitial(InterCallback callback, bool showNoAds) override;
    void ShowRewardVideo(RewardCallback callback, bool showNoAds) override;
    bool InterstitialIsLoaded() override;
    bool VideoRewardIsLoaded() override;

    // --- app-open and resume ---
    void ShowAdOpen(int ID, bool isAdOpen, OpenAdCallback callback) override;
    // The last unit as a resume ad; nothing at all with no units.
    void ShowAdOpen(OpenAdCallback callback) override;
    bool AdsOpenIsLoaded(int ID) override;
    void LoadAdOpen(int ID);
    // Loads the last unit once the SDK has started (at once when it has); with one unit, which
    // serves both moments and is loaded at start-up, nothing more is asked.
    void LoadAdResume() override;
    void OnAppOpenDismissedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);

    // --- native ---
    AdMHighFather_AppLovin& SetAdNativeKeepReload(int ID, bool isKeepReload) override;
    void LoadNativeADsAsync(std::vector<int> IDs) override;
    void LoadNativeADsAsync(NativeLoadCallback callback, std::vector<int> indexes) override;
    engine::Task<void> LoadNativeADs(std::vector<int> indexes);
    engine::Task<void> LoadNativeADs(NativeLoadCallback callback, std::vector<int> indexes);
    std::shared_ptr<platform::NativeAdLoader> RequestNativeAd(const std::string& AdID);
    // Fills the slot's view from its ad; false when a part could not be registered.
    bool CreateNativeAd(int adNativeID);
    bool NativeAdLoaded(int ID) override;
    void ShowNativeAsync(int ID, NativeViewCallback callBack) override;
    engine::Task<void> ShowNative(int ID, NativeViewCallback callBack);
    void HideNativeAsync(int ID, NativeViewCallback callBack) override;
    engine::Task<void> HideNative(int ID, NativeViewCallback callBack);

    // Failed banner loads so far; never reset.
    int bannerRetryAttempt = 0;
    // Failed loads since the last successful one.
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    // Failed native loads of the whole run plus one, shared by every slot; never reset.
    int NativeAdRetryAttemp = 1;
    // One failure counter per app-open unit.
    std::vector<int> AdOpenRetryAttemp;

  private:
    // A handler for an SDK event that does nothing once this component is gone.
    template <class... Args>
    auto Bind(void (AdMHighFather_AppLovin::*handler)(const Args&...));
    // Waits in steps while `pending` answers true, at most 240000 ms counted in nominal steps;
    // logs `warning` (when given) before every step.
    engine::Task<void> WaitWhile(std::function<bool()> pending, std::chrono::milliseconds step,
                                 const char* warning = nullptr);
    platform::AdMediationService& Mediation() const;
    platform::NativeAdService& NativeSdk() const;
    static FireBaseManager& Firebase();

    void InitMAX();
    void InitAdMob();
    void OnSdkInitialized(const platform::AdSdkConfiguration& configuration);
    void SetUpBanner();
    void ManuallyLoadBanner();
    engine::Task<void> ShowBannerAsync();
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnBannerAdLoadFailedEvent(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);

    void InitializeInterstitialAds();
    void LoadInterstitial();
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnInterstitialDisplayFailedEvent(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo,
                                          const platform::AdInfo& adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);

    void InitializeRewardedAds();
    void LoadRewardedAd();
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnRewardedAdDisplayFailedEvent(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo,
                                        const platform::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const platform::AdReward& reward,
                                         const platform::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);

    void InitAdOpen();
    engine::Coroutine waitLoadAdOpen(float seconds, int ID);
    // The index of the unit in _OpenAdUnitIDs (first match), or -1.
    int OpenAdIndex(const std::string& adUnitId) const;
    void OnAppOpenLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnAppOpenLoadFailedEvent(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo);
    void OnAppOpenDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnAppOpenClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnAppOpenDisplayFailedEvent(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo,
                                     const platform::AdInfo& adInfo);
    void OnAppStateChanged(const platform::AppState& state);

    void HandleNativeAdLoaded(platform::NativeAdLoader* const& sender,
                              const std::shared_ptr<platform::NativeAd>& ad);
    void HandleAdFailedToLoad(platform::NativeAdLoader* const& sender,
                              const platform::NativeAdLoadError& error);
    void HandleNativeAdImpression(platform::NativeAdLoader* const& sender);
    void AdLoader_OnNativeAdClicked(platform::NativeAdLoader* const& sender);
    engine::Coroutine waitReloadAd(float seconds, std::function<void()> reload);
    void TellNativeLoad(int slot, bool loaded);

    // The common revenue handler: the paid-impression event, straight to analytics.
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnAppOpenRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    // Logs the format's line, hands the ad-revenue record to attribution, then the value.
    static void TrackAdRevenue(const char* message, const platform::AdInfo& adInfo);

    platform::BannerPosition _bannerPosition = platform::BannerPosition::BottomCenter;
    bool _isSDKMaxInitDone = false;
    // The resume unit is to be loaded when the SDK has started.
    bool _loadResumeOnStart = false;
    bool _isSDKAdMobInitDone = false;
    bool _isBannerInitDone = false;
    std::vector<bool> _isnativeKeepReload;

    std::shared_ptr<platform::AdMediationService> _mediation;
    std::shared_ptr<platform::NativeAdService> _nativeSdk;
};

}  // namespace ZELK
