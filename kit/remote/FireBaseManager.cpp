/*
 * Fetches the remote values once Init has checked the dependencies, and holds back value reads and
 * analytics events until those values are active. The chain runs from Init through FetchDataAsync,
 * FetchComplete and Activate to OnActivated, which stores the key list and sets _isFetchDone.
 * Reads and events go through WaitForFetch, which polls that flag on the main thread and gives up
 * at a limit. Service callbacks may arrive on other threads, so they pass through a gate that the
 * destructor closes, and their log lines are posted to the main thread. Attribution events do not
 * wait for the fetch.
 */
#include "kit/remote/FireBaseManager.h"

#include <locale.h>
#include <algorithm>
#include <cctype>
#include <ctime>
#include <mutex>
#include <stdexcept>

#include "engine/core/CoroutineSupport.h"
#include "engine/core/DecimalText.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "foundation/Debug.h"
#include "platform/Services.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionService.h"

namespace ZELK {

using namespace std::chrono_literals;
using game::Debug;
using platform::ConfigValue;
using platform::TaskOutcome;

namespace {

// The limit of every wait for the remote values, in nominal milliseconds: 360 waits of 1 s.
constexpr double kFetchWaitLimitMs = 360000;

// A point in time as the device writes dates and times by default.
std::string DateTimeText(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // The variant that fills a caller's buffer is used because this can run on a worker thread,
    // where localtime's shared result could be overwritten.
    localtime_r(&seconds, &local);
    // Only the environment's date and time conventions are read, once: a whole locale of the
    // environment costs more to build than the formatting itself.
    static const locale_t timeLocale = [] {
        locale_t found = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
        // An environment naming a locale this machine lacks keeps the classic one.
        return found ? found : newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    }();
    char text[128];
    // strftime_l returns 0 when the text does not fit in the buffer, and the result is then an
    // empty string.
    const std::size_t length = strftime_l(text, sizeof text, "%c", &local, timeLocale);
    return std::string(text, length);
}

// The text of one analytics parameter value; numbers become their decimal text.
std::string ParameterText(const std::any& value) {
    if (!value.has_value()) throw std::invalid_argument("an analytics parameter has no value");
    // any_cast matches the exact stored type without converting, which is why each integer width
    // has its own line. An int 7 gives "7", while a short matches none of them and reaches the
    // throw at the end.
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    // A string literal placed in a std::any is stored as const char*, not as std::string.
    if (const auto* text = std::any_cast<const char*>(&value)) {
        if (*text == nullptr) throw std::invalid_argument("an analytics parameter has no value");
        return *text;
    }
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "true" : "false";
    if (const auto* n = std::any_cast<int>(&value)) return std::to_string(*n);
    if (const auto* n = std::any_cast<long>(&value)) return std::to_string(*n);
    if (const auto* n = std::any_cast<long long>(&value)) return std::to_string(*n);
    if (const auto* n = std::any_cast<unsigned>(&value)) return std::to_string(*n);
    if (const auto* n = std::any_cast<unsigned long>(&value)) return std::to_string(*n);
    if (const auto* n = std::any_cast<unsigned long long>(&value)) return std::to_string(*n);
    if (const auto* n = std::any_cast<float>(&value)) return engine::DecimalText(*n);
    if (const auto* n = std::any_cast<double>(&value)) return engine::DecimalText(*n);
    throw std::invalid_argument(std::string("an analytics parameter of type ") + value.type().name() +
                                " has no text form");
}

// co_await OnMainThread{...}: goes on at once on the main thread; from another thread, goes on
// in the next frame on the main thread, where the engine's clock and the tagged log belong.
struct OnMainThread {
    engine::Engine* engine;
    std::thread::id mainThread;
    // Being ready on the main thread skips the suspension, so a caller there loses no frame.
    bool await_ready() const noexcept { return std::this_thread::get_id() == mainThread; }
    void await_suspend(engine::coroutine_handle<> waiting) const {
        engine->Post([waiting]() mutable { waiting.resume(); });
    }
    void await_resume() const noexcept {}
};

// An empty text counts as blank. The characters are taken as unsigned char because isspace is
// undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// Lets worker-thread continuations run only while the component is alive: the destructor
// closes the gate, waiting for a continuation that is running at that moment.
struct FireBaseManager::WorkerGate {
    // Recursive because a step may start another service call whose callback comes back at once on
    // the same thread, as FetchComplete does with Activate; a plain mutex would deadlock there.
    std::recursive_mutex mutex;
    bool open = true;

    template <class Step>
    void Run(Step&& step) {
        std::lock_guard lock(mutex);
        // Tested under the lock, so the gate cannot close between the test and the end of the
        // step.
        if (open) step();
    }
    void Close() {
        std::lock_guard lock(mutex);
        open = false;
    }
};

template <class Step>
auto FireBaseManager::Guarded(Step step) {
    // The callback shares ownership of the gate, so the gate outlives the manager. The step
    // usually holds a bare `this`, which is used only while the gate is open.
    return [gate = _gate, step = std::move(step)](auto... outcome) { gate->Run([&] { step(outcome...); }); };
}

// The constructing thread is recorded as the main thread, so the manager has to be created there;
// thread checks and waits compare against this id.
FireBaseManager::FireBaseManager()
    : _gate(std::make_shared<WorkerGate>()),
      _engine(&engine::Engine::Current()),
      _mainThread(std::this_thread::get_id()) {}

// A copy gets a gate of its own, so destroying one manager does not silence the other's callbacks.
// The fetched flag, the key list and the remote service are not carried over.
FireBaseManager::FireBaseManager(const FireBaseManager& other)
    : Singleton<FireBaseManager>(other),
      IChildLib(other),
      adTypeShow(other.adTypeShow),
      _adValue(other._adValue),
      _adjsutLevelAchived(other._adjsutLevelAchived),
      _adTypeLoaded(other._adTypeLoaded),
      _gate(std::make_shared<WorkerGate>()),
      _engine(other._engine),
      _mainThread(other._mainThread) {}

FireBaseManager::~FireBaseManager() {
    // Closing comes before the members are destroyed and blocks while another thread is inside a
    // step.
    _gate->Close();
}

// ---------------------------------------------------------------- remote configuration

void FireBaseManager::Init(std::function<void()> _onActionDone) {
    Debug::Log("[Brasq3rdLib]==========><color=#00FF00>Firebase start Init!</color><==========");
    _remoteConfig = platform::Services::Find<platform::RemoteConfigService>();
    RemoteConfig().CheckAndFixDependencies(Guarded([this, done = std::move(_onActionDone)](
                                                       platform::DependencyStatus status) {
        if (status == platform::DependencyStatus::Available) {
            InitializeFirebase();
        } else {
            engine::Log::Error(std::string("[Brasq3rdLib]==> Could not resolve all Firebase dependencies: ") +
                               platform::to_string(status) + " <==");
        }
        // Runs after a failed check too, and does not wait for the fetch: it tells the caller that
        // the dependency check has ended, not that values can be read. It is skipped if the
        // manager is gone by then.
        if (done) done();
    }));
}

void FireBaseManager::InitializeFirebase() {
    FetchFireBase();
}

void FireBaseManager::FetchFireBase() {
    FetchDataAsync();
}

void FireBaseManager::FetchDataAsync() {
    LogFromWorker("Fetching data...");
    RemoteConfig().Fetch(0s, Guarded([this](TaskOutcome outcome) { FetchComplete(outcome); }));
}

void FireBaseManager::FetchComplete(TaskOutcome outcome) {
    switch (outcome) {
        case TaskOutcome::Canceled:
            LogFromWorker("[Brasq3rdLib]==> Fetch canceled. <==");
            break;
        case TaskOutcome::Faulted:
            LogFromWorker("[Brasq3rdLib]==> Fetch encountered an error <==");
            break;
        case TaskOutcome::Completed:
            LogFromWorker("[Brasq3rdLib]==> Fetch completed successfully! <==");
            break;
    }
    // The outcome above only picks a log line. What happens next depends on the service's own
    // record of its last fetch.
    const platform::ConfigInfo info = RemoteConfig().Info();
    switch (info.lastFetchStatus) {
        // Only this status leads on to OnActivated. With the others _isFetchDone stays as it was,
        // so requests still waiting run on to their time limit unless a later fetch succeeds.
        case platform::LastFetchStatus::Success:
            RemoteConfig().Activate(Guarded([this](TaskOutcome) { OnActivated(); }));
            break;
        case platform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled) {
                LogFromWorker("[Brasq3rdLib]==> Fetch throttled until " +
                              DateTimeText(info.throttledEndTime) + " <==");
            } else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error) {
                LogFromWorker("[Brasq3rdLib]==> Fetch failed for unknown reason <==");
            }
            break;
        case platform::LastFetchStatus::Pending:
            LogFromWorker("[Brasq3rdLib]==> Latest Fetch call still pending. <==");
            break;
    }
}

void FireBaseManager::OnActivated() {
    _keyConfigs = RemoteConfig().Keys();
    // Waiting requests read the key list only after they see the flag set.
    _isFetchDone.store(true, std::memory_order_release);
    LogFromWorker("[Brasq3rdLib]==> Remote data loaded and ready (last fetch time " +
                  DateTimeText(RemoteConfig().Info().fetchTime) + ").<==");
}

engine::Task<bool> FireBaseManager::WaitForFetch() {
    // Taken before the first suspension: after a resume the manager may be gone, and this
    // reference can tell without touching a member.
    const engine::Ref<FireBaseManager> self(this);
    co_await OnMainThread{_engine, _mainThread};
    // Must come before _isFetchDone is read, since the hop to the main thread can take a frame.
    if (!self) throw engine::MissingReferenceError("FireBaseManager was destroyed before the wait began");
    double countTime = 0;
    // The acquire load pairs with the release store in OnActivated, so a reader that sees the flag
    // also sees the complete key list without a lock.
    while (!_isFetchDone.load(std::memory_order_acquire) && countTime < kFetchWaitLimitMs) {
        // Waits are counted, not clock time, so slow frames stretch the real limit. A flag seen at
        // the third check leaves countTime at 2000 and gives true; after 360 waits it is 360000
        // and the result is false.
        countTime += 1000;
        co_await engine::Delay(1000ms);
        // A manager destroyed during the wait ends the waiting request silently.
        if (!self) throw engine::MissingReferenceError("FireBaseManager was destroyed during a wait");
    }
    co_return countTime < kFetchWaitLimitMs;
}

// Gives nothing both on a timeout and for an unknown key; the log line is what tells the two
// apart. If the manager is destroyed during the wait, the exception leaves here before any member
// is read.
engine::Task<std::optional<ConfigValue>> FireBaseManager::AwaitValue(std::string key) {
    const bool active = co_await WaitForFetch();
    if (!active) {
        Debug::LogError("[Brasq3rdLib]==>Fetch data " + key +
                        " fail, becuz time out! Check your network please!<==");
        co_return std::nullopt;
    }
    if (std::find(_keyConfigs.begin(), _keyConfigs.end(), key) == _keyConfigs.end()) {
        Debug::LogError("[Brasq3rdLib]==>Remote dont have key " + key + " !<==");
        co_return std::nullopt;
    }
    co_return RemoteConfig().GetValue(key);
}

engine::Task<void> FireBaseManager::GetValueRemote(std::string key, ValueCallback waitOnDone) {
    const std::optional<ConfigValue> value = co_await AwaitValue(std::move(key));
    // The callback is not told of a failure: on a timeout or an unknown key it simply never runs.
    if (value && waitOnDone) waitOnDone(*value);
}

void FireBaseManager::GetValueRemoteAsync(std::string key, ValueCallback waitOnDone) {
    (void)GetValueRemote(std::move(key), std::move(waitOnDone));
}

engine::Task<ConfigValue> FireBaseManager::GetConfigValueRemote(std::string key) {
    std::optional<ConfigValue> value = co_await AwaitValue(std::move(key));
    // A missing value becomes a default-constructed ConfigValue, so callers cannot distinguish it
    // from the result alone.
    co_return value.value_or(ConfigValue());
}

engine::Task<void> FireBaseManager::Deliver(std::string key,
                                            std::shared_ptr<std::promise<ConfigValue>> answer) {
    // Whatever the read throws is moved into the promise, so the thread blocked in
    // GetConfigValueRemoteAsync receives the real error.
    try {
        ConfigValue value = co_await GetConfigValueRemote(std::move(key));
        answer->set_value(std::move(value));
    } catch (...) {
        answer->set_exception(std::current_exception());
    }
}

// Blocks the calling thread until the value is there, which on a worker can last as long as the
// whole fetch wait.
ConfigValue FireBaseManager::GetConfigValueRemoteAsync(std::string key) {
    auto answer = std::make_shared<std::promise<ConfigValue>>();
    std::future<ConfigValue> result = answer->get_future();
    if (std::this_thread::get_id() == _mainThread) {
        // Once the values are active, nothing in the read has to suspend, so the answer is set
        // before get() is reached. Before that, get() would stop the very thread whose frames
        // advance the wait.
        if (!isFetchDOne()) {
            throw std::logic_error(
                "GetConfigValueRemoteAsync on the main thread before the remote values are "
                "active would block the thread that the wait needs");
        }
        (void)Deliver(std::move(key), answer);
    } else {
        // The wait runs on the engine's clock, so it is started from the main thread.
        _engine->Post([this, gate = _gate, key = std::move(key), answer] {
            bool started = false;
            gate->Run([&] {
                started = true;
                (void)Deliver(key, answer);
            });
            // A closed gate skips the step without a word, so the promise is failed here to
            // release the waiting thread.
            if (!started) {
                answer->set_exception(std::make_exception_ptr(
                    engine::MissingReferenceError("FireBaseManager was destroyed before the read began")));
            }
        });
    }
    // Rethrows on the calling thread any exception stored in the promise.
    return result.get();
}

// ---------------------------------------------------------------- analytics

engine::Task<void> FireBaseManager::LogEventWithParameter(std::string event_name,
                                                          std::optional<EventParams> hash) {
    // Events wait for the remote values as well. One that reaches the time limit is logged and
    // dropped, not kept for later.
    const bool active = co_await WaitForFetch();
    if (!active) {
        Debug::LogError("[Brasq3rdLib]==>Logevent " + event_name +
                        " fail, becuz time out! Check your network please!<==");
        co_return;
    }
    if (!hash) throw std::invalid_argument("an analytics event has no parameter table");
    // An empty table drops the event quietly, while an absent one is an error. Both are noticed
    // only after the wait.
    if (hash->empty()) co_return;
    std::vector<platform::AnalyticsParameter> parameters;
    // The whole list is built before anything is sent, so a value without a text form throws and
    // no partial event goes out. Names and values are cleaned by Checker; the event name is passed
    // on unchanged.
    for (const auto& [key, value] : *hash) {
        platform::AnalyticsParameter parameter{Checker(key), Checker(ParameterText(value))};
        Debug::Log("[Brasq3rdLib]==> LogEvent " + event_name + "- Key = " + parameter.name +
                   " -  Value =" + parameter.value + " <==");
        parameters.push_back(std::move(parameter));
    }
    platform::Services::Get<platform::AnalyticsService>().LogEvent(event_name, parameters);
}

void FireBaseManager::LogEventWithParameterAsync(std::string event_name, std::optional<EventParams> hash) {
    (void)LogEventWithParameter(std::move(event_name), std::move(hash));
}

void FireBaseManager::LogEventWithOneParam(std::string eventName) {
    Debug::Log("[Brasq3rdLib]==> LogEvent " + eventName + " <==");
    // The filler parameter is needed because LogEventWithParameter sends nothing for an empty
    // table.
    LogEventWithParameterAsync(std::move(eventName), EventParams{{"value", 1}});
}

void FireBaseManager::LogEventLevel(int level, LEVEL_STATE_EVENT state) {
    LogEventWithParameterAsync(to_string(state), EventParams{{"id_level", level}});
    // The attribution event goes out at once, even if the analytics event is still waiting or
    // later times out. An empty _adjsutLevelAchived turns it off.
    if (state == LEVEL_STATE_EVENT::win_level && !_adjsutLevelAchived.empty()) {
        platform::Services::Get<platform::AttributionService>().TrackEvent(
            platform::AttributionEvent(_adjsutLevelAchived));
    }
}

// "play", "home", 3 and "gift" give "play_home_3_gift". A negative level and a blank customParam
// are left out, giving "play_home"; level 0 is kept.
std::string FireBaseManager::ClickId(const std::string& name, const std::string& screen, int level,
                                     const std::string& customParam) {
    std::string id = name + "_" + screen;
    if (level >= 0) id += "_" + std::to_string(level);
    if (!IsBlank(customParam)) id += "_" + customParam;
    return id;
}

void FireBaseManager::LogClickBtnEvent(const std::string& name, const std::string& screen, int level,
                                       const std::string& customParam) {
    LogEventWithParameterAsync("btn_click",
                               EventParams{{"id_click", ClickId(name, screen, level, customParam)}});
}

void FireBaseManager::LogClickRewardBtnEvent(const std::string& name, const std::string& screen, int level,
                                             const std::string& customParam) {
    LogEventWithParameterAsync("reward_ad_on_click",
                               EventParams{{"id_click", ClickId(name, screen, level, customParam)}});
}

void FireBaseManager::LogADEvent(AD_TYPE adType, AD_STATE adState, std::string adNetwork) {
    LogEventWithParameterAsync(
        "ad_event",
        EventParams{{"ad_load_stats", std::string("ad_") + to_string(adType) + "_" + to_string(adState)},
                    {"ad_source", std::move(adNetwork)}});
}

void FireBaseManager::LogADResumeEvent(AD_STATE adState, std::string adNetwork) {
    // Read before the reset below, so the event still names the type that was loaded.
    const AD_TYPE type = _adTypeLoaded;
    AD_STATE reported = adState;
    // Only these two states are refined by adTypeShow; others are reported as they came. With
    // adTypeShow at open, show becomes show_open, and the next show becomes show_resume unless
    // adTypeShow is set again.
    if (adState == AD_STATE::show_fail || adState == AD_STATE::show) {
        const bool failed = adState == AD_STATE::show_fail;
        if (adTypeShow != AD_TYPE::open) {
            reported = failed ? AD_STATE::show_resume_fail : AD_STATE::show_resume;
        } else {
            reported = failed ? AD_STATE::show_open_fail : AD_STATE::show_open;
        }
        // The open type applies to one show attempt, successful or not; both fields then fall back
        // to resume.
        _adTypeLoaded = AD_TYPE::resume;
        adTypeShow = AD_TYPE::resume;
    }
    LogADEvent(type, reported, std::move(adNetwork));
}

void FireBaseManager::LogEventClickAds(AD_TYPE ad_type, std::string adNetwork) {
    // The suffix is fixed text instead of an AD_STATE, so clicks share the "ad_load_stats"
    // parameter with the states from LogADEvent.
    LogEventWithParameterAsync(
        "ad_event", EventParams{{"ad_load_stats", std::string("ad_") + to_string(ad_type) + "_click"},
                                {"ad_source", std::move(adNetwork)}});
}

void FireBaseManager::LogAdValueAdjust(double value) {
    // With no event configured in _adValue, revenue is not reported at all.
    if (_adValue.empty()) return;
    platform::AttributionEvent event(_adValue);
    // The currency is fixed, so callers must pass the value in US dollars.
    event.setRevenue(value, "USD");
    platform::Services::Get<platform::AttributionService>().TrackEvent(event);
}

// Turns spaces into underscores and drops characters other than ASCII letters, digits, '_', '+'
// and '-': "Level 3: win!" becomes "Level_3_win". Bytes of non-ASCII characters go too, so the
// result can be empty.
std::string FireBaseManager::Checker(const std::string& str) {
    std::string cleaned;
    cleaned.reserve(str.size());
    for (const char c : str) {
        const char kept = c == ' ' ? '_' : c;
        const bool allowed = (kept >= '0' && kept <= '9') || (kept >= 'A' && kept <= 'Z') ||
                             (kept >= 'a' && kept <= 'z') || kept == '_' || kept == '+' || kept == '-';
        if (allowed) cleaned += kept;
    }
    return cleaned;
}

// ---------------------------------------------------------------- plumbing

void FireBaseManager::LogFromWorker(std::string message) {
    // The job owns the message and does not capture `this`, so the line is still written if the
    // manager is destroyed first.
    _engine->Post([message = std::move(message)] { Debug::Log(message); });
}

platform::RemoteConfigService& FireBaseManager::RemoteConfig() const {
    // The fallback serves calls made while no service is remembered, such as on a copy that has
    // not run Init.
    return _remoteConfig ? *_remoteConfig : platform::Services::Get<platform::RemoteConfigService>();
}

}  // namespace ZELK
