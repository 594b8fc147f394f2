/*
 * Stands in for the mediation SDK in tests by keeping all its state in memory. Calls from the code
 * under test are logged and counted but raise no events; the test then plays the SDK's part by
 * completing initialization, marking ads ready and raising load results. Readiness, load counts
 * and show counts are keyed by format together with unit ID, so one ID used for two formats stays
 * separate. Banners hold their own state and must be created before they are configured, shown or
 * hidden.
 */
#include "platform/admediation/FakeAdMediationService.h"

#include <stdexcept>

namespace platform {

void FakeAdMediationService::Record(const std::string& operation, const std::string& adUnitId) {
    // An empty unit ID stands for an SDK-wide call and is logged without a trailing space, as
    // plain "Initialize".
    _calls.push_back(adUnitId.empty() ? operation : operation + " " + adUnitId);
}

void FakeAdMediationService::SetSdkKey(const std::string& sdkKey) {
    _sdkKey = sdkKey;
    Record("SetSdkKey", "");
}

void FakeAdMediationService::Initialize() {
    // Only the request is noted; IsInitialized stays false until the test calls
    // CompleteInitialization, which lets a test observe the time in between.
    ++_initializeCount;
    Record("Initialize", "");
}

void FakeAdMediationService::ShowMediationDebugger() {
    ++_debuggerCount;
    Record("ShowMediationDebugger", "");
}

// Looks up without inserting, so using a banner before CreateBanner fails the test with a
// logic_error instead of quietly making one.
FakeAdMediationService::BannerState& FakeAdMediationService::Banner(const std::string& adUnitId) {
    auto found = _banners.find(adUnitId);
    if (found == _banners.end()) throw std::logic_error("no banner was created for " + adUnitId);
    return found->second;
}

void FakeAdMediationService::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    Record("CreateBanner", adUnitId);
    // Creating the same unit again replaces its state: parameters and colour are dropped, and it
    // is hidden with auto-refresh off. The values follow the field order of BannerState.
    _banners[adUnitId] = BannerState{position, {}, {}, false, false};
    // Creation counts as the first load, so CreateBanner followed by one LoadBanner gives a
    // loadCount of 2.
    ++_loads[{Format::Banner, adUnitId}];
}

void FakeAdMediationService::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                     const std::string& value) {
    // Logged before the lookup, so a call rejected for a missing banner still appears in calls().
    // The other banner setters keep the same order.
    Record("SetBannerExtraParameter", adUnitId);
    Banner(adUnitId).extraParameters[key] = value;
}

void FakeAdMediationService::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    Record("SetBannerBackgroundColor", adUnitId);
    Banner(adUnitId).backgroundColor = color;
}

void FakeAdMediationService::ShowBanner(const std::string& adUnitId) {
    Record("ShowBanner", adUnitId);
    Banner(adUnitId).shown = true;
    // Comes after the lookup, so showing a banner that was never created throws without adding to
    // showCount.
    ++_shows[{Format::Banner, adUnitId}];
}

void FakeAdMediationService::HideBanner(const std::string& adUnitId) {
    Record("HideBanner", adUnitId);
    Banner(adUnitId).shown = false;
}

void FakeAdMediationService::LoadBanner(const std::string& adUnitId) {
    Record("LoadBanner", adUnitId);
    // Needs no created banner, unlike the show and refresh calls, and leaves the banner's state
    // alone.
    ++_loads[{Format::Banner, adUnitId}];
}

void FakeAdMediationService::StartBannerAutoRefresh(const std::string& adUnitId) {
    Record("StartBannerAutoRefresh", adUnitId);
    Banner(adUnitId).autoRefresh = true;
}

void FakeAdMediationService::StopBannerAutoRefresh(const std::string& adUnitId) {
    Record("StopBannerAutoRefresh", adUnitId);
    Banner(adUnitId).autoRefresh = false;
}

void FakeAdMediationService::LoadInterstitial(const std::string& adUnitId) {
    Record("LoadInterstitial", adUnitId);
    // Asking for a load does not make the ad ready; that takes Loaded or SetReady from the test.
    // Rewarded and app-open loads work the same way.
    ++_loads[{Format::Interstitial, adUnitId}];
}

bool FakeAdMediationService::IsInterstitialReady(const std::string& adUnitId) const {
    return _ready.contains({Format::Interstitial, adUnitId});
}

void FakeAdMediationService::ShowInterstitial(const std::string& adUnitId) {
    Show(Format::Interstitial, "ShowInterstitial", adUnitId);
}

void FakeAdMediationService::LoadRewardedAd(const std::string& adUnitId) {
    Record("LoadRewardedAd", adUnitId);
    ++_loads[{Format::Rewarded, adUnitId}];
}

bool FakeAdMediationService::IsRewardedAdReady(const std::string& adUnitId) const {
    return _ready.contains({Format::Rewarded, adUnitId});
}

void FakeAdMediationService::ShowRewardedAd(const std::string& adUnitId) {
    Show(Format::Rewarded, "ShowRewardedAd", adUnitId);
}

void FakeAdMediationService::LoadAppOpenAd(const std::string& adUnitId) {
    Record("LoadAppOpenAd", adUnitId);
    ++_loads[{Format::AppOpen, adUnitId}];
}

bool FakeAdMediationService::IsAppOpenAdReady(const std::string& adUnitId) const {
    return _ready.contains({Format::AppOpen, adUnitId});
}

void FakeAdMediationService::ShowAppOpenAd(const std::string& adUnitId) {
    Show(Format::AppOpen, "ShowAppOpenAd", adUnitId);
}

// Shared by the three full-screen formats. It does not check readiness, so showing an ad that is
// not ready is still logged and counted, and displayed or hidden events are left to the test.
void FakeAdMediationService::Show(Format format, const char* operation, const std::string& adUnitId) {
    Record(operation, adUnitId);
    ++_shows[{format, adUnitId}];
    // Readiness is a set entry, not a stock: two Loaded calls followed by one show leave the unit
    // not ready.
    _ready.erase({format, adUnitId});
}

void FakeAdMediationService::CompleteInitialization() {
    // Set before the event, so a handler that asks IsInitialized already gets true.
    _initialized = true;
    initialized.Invoke(AdSdkConfiguration{"US"});
}

void FakeAdMediationService::SetReady(Format format, const std::string& adUnitId, bool ready) {
    if (ready) {
        _ready.insert({format, adUnitId});
    } else {
        _ready.erase({format, adUnitId});
    }
}

FullScreenAdEvents& FakeAdMediationService::FullScreen(Format format) {
    switch (format) {
        case Format::Interstitial:
            return interstitial;
        case Format::Rewarded:
            // RewardedAdEvents derives from FullScreenAdEvents, so this returns the shared part of
            // the same object; rewardReceived is reached through the rewarded member instead.
            return rewarded;
        case Format::AppOpen:
            return appOpen;
        case Format::Banner:
            break;
    }
    throw std::logic_error("the banner is not a full-screen format");
}

void FakeAdMediationService::Loaded(Format format, const std::string& adUnitId, const AdInfo& info) {
    // Marked ready before the event, so a handler may check readiness or show the ad at once. If
    // it shows the ad, the unit is no longer ready when Loaded returns.
    SetReady(format, adUnitId, true);
    if (format == Format::Banner) {
        banner.loaded.Invoke(adUnitId, info);
    } else {
        FullScreen(format).loaded.Invoke(adUnitId, info);
    }
}

void FakeAdMediationService::LoadFailed(Format format, const std::string& adUnitId, AdErrorCode code) {
    // NoFill, for example, gives the message "fake failure: NoFill". Readiness is left as it was,
    // so an earlier ready ad stays ready.
    const AdErrorInfo error{code, std::string("fake failure: ") + to_string(code)};
    if (format == Format::Banner) {
        banner.loadFailed.Invoke(adUnitId, error);
    } else {
        FullScreen(format).loadFailed.Invoke(adUnitId, error);
    }
}

int FakeAdMediationService::loadCount(Format format, const std::string& adUnitId) const {
    // Uses find because operator[] would insert an entry and cannot be called on a const map; a
    // unit never loaded reports 0.
    auto found = _loads.find({format, adUnitId});
    return found == _loads.end() ? 0 : found->second;
}

int FakeAdMediationService::showCount(Format format, const std::string& adUnitId) const {
    auto found = _shows.find({format, adUnitId});
    return found == _shows.end() ? 0 : found->second;
}

}  // namespace platform
