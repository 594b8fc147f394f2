#pragma once
// AdMediationService: the ad-mediation SDK. It serves banners, interstitials, rewarded ads and
// app-open ads by ad unit ID, reports what happens through the events of each format, and
// reports every paid impression with its revenue.
//
// Loading and showing are asynchronous: a call returns at once and the outcome arrives as an
// event, on the main loop. Initialize() is answered by the `initialized` event.
#include <string>

#include "engine/core/Math.h"
#include "platform/admediation/AdEvent.h"
#include "platform/admediation/AdFormatEvents.h"
#include "platform/admediation/BannerPosition.h"

namespace platform {

// What the SDK learnt when it started; the ad layer does not read it.
struct AdSdkConfiguration {
    std::string countryCode;
};

class AdMediationService {
  public:
    virtual ~AdMediationService() = default;

    AdEvent<AdSdkConfiguration> initialized;
    BannerAdEvents banner;
    FullScreenAdEvents interstitial;
    RewardedAdEvents rewarded;
    FullScreenAdEvents appOpen;

    // --- the SDK ---
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the SDK; `initialized` follows once it has started.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // Opens the screen that lists the networks and units, for testers.
    virtual void ShowMediationDebugger() = 0;

    // --- banner ---
    // Creates the banner of a unit at a position, hidden; creating starts its first load.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void LoadBanner(const std::string& adUnitId) = 0;
    virtual void StartBannerAutoRefresh(const std::string& adUnitId) = 0;
    virtual void StopBannerAutoRefresh(const std::string& adUnitId) = 0;

    // --- interstitial ---
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    // --- rewarded ---
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    // --- app-open ---
    virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
    virtual bool IsAppOpenAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowAppOpenAd(const std::string& adUnitId) = 0;
};

}  // namespace platform
