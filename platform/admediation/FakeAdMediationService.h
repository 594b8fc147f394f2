#pragma once
// FakeAdMediationService: a mediation SDK whose every event a test raises. It records the
// calls it gets; an ad is ready for a unit only while the test says so (Loaded() says so and
// raises the loaded event, showing an ad uses it up). Every other event is raised directly
// through the public events, with any unit ID, error code and ad information:
//
//     sdk->interstitial.displayed.Invoke("inter-unit", platform::AdInfo{...});
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/admediation/AdMediationService.h"

namespace platform {

class FakeAdMediationService : public AdMediationService {
  public:
    enum class Format { Banner, Interstitial, Rewarded, AppOpen };

    struct BannerState {
        BannerPosition position = BannerPosition::BottomCenter;
        std::map<std::string, std::string> extraParameters;
        std::optional<engine::Color> backgroundColor;
        bool shown = false;
        bool autoRefresh = false;
    };

    void SetSdkKey(const std::string& sdkKey) override;
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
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

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    void LoadAppOpenAd(const std::string& adUnitId) override;
    bool IsAppOpenAdReady(const std::string& adUnitId) const override;
    void ShowAppOpenAd(const std::string& adUnitId) override;

    // --- what the test does ---
    // Reports the SDK as started and raises `initialized`.
    void CompleteInitialization();
    void SetReady(Format format, const std::string& adUnitId, bool ready);
    // Makes the unit ready and raises the format's loaded event.
    void Loaded(Format format, const std::string& adUnitId, const AdInfo& info = {});
    // Raises the format's load-failed event with the code.
    void LoadFailed(Format format, const std::string& adUnitId, AdErrorCode code);

    // --- what the test reads ---
    const std::string& sdkKey() const { return _sdkKey; }
    int initializeCount() const { return _initializeCount; }
    int debuggerCount() const { return _debuggerCount; }
    int loadCount(Format format, const std::string& adUnitId) const;
    int showCount(Format format, const std::string& adUnitId) const;
    // Every call, in order, as "Operation unit" (for example "LoadInterstitial inter-1").
    const std::vector<std::string>& calls() const { return _calls; }
    const std::map<std::string, BannerState>& banners() const { return _banners; }

  private:
    void Record(const std::string& operation, const std::string& adUnitId);
    BannerState& Banner(const std::string& adUnitId);
    FullScreenAdEvents& FullScreen(Format format);
    // Uses up the unit's ready ad.
    void Show(Format format, const char* operation, const std::string& adUnitId);

    std::string _sdkKey;
    bool _initialized = false;
    int _initializeCount = 0;
    int _debuggerCount = 0;
    std::set<std::pair<Format, std::string>> _ready;
    std::map<std::pair<Format, std::string>, int> _loads;
    std::map<std::pair<Format, std::string>, int> _shows;
    std::map<std::string, BannerState> _banners;
    std::vector<std::string> _calls;
};

}  // namespace platform
