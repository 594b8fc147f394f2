#pragma once
// FireBaseManager: the kit's child library for remote configuration and analytics.
//
// At start-up it checks the remote-configuration service's dependencies, fetches the remote
// values once and activates them. The service answers on its worker threads; from there this
// class publishes the active key list and then, with release ordering, the fetch-done flag.
// Every request for a value and every analytics event waits for that flag on the main thread,
// in one-second steps of engine time, at most 360 of them (about six minutes); a request that
// runs out of steps is dropped with an error line.
//
// The services come from platform::Services: RemoteConfigService, AnalyticsService and
// AttributionService.
//
// NOTE: tagged log lines of the worker-thread steps are handed to the main thread, because the
// tagged log also writes to the on-screen panel, which only the main thread may touch.
#include <any>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/ZELK/Singleton.h"
#include "kit/ads/AD_STATE.h"
#include "kit/ads/AD_TYPE.h"
#include "kit/remote/LEVEL_STATE_EVENT.h"
#include "kit/root/IChildLib.h"
#include "platform/remote/RemoteConfigService.h"

namespace engine {
class Engine;
}

namespace ZELK {

class FireBaseManager : public Singleton<FireBaseManager>, public IChildLib {
  public:
    using ValueCallback = std::function<void(const platform::ConfigValue&)>;
    // An event's parameters: names with values of any type that has a text form (texts,
    // numbers, booleans). An absent value (an empty std::any) is an error.
    using EventParams = std::vector<std::pair<std::string, std::any>>;

    FireBaseManager();
    // A copy (a template instantiated) keeps the settings and starts its run afresh.
    FireBaseManager(const FireBaseManager& other);
    ~FireBaseManager() override;

    // The attribution event tokens of this build; empty sends no such event.
    void setAdValue(std::string token) { _adValue = std::move(token); }
    void setAdjsutLevelAchived(std::string token) { _adjsutLevelAchived = std::move(token); }

    // --- remote configuration ---
    // Checks the dependencies, then starts the fetch; _onActionDone (may be empty) is called
    // once the check has answered, from the service's worker thread.
    void Init(std::function<void()> _onActionDone) override;
    void InitializeFirebase();
    void FetchFireBase();
    void FetchDataAsync();

    // Hands the value of `key` to waitOnDone once the values are active; at once, inside the
    // call, when they already are.
    engine::Task<void> GetValueRemote(std::string key, ValueCallback waitOnDone);
    void GetValueRemoteAsync(std::string key, ValueCallback waitOnDone);
    // The value of `key`, or the empty value when the key is missing or the wait timed out.
    engine::Task<platform::ConfigValue> GetConfigValueRemote(std::string key);
    // Blocks until GetConfigValueRemote has its result. On the main thread that is only
    // possible once the values are active; earlier it throws std::logic_error instead of
    // blocking the thread the wait needs.
    platform::ConfigValue GetConfigValueRemoteAsync(std::string key);

    bool isFetchDOne() const { return _isFetchDone.load(std::memory_order_acquire); }

    // --- analytics ---
    // Sends the event once the values are active, every parameter name and value cleaned.
    engine::Task<void> LogEventWithParameter(std::string event_name, std::optional<EventParams> hash);
    void LogEventWithParameterAsync(std::string event_name, std::optional<EventParams> hash);
    void LogEventWithOneParam(std::string eventName);
    void LogEventLevel(int level, LEVEL_STATE_EVENT state);
    // "btn_click" with the click identifier name_screen[_level][_customParam]; level < 0 and a
    // blank customParam leave their part out.
    void LogClickBtnEvent(const std::string& name, const std::string& screen, int level = -1,
                          const std::string& customParam = "");
    void LogClickRewardBtnEvent(const std::string& name, const std::string& screen, int level = -1,
                                const std::string& customParam = "");
    void LogADEvent(AD_TYPE adType, AD_STATE adState, std::string adNetwork);
    // LogADEvent for app-open ads: the first shown (or failed) app-open ad reports as "open",
    // every later one as "resume".
    void LogADResumeEvent(AD_STATE adState, std::string adNetwork);
    void LogEventClickAds(AD_TYPE ad_type, std::string adNetwork);
    // The attribution event of the ad revenue token, with `value` in USD.
    void LogAdValueAdjust(double value);
    // Blanks become "_", then everything but ASCII letters, digits, "_", "+" and "-" goes.
    static std::string Checker(const std::string& str);

    // What the app-open ad now being shown was asked for; written by the ad library.
    AD_TYPE adTypeShow = AD_TYPE::resume;

  private:
    struct WorkerGate;

    void FetchComplete(platform::TaskOutcome outcome);
    void OnActivated();
    // Resolves after the values are active (true) or after 360 one-second waits (false), on the
    // main thread whichever thread asked.
    engine::Task<bool> WaitForFetch();
    // The value of `key` once active; nothing (after its error line) on time-out or a missing key.
    engine::Task<std::optional<platform::ConfigValue>> AwaitValue(std::string key);
    engine::Task<void> Deliver(std::string key, std::shared_ptr<std::promise<platform::ConfigValue>> answer);
    static std::string ClickId(const std::string& name, const std::string& screen, int level,
                               const std::string& customParam);
    // A continuation for the service that runs `step` only while this component is alive.
    template <class Step>
    auto Guarded(Step step);
    void LogFromWorker(std::string message);
    platform::RemoteConfigService& RemoteConfig() const;

    std::string _adValue;
    std::string _adjsutLevelAchived;
    AD_TYPE _adTypeLoaded = AD_TYPE::open;
    std::atomic<bool> _isFetchDone{false};
    std::vector<std::string> _keyConfigs;

    // Taken from the platform services in Init, on the main thread, for the worker-thread steps.
    std::shared_ptr<platform::RemoteConfigService> _remoteConfig;
    std::shared_ptr<WorkerGate> _gate;
    engine::Engine* _engine = nullptr;
    std::thread::id _mainThread;
};

}  // namespace ZELK
