/*
 * Runs the game's ads: banner, interstitial, rewarded and app-open ads through a mediation SDK,
 * and native ads through a second SDK. Init looks up both services and starts them; once the
 * mediation SDK reports ready, OnSdkInitialized subscribes the handlers and asks for the first
 * ads. From there events drive the work: a load failure schedules a retry with a growing delay,
 * and a closed full-screen ad triggers the next load. isShowingAD is shared by the full-screen
 * formats and keeps a resume ad from being shown over another ad. A native slot's unit id, loader,
 * ad, view and reload flag share one index in parallel vectors.
 */
#include "kit/ads/AdMHighFather_AppLovin.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/DecimalText.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonResources.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/Debug.h"
#include "kit/ads/AdNativeObject.h"
#include "kit/net/EngineMainThread.h"
#include "kit/remote/FireBaseManager.h"
#include "platform/Services.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionService.h"

namespace ZELK {

using namespace std::chrono_literals;
using game::Debug;
using platform::NativeAdPart;

namespace {

// Every wait for an SDK or an ad gives up after this many nominal milliseconds.
constexpr double kWaitLimitMs = 240000;

// Missing, empty or only white space.
bool IsBlank(const std::string& text) {
    // all_of is true for an empty range, which is how a missing text counts as blank. The unsigned
    // char parameter matters because isspace is undefined for the negative values that non-ASCII
    // bytes give where char is signed.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Seconds before retrying after `attempt` failures: 2, 4, 8, 16, 32, then 64.
float RetryDelay(int attempt) {
    // The cap sits on the exponent: attempt 3 gives 2^3 = 8, and attempt 9 gives the same 64 as
    // attempt 6. The retry handlers count a failure before they ask for its delay, so the first
    // wait is 2 seconds, not 1.
    return static_cast<float>(std::pow(2.0, std::min(6, attempt)));
}

// The message of the error being handled; called inside a catch block. What a caller throws
// need not be a std::exception.
std::string CurrentErrorMessage() {
    try {
        // Rethrows the exception in flight so that the catch clauses below can sort it by type.
        // With no exception in flight a bare throw ends the program, hence the rule that this runs
        // inside a catch block.
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an error that is not a std::exception";
    }
}

// Calls a caller's callback; whatever it throws is logged as `message` + its text + `closing`
// and the handler goes on.
template <class Call>
void Guarded(const std::string& message, const char* closing, Call&& call) {
    // Handlers clear their stored callback and reset isShowingAD after calling out. An exception
    // passing through would skip those steps, and an isShowingAD left true makes ShowAdOpen turn
    // requests away.
    try {
        call();
    } catch (...) {
        Debug::LogError(message + CurrentErrorMessage() + closing);
    }
}

// Replaces {0}, {1}... in `pattern` with the arguments.
std::string Format(std::string pattern, std::initializer_list<std::string> arguments) {
    int index = 0;
    for (const std::string& argument : arguments) {
        const std::string placeholder = "{" + std::to_string(index++) + "}";
        // The search resumes after the inserted text, so an argument that itself contains the
        // placeholder cannot make the loop run forever. With the argument "ab", "ID _{0}_" becomes
        // "ID _ab_".
        for (auto at = pattern.find(placeholder); at != std::string::npos;
             at = pattern.find(placeholder, at + argument.size())) {
            pattern.replace(at, placeholder.size(), argument);
        }
    }
    return pattern;
}

}  // namespace

// Turns a member handler into a callable for an SDK event. It captures a Ref instead of a bare
// this, because the services can outlive this component; an event that arrives after its
// destruction finds null and is dropped.
template <class... Args>
auto AdMHighFather_AppLovin::Bind(void (AdMHighFather_AppLovin::*handler)(const Args&...)) {
    return [self = engine::Ref<AdMHighFather_AppLovin>(this), handler](const Args&... args) {
        if (auto* me = self.get()) (me->*handler)(args...);
    };
}

// Polls `pending` once per `step` until it turns false or the limit is used up. Both endings
// return normally, so a caller that depends on the condition has to test it again. A condition
// already false costs no delay, and a null `warning` keeps the wait silent.
engine::Task<void> AdMHighFather_AppLovin::WaitWhile(std::function<bool()> pending,
                                                     std::chrono::milliseconds step, const char* warning) {
    // Taken before the first suspension, while the object is certainly alive, so that its
    // destruction can be noticed after each delay.
    const engine::Ref<AdMHighFather_AppLovin> self(this);
    double counter = 0;
    while (pending() && counter < kWaitLimitMs) {
        if (warning) Debug::LogWarning(warning);
        co_await engine::Delay(step);
        // Has to come before the next pending() call, since the conditions read members through
        // this. The exception also travels into the awaiting method and keeps the rest of it from
        // touching a destroyed object.
        if (!self) throw engine::MissingReferenceError("the ad mediation was destroyed during a wait");
        // Adds the nominal step and not measured time: 500 ms steps reach the limit after 480
        // delays, 50 ms steps after 4800. Slow frames therefore stretch the real wait.
        counter += static_cast<double>(step.count());
    }
}

// Gives the service as a reference and throws before Init has found it, so a call made too early
// ends in a clear error and not in a null dereference. The "is loaded" queries test _mediation
// directly, because they must answer false then.
platform::AdMediationService& AdMHighFather_AppLovin::Mediation() const {
    if (!_mediation) throw std::logic_error("the ad-mediation SDK has not been started");
    return *_mediation;
}

platform::NativeAdService& AdMHighFather_AppLovin::NativeSdk() const {
    if (!_nativeSdk) throw std::logic_error("the native-ad SDK has not been started");
    return *_nativeSdk;
}

// Looked up anew on each call, so no pointer is kept that could go stale when the library object
// is destroyed.
FireBaseManager& AdMHighFather_AppLovin::Firebase() {
    FireBaseManager* firebase = FireBaseManager::Instant();
    if (!firebase) throw engine::MissingReferenceError("there is no analytics library in the scenes");
    return *firebase;
}

// ---------------------------------------------------------------- start-up

void AdMHighFather_AppLovin::Init(std::function<void()> onInitDone) {
    Debug::Log("[Brasq3rdLib]==========><color=#00FF00>Ad start Init!</color><==========");
    ZELK_Data = engine::Resources::LoadData<::ZELK::ZELK_Data>(::ZELK::ZELK_Data::ResourceName);
    // Without the data file start-up ends here: neither SDK is looked up or started, and
    // onInitDone is not called.
    if (!ZELK_Data) {
        Debug::LogError("[Brasq3rdLib]===>Can not find ZELK data file!<====");
        return;
    }
    // The flags have to be set before InitMAX, because OnSdkInitialized reads them to decide which
    // formats get handlers and a first load.
    if (ZELK_Data->CHEAT_BUILD) {
        setOffAdPosition(true, {AD_TYPE::banner, AD_TYPE::inter, AD_TYPE::reward, AD_TYPE::open,
                                AD_TYPE::resume, AD_TYPE::native});
    }
    _mediation = platform::Services::Find<platform::AdMediationService>();
    _nativeSdk = platform::Services::Find<platform::NativeAdService>();
    // If a service was not found, the accessor used inside these two methods throws, and neither
    // the later steps nor onInitDone are reached.
    InitMAX();
    InitAdMob();
    NativeSdk().appStateChanged.Subscribe(Bind(&AdMHighFather_AppLovin::OnAppStateChanged));
    // Signals that both SDKs were asked to start, not that they are ready; readiness arrives later
    // through _isSDKMaxInitDone and _isSDKAdMobInitDone.
    if (onInitDone) onInitDone();
}

void AdMHighFather_AppLovin::InitMAX() {
    // One retry counter per app-open unit, at the same index as its id. The app-open handlers
    // index this vector with the result of OpenAdIndex, so the sizes have to match before the
    // first event.
    AdOpenRetryAttemp.assign(_OpenAdUnitIDs.size(), 0);
    // Subscribed before Initialize so that the ready report cannot be missed, even if it comes
    // from inside that call.
    Mediation().initialized.Subscribe(Bind(&AdMHighFather_AppLovin::OnSdkInitialized));
    Mediation().SetSdkKey(_MaxSdkKey);
    Mediation().Initialize();
}

void AdMHighFather_AppLovin::OnSdkInitialized(const platform::AdSdkConfiguration&) {
    Debug::Log("[Brasq3rdLib]==> MAX SDK Initialized <==");
    // Set before InitAdOpen, which may call LoadAdResume; with the flag still false that method
    // would only note the request again and load nothing.
    _isSDKMaxInitDone = true;
    InitAdOpen();
    if (!_offAdPosition[static_cast<int>(AD_TYPE::inter)]) InitializeInterstitialAds();
    // With _initBannerManually set, the banner waits until other code calls
    // InitializeBannerAdsAsync.
    if (!_offAdPosition[static_cast<int>(AD_TYPE::banner)] && !_initBannerManually)
        InitializeBannerAdsAsync();
    if (!_offAdPosition[static_cast<int>(AD_TYPE::reward)]) InitializeRewardedAds();
}

// Sizes the per-slot vectors to the list of native unit ids and makes sure each slot has a view,
// then starts the native SDK. The later native methods rely on these sizes for their bounds
// checks.
void AdMHighFather_AppLovin::InitAdMob() {
    const std::size_t slots = _NativeAdID.size();
    _nativeAd.assign(slots, nullptr);
    _isnativeKeepReload.assign(slots, false);
    _nativeADLoader.clear();
    for (std::size_t i = 0; i < slots; ++i) {
        _nativeADLoader.push_back(nullptr);
        // Reloading after a failure is on by default. Init writes this for every slot, so
        // SetAdNativeKeepReload has a lasting effect only when it is called afterwards.
        _isnativeKeepReload[i] = true;
        // A view already assigned to the slot is kept. Only empty or absent entries get a copy of
        // the template, which is therefore required only when such an entry exists.
        if (i < _adNativePanel.size() && _adNativePanel[i]) continue;
        if (!adNativeObject)
            throw engine::MissingReferenceError(
                "there is no native-view template to make the view of a slot");
        AdNativeObject* view = engine::Instantiate(adNativeObject.get(), transform());
        if (i < _adNativePanel.size()) {
            _adNativePanel[i] = view;
        } else {
            _adNativePanel.push_back(view);
        }
    }
    NativeSdk().Initialize(
        [self = engine::Ref<AdMHighFather_AppLovin>(this)](const platform::NativeAdSdkStatus&) {
            if (self) self->_isSDKAdMobInitDone = true;
        });
}

// Waits for the mediation SDK first. If the limit passes with Init never having run, Mediation()
// throws.
engine::Task<void> AdMHighFather_AppLovin::ShowAdDebugger() {
    co_await WaitWhile([this] { return !_isSDKMaxInitDone; }, 500ms,
                       "[Brasq3rdLib]==>Waiting Max SDK init done!<==");
    Mediation().ShowMediationDebugger();
}

bool AdMHighFather_AppLovin::CheckInternetConnection() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// ---------------------------------------------------------------- switched-off types and clicks

AdMHighFather_AppLovin& AdMHighFather_AppLovin::setOffAdPosition(bool isOff,
                                                                 const std::vector<AD_TYPE>& types) {
    // Only the flag changes: switching a type off hides nothing that is on screen, and switching
    // it on starts no load. Show calls read the flag each time, while OnSdkInitialized reads it
    // once to set up banner, interstitial and rewarded ads.
    for (AD_TYPE type : types)
        _offAdPosition[static_cast<int>(type)] = isOff;
    return *this;
}

// Holds one callback per type: a second call replaces the first, and an empty function removes it.
AdMHighFather_AppLovin& AdMHighFather_AppLovin::AssignClickCallBack(std::function<void()> callback,
                                                                    AD_TYPE type) {
    _clickADCallback[static_cast<int>(type)] = std::move(callback);
    return *this;
}

// ---------------------------------------------------------------- banner

void AdMHighFather_AppLovin::InitializeBannerAdsAsync() {
    (void)InitializeBannerAds();
}

engine::Task<void> AdMHighFather_AppLovin::InitializeBannerAds() {
    co_await WaitWhile([this] { return !_isSDKMaxInitDone; }, 500ms,
                       "[Brasq3rdLib]==>Waiting Max SDK init done!<==");
    // The set-up is handed to the main-thread queue and not run here. The job holds a Ref because
    // this component may be gone by the time the queue reaches it.
    EngineMainThread* mainThread = EngineMainThread::wkr();
    if (!mainThread) throw engine::MissingReferenceError("there is no main-thread job queue in the scenes");
    mainThread->AddJob([self = engine::Ref<AdMHighFather_AppLovin>(this)] {
        if (self) self->SetUpBanner();
    });
}

void AdMHighFather_AppLovin::SetUpBanner() {
    // NOTE: the start-up glue asks for the banner after every report of the start-up app-open
    // ad; a banner already set up is kept, so its handlers are not subscribed twice.
    if (_isBannerInitDone) return;
    // Leaving here keeps _isBannerInitDone false. A ShowBanner for a blank unit id then waits out
    // the whole limit, and its own blank check keeps it from calling the SDK.
    if (_offAdPosition[static_cast<int>(AD_TYPE::banner)] || IsBlank(_BannerAdUnitID)) return;
    Debug::Log("[Brasq3rdLib]==> Init banner <==");
    Firebase().LogADEvent(AD_TYPE::banner, AD_STATE::load, "");
    // Handlers go in before CreateBanner so that the first load report finds them. Revenue has
    // two: one reports to analytics, the other to attribution.
    auto& banner = Mediation().banner;
    banner.loaded.Subscribe(Bind(&AdMHighFather_AppLovin::OnBannerAdLoadedEvent));
    banner.loadFailed.Subscribe(Bind(&AdMHighFather_AppLovin::OnBannerAdLoadFailedEvent));
    banner.clicked.Subscribe(Bind(&AdMHighFather_AppLovin::OnBannerAdClickedEvent));
    banner.revenuePaid.Subscribe(Bind(&AdMHighFather_AppLovin::OnAdRevenuePaidEvent));
    banner.revenuePaid.Subscribe(Bind(&AdMHighFather_AppLovin::OnBannerAdRevenuePaidEvent));
    Mediation().CreateBanner(_BannerAdUnitID, _bannerPosition);
    Mediation().SetBannerExtraParameter(_BannerAdUnitID, "adaptive_banner", "false");
    Mediation().SetBannerBackgroundColor(_BannerAdUnitID, engine::Color{1, 1, 1, 0});
    // _isBannerInitDone is still false here, so ShowBannerAsync goes into its wait and shows the
    // banner on a later step, once this method has finished.
    if (_isBannerAutoShow) ShowBanner();
    _isBannerInitDone = true;
}

void AdMHighFather_AppLovin::OnBannerAdLoadedEvent(const std::string& adUnitId,
                                                   const platform::AdInfo& adInfo) {
    // Shows a freshly loaded banner only while the game wants one: ShowBannerAsync sets the flag
    // and DestroyBanner clears it, so a load that ends after hiding does not bring the banner
    // back.
    if (_isBannerCurrentlyAllow) ShowBanner();
    Debug::Log("[Brasq3rdLib]==> Banner ad loaded " + adUnitId + " <==");
    // Turns back on the automatic refresh that ManuallyLoadBanner stops for a retry.
    Mediation().StartBannerAutoRefresh(_BannerAdUnitID);
    Firebase().LogADEvent(AD_TYPE::banner, AD_STATE::load_done, adInfo.networkName);
}

void AdMHighFather_AppLovin::OnBannerAdLoadFailedEvent(const std::string&,
                                                       const platform::AdErrorInfo& errorInfo) {
    Debug::LogError(std::string("[Brasq3rdLib]==>Banner ad failed to load with error code: ") +
                    platform::to_string(errorInfo.code) + " <==");
    Firebase().LogADEvent(AD_TYPE::banner, AD_STATE::load_fail, "");
    ++bannerRetryAttempt;
    Invoke("ManuallyLoadBanner", RetryDelay(bannerRetryAttempt), [this] { ManuallyLoadBanner(); });
}

// The retry after a failed load. Automatic refresh is stopped first so that it does not compete
// with this request; it stays off until OnBannerAdLoadedEvent starts it again.
void AdMHighFather_AppLovin::ManuallyLoadBanner() {
    Mediation().StopBannerAutoRefresh(_BannerAdUnitID);
    Mediation().LoadBanner(_BannerAdUnitID);
}

void AdMHighFather_AppLovin::OnBannerAdClickedEvent(const std::string&, const platform::AdInfo& adInfo) {
    Debug::Log("[Brasq3rdLib]==> Banner ad clicked <==");
    Firebase().LogEventClickAds(AD_TYPE::banner, adInfo.networkName);
    // Works on a copy of the stored function, so a callback that assigns a new click callback does
    // not destroy the function that is running.
    if (auto click = _clickADCallback[static_cast<int>(AD_TYPE::banner)]) {
        Guarded("[Brasq3rdLib]==> invoke banner click callback error: ", " <==", click);
    }
}

void AdMHighFather_AppLovin::ShowBanner() {
    (void)ShowBannerAsync();
}

engine::Task<void> AdMHighFather_AppLovin::ShowBannerAsync() {
    if (_offAdPosition[static_cast<int>(AD_TYPE::banner)]) co_return;
    // SetUpBanner sets the flag after it has created the banner, so waiting keeps the show request
    // from reaching the SDK for a banner that does not exist yet.
    co_await WaitWhile([this] { return !_isBannerInitDone; }, 500ms);
    Debug::Log("[Brasq3rdLib]==> show banner <==");
    // Remembered beyond this call so that OnBannerAdLoadedEvent also shows later loads.
    _isBannerCurrentlyAllow = true;
    if (!IsBlank(_BannerAdUnitID)) Mediation().ShowBanner(_BannerAdUnitID);
}

// Hides the banner but leaves it and its handlers in the SDK, so a later ShowBanner can bring it
// back without a new set-up.
void AdMHighFather_AppLovin::DestroyBanner() {
    Debug::Log("[Brasq3rdLib]==> destroy banner <==");
    _isBannerCurrentlyAllow = false;
    if (!IsBlank(_BannerAdUnitID)) Mediation().HideBanner(_BannerAdUnitID);
}

// ---------------------------------------------------------------- interstitial

void AdMHighFather_AppLovin::InitializeInterstitialAds() {
    // The handlers are in place before the first load. From then on the cycle feeds itself: a
    // failed load retries after a delay, and a failed display or a dismissed ad loads the next
    // one.
    auto& events = Mediation().interstitial;
    events.loaded.Subscribe(Bind(&AdMHighFather_AppLovin::OnInterstitialLoadedEvent));
    events.loadFailed.Subscribe(Bind(&AdMHighFather_AppLovin::OnInterstitialLoadFailedEvent));
    events.displayFailed.Subscribe(Bind(&AdMHighFather_AppLovin::OnInterstitialDisplayFailedEvent));
    events.displayed.Subscribe(Bind(&AdMHighFather_AppLovin::OnInterstitialDisplayedEvent));
    events.clicked.Subscribe(Bind(&AdMHighFather_AppLovin::OnInterstitialClickedEvent));
    events.hidden.Subscribe(Bind(&AdMHighFather_AppLovin::OnInterstitialHiddenEvent));
    events.revenuePaid.Subscribe(Bind(&AdMHighFather_AppLovin::OnAdRevenuePaidEvent));
    events.revenuePaid.Subscribe(Bind(&AdMHighFather_AppLovin::OnInterstitialRevenuePaidEvent));
    LoadInterstitial();
}

void AdMHighFather_AppLovin::LoadInterstitial() {
    Debug::Log("[Brasq3rdLib]==>Start load Interstitial " + _InterstitialAdUnitID + " <==");
    Firebase().LogADEvent(AD_TYPE::inter, AD_STATE::load, "");
    Mediation().LoadInterstitial(_InterstitialAdUnitID);
}

void AdMHighFather_AppLovin::OnInterstitialLoadedEvent(const std::string&, const platform::AdInfo& adInfo) {
    Debug::Log("[Brasq3rdLib]==> Interstitial loaded <==");
    Firebase().LogADEvent(AD_TYPE::inter, AD_STATE::load_done, adInfo.networkName);
    // A success ends the run of failures, so the next failure starts again at a 2 second delay.
    interstitialRetryAttempt = 0;
}

void AdMHighFather_AppLovin::OnInterstitialLoadFailedEvent(const std::string&,
                                                           const platform::AdErrorInfo& errorInfo) {
    ++interstitialRetryAttempt;
    const float delay = RetryDelay(interstitialRetryAttempt);
    Debug::LogError(std::string("[Brasq3rdLib]==> Interstitial failed to load with error code: ") +
                    platform::to_string(errorInfo.code) + " <==");
    Firebase().LogADEvent(AD_TYPE::inter, AD_STATE::load_fail, "");
    Invoke("LoadInterstitial", delay, [this] { LoadInterstitial(); });
}

void AdMHighFather_AppLovin::OnInterstitialDisplayedEvent(const std::string&,
                                                          const platform::AdInfo& adInfo) {
    Debug::Log("[Brasq3rdLib]==> Interstitial show! <==");
    // The callback stays stored after Open, because Click and Closed, or None, are still to come
    // for the same ad.
    if (auto callback = _callbackInter) callback(InterVideoState::Open);
    Firebase().LogADEvent(AD_TYPE::inter, AD_STATE::show, adInfo.networkName);
}

void AdMHighFather_AppLovin::OnInterstitialDisplayFailedEvent(const std::string&,
                                                              const platform::AdErrorInfo& errorInfo,
                                                              const platform::AdInfo& adInfo) {
    Debug::LogError(std::string("[Brasq3rdLib]==> Interstitial failed to display with error code: ") +
                    platform::to_string(errorInfo.code) + " <==");
    Firebase().LogADEvent(AD_TYPE::inter, AD_STATE::show_fail, adInfo.networkName);
    // The ad could not be shown, so a replacement is requested at once, without the delay that a
    // failed load gets.
    LoadInterstitial();
    if (auto callback = _callbackInter) {
        Guarded("[Brasq3rdLib]==> Faild invoke callback inter, error: ", " <==", [&] {
            callback(InterVideoState::None);
        });
    }
    _callbackInter = nullptr;
    // Has to be cleared on each way an ad can end; while it is true, ShowAdOpen refuses to show a
    // resume or app-open ad.
    isShowingAD = false;
}

void AdMHighFather_AppLovin::OnInterstitialClickedEvent(const std::string&, const platform::AdInfo& adInfo) {
    Debug::Log("[Brasq3rdLib]==> Inter ad clicked <==");
    Firebase().LogEventClickAds(AD_TYPE::inter, adInfo.networkName);
    // One guard covers both calls: if the show callback throws, the click callback is skipped. The
    // rewarded handler calls the two in the opposite order.
    Guarded("[Brasq3rdLib]==> Faild invoke click inter callback, error: ", " <==", [this] {
        if (auto callback = _callbackInter) callback(InterVideoState::Click);
        if (auto click = _clickADCallback[static_cast<int>(AD_TYPE::inter)]) click();
    });
}

void AdMHighFather_AppLovin::OnInterstitialHiddenEvent(const std::string&, const platform::AdInfo&) {
    Debug::Log("[Brasq3rdLib]==> Interstitial dismissed <==");
    if (auto callback = _callbackInter) {
        Guarded("[Brasq3rdLib]==> Faild invoke callback inter, error: ", " <==", [&] {
            // Closed is the last state of a show, so the stored callback is dropped afterwards and
            // cannot receive events of the next ad.
            callback(InterVideoState::Closed);
        });
    }
    _callbackInter = nullptr;
    LoadInterstitial();
    isShowingAD = false;
}

// Ends in one of three ways: a switched-off type answers None at once, a ready ad is shown and
// reports through the stored callback, and an ad that is not ready answers None and may open the
// "no ad" pop-up. Callers can continue on None as they do on Closed.
void AdMHighFather_AppLovin::ShowInterstitial(InterCallback callback, bool showNoAds) {
    if (_offAdPosition[static_cast<int>(AD_TYPE::inter)]) {
        if (callback) callback(InterVideoState::None);
        return;
    }
    if (InterstitialIsLoaded()) {
        // The callback and the flag are set before the SDK call, so an event raised from inside it
        // already finds them.
        _callbackInter = std::move(callback);
        isShowingAD = true;
        Mediation().ShowInterstitial(_InterstitialAdUnitID);
        return;
    }
    if (callback) {
        Guarded("[Brasq3rdLib]==> Faild invoke callback inter, error: ", " <==", [&] {
            callback(InterVideoState::None);
        });
    }
    if (_popUpNoAd && showNoAds) _popUpNoAd->SetActive(true);
}

bool AdMHighFather_AppLovin::InterstitialIsLoaded() {
    // Tests the pointer instead of calling Mediation(), which throws, so asking before Init simply
    // gives false.
    return _mediation && _mediation->IsInitialized() &&
           _mediation->IsInterstitialReady(_InterstitialAdUnitID);
}

// ---------------------------------------------------------------- rewarded

void AdMHighFather_AppLovin::InitializeRewardedAds() {
    // Follows the interstitial pattern with one more event, rewardReceived, which tells the caller
    // that the reward was earned, separately from the ad being closed.
    auto& events = Mediation().rewarded;
    events.loaded.Subscribe(Bind(&AdMHighFather_AppLovin::OnRewardedAdLoadedEvent));
    events.loadFailed.Subscribe(Bind(&AdMHighFather_AppLovin::OnRewardedAdLoadFailedEvent));
    events.displayFailed.Subscribe(Bind(&AdMHighFather_AppLovin::OnRewardedAdDisplayFailedEvent));
    events.displayed.Subscribe(Bind(&AdMHighFather_AppLovin::OnRewardedAdDisplayedEvent));
    events.clicked.Subscribe(Bind(&AdMHighFather_AppLovin::OnRewardedAdClickedEvent));
    events.hidden.Subscribe(Bind(&AdMHighFather_AppLovin::OnRewardedAdHiddenEvent));
    events.rewardReceived.Subscribe(Bind(&AdMHighFather_AppLovin::OnRewardedAdReceivedRewardEvent));
    events.revenuePaid.Subscribe(Bind(&AdMHighFather_AppLovin::OnAdRevenuePaidEvent));
    events.revenuePaid.Subscribe(Bind(&AdMHighFather_AppLovin::OnRewardedAdRevenuePaidEvent));
    LoadRewardedAd();
}

void AdMHighFather_AppLovin::LoadRewardedAd() {
    Debug::Log("[Brasq3rdLib]==> Load reward Ad " + _RewardedAdUnitID + " ! <==");
    Firebase().LogADEvent(AD_TYPE::reward, AD_STATE::load, "");
    Mediation().LoadRewardedAd(_RewardedAdUnitID);
}

void AdMHighFather_AppLovin::OnRewardedAdLoadedEvent(const std::string&, const platform::AdInfo& adInfo) {
    Firebase().LogADEvent(AD_TYPE::reward, AD_STATE::load_done, adInfo.networkName);
    rewardedRetryAttempt = 0;
}

void AdMHighFather_AppLovin::OnRewardedAdLoadFailedEvent(const std::string&,
                                                         const platform::AdErrorInfo& errorInfo) {
    ++rewardedRetryAttempt;
    const float delay = RetryDelay(rewardedRetryAttempt);
    Debug::LogError(std::string("[Brasq3rdLib]==> Rewarded ad failed to load with error code: ") +
                    platform::to_string(errorInfo.code) + " <==");
    Firebase().LogADEvent(AD_TYPE::reward, AD_STATE::load_fail, "");
    Invoke("LoadRewardedAd", delay, [this] { LoadRewardedAd(); });
}

void AdMHighFather_AppLovin::OnRewardedAdDisplayedEvent(const std::string&, const platform::AdInfo& adInfo) {
    Debug::Log("[Brasq3rdLib]==> Reward display success! <==");
    Firebase().LogADEvent(AD_TYPE::reward, AD_STATE::show, adInfo.networkName);
    if (auto callback = _callbackReward) {
        Guarded("[Brasq3rdLib]==> Faild invoke callback display reward, error: ", " <==", [&] {
            callback(RewardVideoState::Open);
        });
    }
}

void AdMHighFather_AppLovin::OnRewardedAdDisplayFailedEvent(const std::string&,
                                                            const platform::AdErrorInfo& errorInfo,
                                                            const platform::AdInfo& adInfo) {
    Debug::LogError(std::string("[Brasq3rdLib]==> Rewarded ad failed to display with error code: ") +
                    platform::to_string(errorInfo.code) + " <==");
    Firebase().LogADEvent(AD_TYPE::reward, AD_STATE::show_fail, adInfo.networkName);
    // Requests the replacement before telling the caller, so a callback that fails cannot hold up
    // the next load.
    LoadRewardedAd();
    if (auto callback = _callbackReward) {
        Guarded("[Brasq3rdLib]==> Faild invoke callback reward, error: ", " <==", [&] {
            callback(RewardVideoState::None);
        });
    }
    _callbackReward = nullptr;
    isShowingAD = false;
}

void AdMHighFather_AppLovin::OnRewardedAdClickedEvent(const std::string&, const platform::AdInfo& adInfo) {
    Debug::Log("[Brasq3rdLib]==> Reward clicked! <==");
    Firebase().LogEventClickAds(AD_TYPE::reward, adInfo.networkName);
    Guarded("[Brasq3rdLib]==> Faild invoke reward click callback, error: ", " <==", [this] {
        if (auto click = _clickADCallback[static_cast<int>(AD_TYPE::reward)]) click();
        if (auto callback = _callbackReward) callback(RewardVideoState::Click);
    });
}

void AdMHighFather_AppLovin::OnRewardedAdReceivedRewardEvent(const std::string&, const platform::AdReward&,
                                                             const platform::AdInfo&) {
    // The callback is not cleared after Watched, because the hidden event still has Closed to
    // deliver. Closed alone does not mean that a reward was earned.
    if (auto callback = _callbackReward) {
        Guarded("[Brasq3rdLib]==> Faild invoke callback reward, error: ", " <==", [&] {
            callback(RewardVideoState::Watched);
        });
    }
    Debug::Log("[Brasq3rdLib]==> Reward recived!! <==");
}

void AdMHighFather_AppLovin::OnRewardedAdHiddenEvent(const std::string&, const platform::AdInfo&) {
    LoadRewardedAd();
    // Cleared before the callback runs, so a caller that asks for an app-open ad on Closed is not
    // turned away by the ad that just ended.
    isShowingAD = false;
    if (auto callback = _callbackReward) {
        Guarded("[Brasq3rdLib]==> Faild invoke callback reward, error: ", " <==", [&] {
            callback(RewardVideoState::Closed);
        });
    }
    _callbackReward = nullptr;
    Debug::Log("[Brasq3rdLib]==> Reward closed! <==");
}

void AdMHighFather_AppLovin::ShowRewardVideo(RewardCallback callback, bool showNoAds) {
    if (_offAdPosition[static_cast<int>(AD_TYPE::reward)]) {
        // A switched-off rewarded type counts as watched, so the player still gets the reward
        // without an ad. This differs from the interstitial, which answers None.
        if (callback) callback(RewardVideoState::Watched);
        return;
    }
    if (VideoRewardIsLoaded()) {
        _callbackReward = std::move(callback);
        isShowingAD = true;
        Mediation().ShowRewardedAd(_RewardedAdUnitID);
        return;
    }
    // No ad was ready, so no reward is due: the caller gets None, and the pop-up opens only if the
    // caller asked for it and one is assigned.
    if (callback) {
        Guarded("[Brasq3rdLib]==> Faild invoke callback reward, error: ", " <==", [&] {
            callback(RewardVideoState::None);
        });
    }
    if (_popUpNoAd && showNoAds) _popUpNoAd->SetActive(true);
}

bool AdMHighFather_AppLovin::VideoRewardIsLoaded() {
    return _mediation && _mediation->IsInitialized() && _mediation->IsRewardedAdReady(_RewardedAdUnitID);
}

// ---------------------------------------------------------------- app-open and resume

void AdMHighFather_AppLovin::InitAdOpen() {
    Debug::Log("[Brasq3rdLib]==> Ad open/resume init! <==");
    auto& events = Mediation().appOpen;
    events.loaded.Subscribe(Bind(&AdMHighFather_AppLovin::OnAppOpenLoadedEvent));
    events.loadFailed.Subscribe(Bind(&AdMHighFather_AppLovin::OnAppOpenLoadFailedEvent));
    events.displayFailed.Subscribe(Bind(&AdMHighFather_AppLovin::OnAppOpenDisplayFailedEvent));
    events.displayed.Subscribe(Bind(&AdMHighFather_AppLovin::OnAppOpenDisplayedEvent));
    events.clicked.Subscribe(Bind(&AdMHighFather_AppLovin::OnAppOpenClickedEvent));
    events.hidden.Subscribe(Bind(&AdMHighFather_AppLovin::OnAppOpenDismissedEvent));
    events.revenuePaid.Subscribe(Bind(&AdMHighFather_AppLovin::OnAdRevenuePaidEvent));
    events.revenuePaid.Subscribe(Bind(&AdMHighFather_AppLovin::OnAppOpenRevenuePaidEvent));
    // Index 0 is loaded at start-up, and the last index serves as the resume ad. With three ids,
    // unit 0 loads here and unit 2 waits for LoadAdResume.
    if (!_OpenAdUnitIDs.empty()) LoadAdOpen(0);
    // Carries out a LoadAdResume call that came before the SDK was ready. exchange reads and
    // clears the note in one step, so it is carried out once.
    if (std::exchange(_loadResumeOnStart, false)) LoadAdResume();
}

void AdMHighFather_AppLovin::LoadAdResume() {
    // With a single id the resume unit is also unit 0, which InitAdOpen loads already.
    if (_OpenAdUnitIDs.size() < 2) return;
    if (!_isSDKMaxInitDone) {
        _loadResumeOnStart = true;
        return;
    }
    LoadAdOpen(static_cast<int>(_OpenAdUnitIDs.size()) - 1);
}

// Takes an index into _OpenAdUnitIDs; a negative or too large one throws std::out_of_range from
// at().
void AdMHighFather_AppLovin::LoadAdOpen(int ID) {
    const std::string& unitId = _OpenAdUnitIDs.at(static_cast<std::size_t>(ID));
    Debug::Log("[Brasq3rdLib]==> Start load ad open/resume! ID:" + unitId + " <==");
    Firebase().LogADResumeEvent(AD_STATE::load, "");
    // An ad that is already waiting is kept and not requested again.
    if (!Mediation().IsAppOpenAdReady(unitId)) Mediation().LoadAppOpenAd(unitId);
}

// Carries the unit index through the delay, so failures of different units can wait side by side,
// each with its own counter.
engine::Coroutine AdMHighFather_AppLovin::waitLoadAdOpen(float seconds, int ID) {
    co_await engine::WaitForSeconds{seconds};
    LoadAdOpen(ID);
}

// Maps an SDK event back to our index, or gives -1 for an id that is not in the list. Callers have
// to rule out -1 before they index AdOpenRetryAttemp.
int AdMHighFather_AppLovin::OpenAdIndex(const std::string& adUnitId) const {
    auto found = std::find(_OpenAdUnitIDs.begin(), _OpenAdUnitIDs.end(), adUnitId);
    return found == _OpenAdUnitIDs.end() ? -1 : static_cast<int>(found - _OpenAdUnitIDs.begin());
}

void AdMHighFather_AppLovin::OnAppOpenLoadedEvent(const std::string& adUnitId,
                                                  const platform::AdInfo& adInfo) {
    Debug::Log("[Brasq3rdLib]==>Load ad open/resume success! <==");
    Firebase().LogADResumeEvent(AD_STATE::load_done, adInfo.networkName);
    const int unit = OpenAdIndex(adUnitId);
    if (unit >= 0) AdOpenRetryAttemp[unit] = 0;
}

void AdMHighFather_AppLovin::OnAppOpenLoadFailedEvent(const std::string& adUnitId,
                                                      const platform::AdErrorInfo& errorInfo) {
    Debug::LogError(std::string("[Brasq3rdLib]==> Load ad open/resume failed, code: ") +
                    platform::to_string(errorInfo.code) + " <==");
    Firebase().LogADResumeEvent(AD_STATE::load_fail, "");
    const int unit = OpenAdIndex(adUnitId);
    if (unit < 0) return;
    // Counted per unit: if unit 0 has failed three times in a row it waits 8 seconds, while a
    // first failure of unit 1 waits 2.
    ++AdOpenRetryAttemp[unit];
    StartCoroutine(waitLoadAdOpen(RetryDelay(AdOpenRetryAttemp[unit]), unit));
}

void AdMHighFather_AppLovin::OnAppOpenDisplayedEvent(const std::string& adUnitId,
                                                     const platform::AdInfo& adInfo) {
    Debug::Log("[Brasq3rdLib]==> Show ad open/resume success! <==");
    Firebase().LogADResumeEvent(AD_STATE::show, adInfo.networkName);
    const int unit = OpenAdIndex(adUnitId);
    if (unit < 0) return;
    if (auto callback = _callbackOpenAD) {
        Guarded(
            "[Brasq3rdLib]==>Callback ad open error: ", "<==", [&] { callback(unit, OpenAdState::Open); });
    }
}

void AdMHighFather_AppLovin::OnAppOpenClickedEvent(const std::string& adUnitId,
                                                   const platform::AdInfo& adInfo) {
    Debug::Log("[Brasq3rdLib]==>Click open/resume success! <==");
    Firebase().LogEventClickAds(AD_TYPE::open, adInfo.networkName);
    const int unit = OpenAdIndex(adUnitId);
    if (unit < 0) return;
    Guarded("[Brasq3rdLib]==>Callback click ad open error: ", "<==", [&] {
        if (auto callback = _callbackOpenAD) callback(unit, OpenAdState::Click);
        if (auto click = _clickADCallback[static_cast<int>(AD_TYPE::open)]) click();
    });
}

void AdMHighFather_AppLovin::OnAppOpenDisplayFailedEvent(const std::string& adUnitId,
                                                         const platform::AdErrorInfo& errorInfo,
                                                         const platform::AdInfo&) {
    Debug::LogError(std::string("[Brasq3rdLib]==> Show ad open/resume failed, code: ") +
                    platform::to_string(errorInfo.code) + " <==");
    Firebase().LogADResumeEvent(AD_STATE::show_fail, "");
    const int unit = OpenAdIndex(adUnitId);
    if (unit < 0) return;
    // A callback that throws stays stored.
    Guarded("[Brasq3rdLib]==>Callback ad open error: ", "<==", [&] {
        if (auto callback = _callbackOpenAD) callback(unit, OpenAdState::None);
        _callbackOpenAD = nullptr;
    });
    ++AdOpenRetryAttemp[unit];
    isShowingAD = false;
    // Unlike the interstitial, a failed display reloads only after the retry delay: with the
    // counter at 0 before this event, the wait is 2 seconds.
    StartCoroutine(waitLoadAdOpen(RetryDelay(AdOpenRetryAttemp[unit]), unit));
}

void AdMHighFather_AppLovin::OnAppOpenDismissedEvent(const std::string& adUnitId, const platform::AdInfo&) {
    Debug::Log("[Brasq3rdLib]==> Ad open/resume close! <==");
    // Cleared before the unit lookup, so the flag is released even when the id is not one of ours.
    isShowingAD = false;
    const int unit = OpenAdIndex(adUnitId);
    if (unit < 0) return;
    Guarded("[Brasq3rdLib]==>Callback ad open error: ", "<==", [&] {
        if (auto callback = _callbackOpenAD) callback(unit, OpenAdState::Closed);
        _callbackOpenAD = nullptr;
    });
    ++AdOpenRetryAttemp[unit];
    LoadAdOpen(unit);
}

void AdMHighFather_AppLovin::ShowAdOpen(int ID, bool isAdOpen, OpenAdCallback callback) {
    // The same units serve both uses, so isAdOpen decides which switch applies: start-up ads
    // follow AD_TYPE::open, ads on returning to the app follow AD_TYPE::resume.
    if (_offAdPosition[static_cast<int>(isAdOpen ? AD_TYPE::open : AD_TYPE::resume)]) {
        if (callback) callback(ID, OpenAdState::None);
        return;
    }
    // Another full-screen ad is up, so the request is dropped; its callback is neither stored nor
    // called, and the callback of the ad on screen stays as it is.
    if (isShowingAD) {
        Firebase().adTypeShow = AD_TYPE::resume;
        return;
    }
    if (CheckInternetConnection() && AdsOpenIsLoaded(ID)) {
        isShowingAD = true;
        Firebase().adTypeShow = isAdOpen ? AD_TYPE::open : AD_TYPE::resume;
        Mediation().ShowAppOpenAd(_OpenAdUnitIDs[static_cast<std::size_t>(ID)]);
        _callbackOpenAD = std::move(callback);
        return;
    }
    Firebase().adTypeShow = AD_TYPE::resume;
    // Reached when the device is offline or the unit is not ready. ID has to be a valid index,
    // since at() throws for others before the callback is told.
    Debug::Log(
        "[Brasq3rdLib]==> Ad open/resume not shown, ID:" + _OpenAdUnitIDs.at(static_cast<std::size_t>(ID)) +
        (CheckInternetConnection() ? " is not loaded" : ", no internet") + " <==");
    if (callback) {
        Guarded("[Brasq3rdLib]==> Faild invoke callback adopen/resume, error: ", " <==", [&] {
            callback(ID, OpenAdState::None);
        });
    }
}

// The short form for the resume ad: it takes the last unit and treats it as AD_TYPE::resume. With
// no units configured it returns without calling the callback.
void AdMHighFather_AppLovin::ShowAdOpen(OpenAdCallback callback) {
    if (_OpenAdUnitIDs.empty()) return;
    ShowAdOpen(static_cast<int>(_OpenAdUnitIDs.size()) - 1, false, std::move(callback));
}

bool AdMHighFather_AppLovin::AdsOpenIsLoaded(int ID) {
    // The sign test comes first, because a negative ID cast to size_t would become a huge index.
    if (ID < 0 || static_cast<std::size_t>(ID) >= _OpenAdUnitIDs.size()) return false;
    return _mediation && _mediation->IsInitialized() &&
           _mediation->IsAppOpenAdReady(_OpenAdUnitIDs[static_cast<std::size_t>(ID)]);
}

// Shows the resume ad when the app returns to the foreground, or, if a full-screen ad is already
// up, releases the callers waiting on it. Other state changes are ignored.
void AdMHighFather_AppLovin::OnAppStateChanged(const platform::AppState& state) {
    if (state != platform::AppState::Foreground || _OpenAdUnitIDs.empty()) return;
    const int last = static_cast<int>(_OpenAdUnitIDs.size()) - 1;
    if (!isShowingAD) {
        ShowAdOpen(last, false, nullptr);
        return;
    }
    // The app came back while a full-screen ad is shown: its callers stop waiting. The
    // rewarded callback stays, so a later Watched still reaches its caller.
    if (auto callback = _callbackInter) {
        // Clearing the callback after None means the later hidden event reports nothing more to
        // this caller. isShowingAD stays true until that event arrives.
        callback(InterVideoState::None);
        _callbackInter = nullptr;
    }
    if (auto callback = _callbackReward) callback(RewardVideoState::None);
    if (auto callback = _callbackOpenAD) {
        callback(last, OpenAdState::None);
        _callbackOpenAD = nullptr;
    }
}

// ---------------------------------------------------------------- native

AdMHighFather_AppLovin& AdMHighFather_AppLovin::SetAdNativeKeepReload(int ID, bool isKeepReload) {
    // An index outside the slots is ignored. The flag is read when a retry delay ends, so
    // switching it off during the wait still stops that reload.
    if (ID >= 0 && static_cast<std::size_t>(ID) < _isnativeKeepReload.size())
        _isnativeKeepReload[ID] = isKeepReload;
    return *this;
}

void AdMHighFather_AppLovin::LoadNativeADsAsync(std::vector<int> IDs) {
    (void)LoadNativeADs(std::move(IDs));
}

void AdMHighFather_AppLovin::LoadNativeADsAsync(NativeLoadCallback callback, std::vector<int> indexes) {
    (void)LoadNativeADs(std::move(callback), std::move(indexes));
}

engine::Task<void> AdMHighFather_AppLovin::LoadNativeADs(std::vector<int> indexes) {
    // Passes a callback that does nothing, so both forms share one path.
    co_await LoadNativeADs([](int, bool) {}, std::move(indexes));
}

engine::Task<void> AdMHighFather_AppLovin::LoadNativeADs(NativeLoadCallback callback,
                                                         std::vector<int> indexes) {
    // Loaders can be used only after the native SDK has reported ready.
    co_await WaitWhile([this] { return !_isSDKAdMobInitDone; }, 50ms);
    // The callback joins a list that hears the result of every slot, including slots requested by
    // other calls and later retries. A caller therefore has to check the slot number it is given.
    _callbackLoadNativeAd.push_back(std::move(callback));
    for (int slot : indexes) {
        const auto at = static_cast<std::size_t>(slot);
        // Storing the loader in its slot is what lets HandleNativeAdLoaded recognise it. Replacing
        // an older loader means a late success from that one no longer matches a slot. An index
        // out of range throws before a request is made for it.
        _nativeADLoader.at(at) = RequestNativeAd(_NativeAdID.at(at));
    }
}

std::shared_ptr<platform::NativeAdLoader> AdMHighFather_AppLovin::RequestNativeAd(const std::string& AdID) {
    Firebase().LogADEvent(AD_TYPE::native, AD_STATE::load, "");
    std::shared_ptr<platform::NativeAdLoader> loader = NativeSdk().CreateLoader(AdID);
    // All four handlers are attached before LoadAd, so no report of this request can be missed.
    loader->adLoaded.Subscribe(Bind(&AdMHighFather_AppLovin::HandleNativeAdLoaded));
    loader->failedToLoad.Subscribe(Bind(&AdMHighFather_AppLovin::HandleAdFailedToLoad));
    loader->impression.Subscribe(Bind(&AdMHighFather_AppLovin::HandleNativeAdImpression));
    loader->clicked.Subscribe(Bind(&AdMHighFather_AppLovin::AdLoader_OnNativeAdClicked));
    loader->LoadAd();
    Debug::Log("[Brasq3rdLib]===>Start load Native " + AdID + " <====");
    return loader;
}

void AdMHighFather_AppLovin::TellNativeLoad(int slot, bool loaded) {
    // Iterates over a copy, because a callback may call LoadNativeADs, which appends to the list
    // and could invalidate the iterators. A callback added that way first hears the next report.
    const std::vector<NativeLoadCallback> callbacks = _callbackLoadNativeAd;
    for (const auto& callback : callbacks) {
        if (callback) callback(slot, loaded);
    }
}

void AdMHighFather_AppLovin::HandleNativeAdLoaded(platform::NativeAdLoader* const& sender,
                                                  const std::shared_ptr<platform::NativeAd>& ad) {
    Debug::Log("[Brasq3rdLib]===> Native ad loaded.");
    // Matches the loader object and not its unit id, so two slots that use the same id are still
    // told apart.
    auto found = std::find_if(_nativeADLoader.begin(), _nativeADLoader.end(),
                              [&](const auto& loader) { return loader.get() == sender; });
    if (found == _nativeADLoader.end()) {
        engine::Log::Error(
            Format("[Brasq3rdLib]===> HandleAdLoaded cant find ID _{0}_ from sender", {sender->adUnitId()}));
        return;
    }
    const auto slot = static_cast<std::size_t>(found - _nativeADLoader.begin());
    // Checks that the loader in this slot was made for the id now configured there; otherwise the
    // ad is not taken into the slot.
    if ((*found)->adUnitId() != _NativeAdID[slot]) {
        engine::Log::Error(Format("[Brasq3rdLib]===> adloaderID {0} doesnt == senderID {1}",
                                  {(*found)->adUnitId(), sender->adUnitId()}));
        return;
    }
    // Filling the slot ends the wait of ShowNative and HideNative, and makes NativeAdLoaded true.
    _nativeAd[slot] = ad;
    if (CreateNativeAd(static_cast<int>(slot))) {
        Firebase().LogADEvent(AD_TYPE::native, AD_STATE::show, "");
    } else {
        // A part could not be registered with the SDK, so a new ad is requested for the slot at
        // once, without the retry delay.
        _nativeADLoader[slot] = RequestNativeAd(_NativeAdID[slot]);
        Firebase().LogADEvent(AD_TYPE::native, AD_STATE::show_fail, "");
    }
    // True means that an ad arrived; it is sent even when CreateNativeAd failed on one of the
    // parts.
    TellNativeLoad(static_cast<int>(slot), true);
    Firebase().LogADEvent(AD_TYPE::native, AD_STATE::load_done, "");
}

void AdMHighFather_AppLovin::HandleAdFailedToLoad(platform::NativeAdLoader* const& sender,
                                                  const platform::NativeAdLoadError& error) {
    Debug::LogError("[Brasq3rdLib]===> NativeAd load Fail! error: " + error.message);
    Firebase().LogADEvent(AD_TYPE::native, AD_STATE::load_fail, "");
    auto found = std::find(_NativeAdID.begin(), _NativeAdID.end(), sender->adUnitId());
    if (found == _NativeAdID.end()) {
        engine::Log::Error(Format("[Brasq3rdLib]===> HandleAdFailedToLoad cant find ID _{0}_ from sender",
                                  {sender->adUnitId()}));
        return;
    }
    const auto slot = static_cast<std::size_t>(found - _NativeAdID.begin());
    // Callers hear of each failure right away, not only after the retries.
    TellNativeLoad(static_cast<int>(slot), false);
    // One counter serves all slots: if slot 0 fails first and slot 1 right after it, they wait 2
    // and 4 seconds.
    ++NativeAdRetryAttemp;
    StartCoroutine(waitReloadAd(RetryDelay(NativeAdRetryAttemp), [this, slot] {
        // Decided when the delay ends, so the latest SetAdNativeKeepReload call counts.
        if (_isnativeKeepReload[slot]) {
            _nativeADLoader[slot] = RequestNativeAd(_NativeAdID[slot]);
        } else {
            Debug::Log("[Brasq3rdLib]===> Native stop reload.");
        }
    }));
}

// Takes the function by value, so it lives in the coroutine's own frame during the wait, after the
// caller has returned.
engine::Coroutine AdMHighFather_AppLovin::waitReloadAd(float seconds, std::function<void()> reload) {
    co_await engine::WaitForSeconds{seconds};
    reload();
}

void AdMHighFather_AppLovin::HandleNativeAdImpression(platform::NativeAdLoader* const&) {
    Debug::Log("[Brasq3rdLib]===> Handle ad native impression! ");
}

void AdMHighFather_AppLovin::AdLoader_OnNativeAdClicked(platform::NativeAdLoader* const&) {
    Debug::Log("[Brasq3rdLib]===> Handle ad native clicked! ");
    Firebase().LogEventClickAds(AD_TYPE::native, "ADMOB");
    if (auto click = _clickADCallback[static_cast<int>(AD_TYPE::native)]) {
        try {
            click();
        } catch (...) {
            Debug::LogError(CurrentErrorMessage());
        }
    }
}

// Copies the ad's content into the slot's view and registers the object of each part with the SDK.
// An absent part is not a failure; the result is false only when a registration is refused, and
// HandleNativeAdLoaded then requests another ad.
bool AdMHighFather_AppLovin::CreateNativeAd(int adNativeID) {
    Debug::Log("[Brasq3rdLib]===>set object native " + std::to_string(adNativeID) + " <===");
    // The ad has to be stored in its slot before this call, because the pointer is dereferenced
    // without a test; at() checks only the index.
    platform::NativeAd& ad = *_nativeAd.at(static_cast<std::size_t>(adNativeID));
    AdNativeObject& view = *_adNativePanel.at(static_cast<std::size_t>(adNativeID));
    const platform::NativeAdContent& content = ad.content();

    const auto reportFailure = [](const char* position) {
        Firebase().LogEventWithParameterAsync(
            "Native_show_fail", FireBaseManager::EventParams{{"position", std::string(position)}});
    };
    // A missing picture hides its part; `position` names the part for analytics (none: no event).
    const auto picture = [&](engine::RawImage& image, const std::shared_ptr<engine::Texture2D>& texture,
                             NativeAdPart part, const char* error, const char* position) {
        // Returns true so that the chain below goes on: many ads come without some of the
        // pictures.
        if (!texture) {
            image.gameObject()->SetActive(false);
            return true;
        }
        image.texture = texture;
        if (ad.RegisterPart(part, image.gameObject())) return true;
        Debug::LogError(error);
        if (position) reportFailure(position);
        return false;
    };
    // An empty text hides its part, except the call to action, which keeps what it shows.
    const auto text = [&](engine::Text& label, const std::string& value, NativeAdPart part, const char* error,
                          const char* position, bool hideOnFailure) {
        if (value.empty()) {
            if (part != NativeAdPart::CallToAction) label.gameObject()->SetActive(false);
            return true;
        }
        label.text = value;
        if (ad.RegisterPart(part, label.gameObject())) return true;
        Debug::LogError(error);
        // Used for price and store, whose labels disappear when registration fails; the other
        // texts stay visible.
        if (hideOnFailure) label.gameObject()->SetActive(false);
        reportFailure(position);
        return false;
    };

    // The result of registering the large images does not affect the return value.
    if (!content.images.empty()) ad.RegisterImages(view.setAdBG(content.images));
    // && runs the parts in this order and stops at the first refusal, leaving later parts
    // untouched. If the ad has no price, its label is hidden and the store follows. If the price
    // is refused, its label is hidden, an event with position "price" is sent, and the store is
    // skipped.
    return picture(*view.adIcon, content.icon, NativeAdPart::Icon,
                   "[Brasq3rdLib]===> Native Ad register adIcon error <====", nullptr) &&
           text(*view.headLine, content.headline, NativeAdPart::Headline,
                "[Brasq3rdLib]===> Native Ad register adHeadline error <====", "adHeadline", false) &&
           picture(*view.adChoice, content.adChoicesLogo, NativeAdPart::AdChoicesLogo,
                   "[Brasq3rdLib]===> Native Ad register adChoiceIcon error <====", "adChoiceIcon") &&
           text(*view.callToAction, content.callToAction, NativeAdPart::CallToAction,
                "[Brasq3rdLib]===> Native Ad register CTA error <====", "CTA", false) &&
           text(*view.advertiser, content.advertiser, NativeAdPart::Advertiser,
                "[Brasq3rdLib]===> Native Ad register advertise text error!<====", "advertise", false) &&
           text(*view.body, content.body, NativeAdPart::Body,
                "[Brasq3rdLib]===> Native Ad register body text error!<====", "body", false) &&
           text(*view.price, content.price, NativeAdPart::Price,
                "[Brasq3rdLib]===> Native Ad register price text error!<====", "price", true) &&
           text(*view.store, content.store, NativeAdPart::Store,
                "[Brasq3rdLib]===> Native Ad register store text error!<====", "store", true);
}

bool AdMHighFather_AppLovin::NativeAdLoaded(int ID) {
    // The size test also covers calls made before InitAdMob has filled the vector.
    if (!_isSDKAdMobInitDone || ID < 0 || static_cast<std::size_t>(ID) >= _nativeAd.size()) return false;
    return _nativeAd[static_cast<std::size_t>(ID)] != nullptr;
}

void AdMHighFather_AppLovin::ShowNativeAsync(int ID, NativeViewCallback callBack) {
    (void)ShowNative(ID, std::move(callBack));
}

// Waits for the slot's ad, activates the view and hands it to the callback for placing. If the
// type is off, the slot is invalid or the ad does not come in time, the callback is not called.
engine::Task<void> AdMHighFather_AppLovin::ShowNative(int ID, NativeViewCallback callBack) {
    const auto slot = static_cast<std::size_t>(ID);
    // The wait condition below indexes _nativeAd directly, so the bounds are settled here. A
    // negative ID makes `slot` huge, but the sign test stops before it is used.
    if (_offAdPosition[static_cast<int>(AD_TYPE::native)] || ID < 0 || slot >= _adNativePanel.size() ||
        slot >= _nativeAd.size() || !_adNativePanel[slot]) {
        co_return;
    }
    co_await WaitWhile([this, slot] { return _nativeAd[slot] == nullptr; }, 500ms);
    // Read again after the wait, because the view may have been destroyed during it; the Ref then
    // tests as null.
    const engine::Ref<AdNativeObject> view = _adNativePanel[slot];
    // NOTE: a view without an ad would show an empty box (blank pictures, a blank button) in
    // the caller's place; it stays hidden and the caller is not given it, so the place stays
    // collapsed.
    if (_nativeAd[slot] == nullptr || !view) {
        Debug::LogWarning("[Brasq3rdLib]===> native ad " + std::to_string(ID) +
                          " did not arrive in time; its view stays hidden");
        co_return;
    }
    view->gameObject()->SetActive(true);
    if (callBack) {
        Guarded("[Brasq3rdLib]===>Error on callback show native! error: ", "<====", [&] {
            callBack(view.get());
        });
    }
    // Runs after the callback, so the collider is fitted to the view as the callback left it.
    view->FitCollider();
}

void AdMHighFather_AppLovin::HideNativeAsync(int ID, NativeViewCallback callBack) {
    (void)HideNative(ID, std::move(callBack));
}

engine::Task<void> AdMHighFather_AppLovin::HideNative(int ID, NativeViewCallback callBack) {
    const auto slot = static_cast<std::size_t>(ID);
    if (ID < 0 || slot >= _adNativePanel.size() || !_adNativePanel[slot]) {
        engine::Log::Error(
            Format("[Brasq3rdLib]===> item ad native ID {0} doesnt exist! ", {std::to_string(ID)}));
        co_return;
    }
    // Waits for an ad as ShowNative does, but does not test the result: when the limit passes, the
    // view is hidden all the same.
    co_await WaitWhile([this, slot] { return slot >= _nativeAd.size() || _nativeAd[slot] == nullptr; },
                       500ms);
    const engine::Ref<AdNativeObject> view = _adNativePanel[slot];
    if (callBack) {
        // Called while the view is still active and still in its place, so the caller can react
        // before it goes.
        Guarded("[Brasq3rdLib]===>Error on callback hide native! error: ", "<====", [&] {
            callBack(view.get());
        });
    }
    view->gameObject()->SetActive(false);
    // Takes the view back under this object, so it no longer depends on the hierarchy the caller
    // had put it in and can be shown again elsewhere.
    view->transform()->SetParent(transform(), true);
}

// ---------------------------------------------------------------- revenue

void AdMHighFather_AppLovin::OnAdRevenuePaidEvent(const std::string&, const platform::AdInfo& adInfo) {
    // Subscribed for each mediated format next to that format's own revenue handler, so one paid
    // impression gives one analytics event here and one attribution record in TrackAdRevenue.
    // Native ads have no revenue handler and do not pass through here.
    platform::Services::Get<platform::AnalyticsService>().LogEvent(
        _paid_ad_revenue, {{"ad_platform", "AppLovin"},
                           {"ad_source", adInfo.networkName},
                           {"ad_unit_name", adInfo.adUnitIdentifier},
                           {"ad_format", adInfo.adFormat},
                           {"value", engine::DecimalText(adInfo.revenue)},
                           {"currency", "USD"}});
}

// Shared end of the four format handlers below, which differ only in their log text. The revenue
// is passed on unrounded and marked as USD, first to the attribution service and then to the
// analytics library.
void AdMHighFather_AppLovin::TrackAdRevenue(const char* message, const platform::AdInfo& adInfo) {
    Debug::Log(message);
    platform::Services::Get<platform::AttributionService>().TrackAdRevenue(
        platform::AdRevenueRecord{"applovin_max_sdk", adInfo.revenue, "USD", adInfo.networkName,
                                  adInfo.adUnitIdentifier, adInfo.placement});
    Firebase().LogAdValueAdjust(adInfo.revenue);
}

void AdMHighFather_AppLovin::OnBannerAdRevenuePaidEvent(const std::string&, const platform::AdInfo& adInfo) {
    TrackAdRevenue("[Brasq3rdLib]==> Banner ad revenue paid <==", adInfo);
}

void AdMHighFather_AppLovin::OnInterstitialRevenuePaidEvent(const std::string&,
                                                            const platform::AdInfo& adInfo) {
    TrackAdRevenue("[Brasq3rdLib]==> Interstitial revenue paid <==", adInfo);
}

void AdMHighFather_AppLovin::OnRewardedAdRevenuePaidEvent(const std::string&,
                                                          const platform::AdInfo& adInfo) {
    TrackAdRevenue("[Brasq3rdLib]==> Reward paid event! <==", adInfo);
}

void AdMHighFather_AppLovin::OnAppOpenRevenuePaidEvent(const std::string&, const platform::AdInfo& adInfo) {
    TrackAdRevenue("[Brasq3rdLib]==> Ad open/resume paid event! <==", adInfo);
}

}  // namespace ZELK
