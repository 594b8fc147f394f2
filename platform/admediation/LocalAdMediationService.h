#pragma once
// LocalAdMediationService: the ad-mediation SDK of this machine, a small ad network of our own
// that serves house ads made from the app's pictures. Loads fill or fail, take their time and
// displays fail as the network's configuration says; every impression reports its revenue.
// Full-screen ads are real UI overlays with a close control (rewarded ones count down before
// their reward and their close); the banner is a picture at its position, above the app.
//
// Use it through a shared_ptr (platform::Services holds it so): its delayed steps hold it
// weakly and do nothing once it is gone.
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "platform/admediation/AdMediationService.h"
#include "platform/admediation/LocalAdNetwork.h"

namespace platform {

class LocalAdMediationService : public AdMediationService,
                                public std::enable_shared_from_this<LocalAdMediationService> {
  public:
    explicit LocalAdMediationService(std::shared_ptr<LocalAdNetwork> network);

    void SetSdkKey(const std::string& sdkKey) override { _sdkKey = sdkKey; }
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    // A panel listing the units and what each holds, with a close control.
    void ShowMediationDebugger() override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void LoadBanner(const std::string& adUnitId) override;
    void StartBannerAutoRefresh(const std::string& adUnitId) override;
    void StopBannerAutoRefresh(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override { Load(Kind::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return IsReady(Kind::Interstitial, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId) override { Show(Kind::Interstitial, adUnitId); }

    void LoadRewardedAd(const std::string& adUnitId) override { Load(Kind::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override {
        return IsReady(Kind::Rewarded, adUnitId);
    }
    void ShowRewardedAd(const std::string& adUnitId) override { Show(Kind::Rewarded, adUnitId); }

    void LoadAppOpenAd(const std::string& adUnitId) override { Load(Kind::AppOpen, adUnitId); }
    bool IsAppOpenAdReady(const std::string& adUnitId) const override {
        return IsReady(Kind::AppOpen, adUnitId);
    }
    void ShowAppOpenAd(const std::string& adUnitId) override { Show(Kind::AppOpen, adUnitId); }

    // The banner's picture element while the banner exists, for hosts and tests.
    engine::Image* bannerView(const std::string& adUnitId) const;

  private:
    enum class Kind { Interstitial, Rewarded, AppOpen };
    struct FullScreenUnit {
        bool loading = false;
        const LocalAdCreative* ready = nullptr;
        // The ready ad's picture, read as it loaded (a host may make its copy ahead of the show).
        std::shared_ptr<engine::Sprite> picture;
    };
    struct Banner {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> picture;
        const LocalAdCreative* creative = nullptr;
        bool loading = false;
        bool paid = false;
        // The shown banner's link opens on its first tap only.
        bool linkOpened = false;
        bool autoRefresh = false;
        // Raised by every start and stop of the refresh, so an older refresh loop ends.
        int refreshRound = 0;
        std::map<std::string, std::string> extraParameters;
    };

    // Runs `step` with this service after `milliseconds`, unless the service is gone by then.
    template <class Step>
    void Later(double milliseconds, Step step);
    // Runs `step` once the creative's picture is in: an ad counts as loaded only then, as an ad
    // network's SDK has its creative's files before it reports the ad (where files come over
    // the network they may still be coming).
    template <class Step>
    void WithPicture(const LocalAdCreative& creative, Step step);
    AdInfo InfoOf(const std::string& adUnitId, const char* adFormat, const LocalAdFormat& format) const;

    void Load(Kind kind, const std::string& adUnitId);
    bool IsReady(Kind kind, const std::string& adUnitId) const;
    void Show(Kind kind, const std::string& adUnitId);
    FullScreenAdEvents& EventsOf(Kind kind);
    const LocalAdFormat& FormatOf(Kind kind) const;
    struct KindTraits;
    static const KindTraits& TraitsOf(Kind kind);

    Banner* FindBanner(const std::string& adUnitId);
    void PayBannerImpression(const std::string& adUnitId, Banner& banner);
    void RefreshBanner(const std::string& adUnitId, int round);
    static void OpenLink(const std::string& link);

    std::shared_ptr<LocalAdNetwork> _network;
    std::string _sdkKey;
    bool _initialized = false;
    bool _initializing = false;
    // One full-screen ad at a time.
    bool _showing = false;
    std::map<std::pair<Kind, std::string>, FullScreenUnit> _units;
    std::map<std::string, Banner> _banners;
};

}  // namespace platform
