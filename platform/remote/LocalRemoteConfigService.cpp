/*
 * Reads key/value configuration from a JSON document, at a file path or an http(s) address, on one
 * worker thread. Public operations queue jobs that WorkLoop runs in order, so an Activate queued
 * after a Fetch sees what that fetch stored. FetchNow checks the source, reads and parses it, and
 * stores the result as the fetched values; Activate copies those over the active ones, which Keys
 * and GetValue read. One mutex guards the queue, another the fetch state and both sets of values.
 */
#include "platform/remote/LocalRemoteConfigService.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace platform {

namespace {

using Clock = std::chrono::system_clock;

// Servers that throttle without saying for how long are left alone for a minute; a longer
// wait than a day is cut to a day.
constexpr std::chrono::seconds kDefaultRetryAfter{60};
constexpr std::chrono::seconds kMaxRetryAfter{24 * 3600};
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTransferTimeoutSeconds = 30;

// Whether `text` starts with the lower-case `prefix`, in any case.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char found) {
               // std::tolower is undefined for negative values, which a plain char can hold, hence
               // the cast.
               return std::tolower(static_cast<unsigned char>(found)) == expected;
           });
}

bool IsHttpAddress(const std::string& source) {
    return StartsWith(source, "http://") || StartsWith(source, "https://");
}

bool CurlReady() {
    // A function-local static runs curl_global_init once, even when threads race here, and later
    // calls return the remembered result.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

bool CurlSpeaks(const std::string& scheme) {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    for (const char* const* protocol = info->protocols; *protocol; ++protocol) {
        if (scheme == *protocol) return true;
    }
    return false;
}

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // `stopping` must point to a std::atomic<bool>. A nonzero answer makes curl_easy_perform
    // return CURLE_ABORTED_BY_CALLBACK, which Read turns into Canceled.
    return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

// What reading the source gave: the values, or how the fetch failed.
struct LocalRemoteConfigService::Download {
    // Starting out as a failure lets Read return early at a failed step without filling anything
    // in.
    TaskOutcome outcome = TaskOutcome::Faulted;
    FetchFailureReason reason = FetchFailureReason::Error;
    std::chrono::seconds retryAfter{0};
    ConfigValues values;
};

// The thread may enter WorkLoop before this constructor returns, so the members it uses must be
// declared ahead of `_worker`: members are initialised in declaration order.
LocalRemoteConfigService::LocalRemoteConfigService(std::string source)
    : _source(std::move(source)), _worker([this] { WorkLoop(); }) {}

// Waits for the job in hand, with an HTTP transfer cut short by AbortWhenStopping, and drops
// queued jobs uncalled. Must not run on the worker thread, which cannot join itself.
LocalRemoteConfigService::~LocalRemoteConfigService() {
    {
        std::lock_guard lock(_queueMutex);
        // Set under the queue's lock; otherwise the worker could test the flag, miss the
        // notification and then sleep for good.
        _stopping = true;
    }
    _wake.notify_all();
    _worker.join();
}

std::string LocalRemoteConfigService::DefaultSource() {
    return std::string(GUNSIM_SOURCE_ASSETS) + "/remote_config.json";
}

void LocalRemoteConfigService::CheckAndFixDependencies(StatusContinuation then) {
    RunOnWorker([this, then = std::move(then)] { then(CheckSource()); });
}

void LocalRemoteConfigService::Fetch(std::chrono::seconds minimumCacheAge, Continuation then) {
    RunOnWorker([this, minimumCacheAge, then = std::move(then)] {
        const TaskOutcome outcome = FetchNow(minimumCacheAge);
        if (!_stopping) then(outcome);
    });
}

ConfigInfo LocalRemoteConfigService::Info() const {
    std::lock_guard lock(_stateMutex);
    return _info;
}

void LocalRemoteConfigService::Activate(Continuation then) {
    RunOnWorker([this, then = std::move(then)] {
        {
            std::lock_guard lock(_stateMutex);
            // A copy, so the fetched values stay for another Activate. Before the first successful
            // fetch the active values are left alone and the operation still ends as Completed.
            if (_hasFetched) _active = _fetched;
        }
        then(TaskOutcome::Completed);
    });
}

std::vector<std::string> LocalRemoteConfigService::Keys() const {
    std::lock_guard lock(_stateMutex);
    return KeysOf(_active);
}

ConfigValue LocalRemoteConfigService::GetValue(const std::string& key) const {
    std::lock_guard lock(_stateMutex);
    return ValueOf(_active, key);
}

void LocalRemoteConfigService::RunOnWorker(std::function<void()> job) {
    {
        std::lock_guard lock(_queueMutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void LocalRemoteConfigService::WorkLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_queueMutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            // Taken out under the lock but run after it is released, so a continuation may queue
            // further operations without deadlock.
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // A continuation that throws must not take the app down with the worker.
        try {
            job();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("remote configuration: a continuation failed: ") + error.what());
        } catch (...) {
            engine::Log::Error("remote configuration: a continuation failed");
        }
    }
}

DependencyStatus LocalRemoteConfigService::CheckSource() const {
    if (_source.empty()) return DependencyStatus::UnavailableInvalid;
    if (!IsHttpAddress(_source)) {
        // A plain path counts as available without a look at the disk; a missing file shows up
        // only in Read. Any other scheme, such as ftp, is invalid.
        return _source.find("://") == std::string::npos ? DependencyStatus::Available
                                                        : DependencyStatus::UnavailableInvalid;
    }
    if (!CurlReady()) return DependencyStatus::UnavailableOther;
    return CurlSpeaks(StartsWith(_source, "https://") ? "https" : "http")
               ? DependencyStatus::Available
               : DependencyStatus::UnavailableMissing;
}

TaskOutcome LocalRemoteConfigService::FetchNow(std::chrono::seconds minimumCacheAge) {
    {
        std::lock_guard lock(_stateMutex);
        const auto now = Clock::now();
        // Fifty seconds after a success, a minimum age of 60 s ends here as Completed with no
        // read, while 0 s goes on to the source.
        if (_hasFetched && now - _info.fetchTime < minimumCacheAge) return TaskOutcome::Completed;
        const bool throttled = _info.lastFetchStatus == LastFetchStatus::Failure &&
                               _info.lastFetchFailureReason == FetchFailureReason::Throttled;
        // Returning before the status becomes Pending keeps the Throttled reason in place, so the
        // next call is held back as well.
        if (throttled && now < _info.throttledEndTime) return TaskOutcome::Faulted;
        _info.lastFetchStatus = LastFetchStatus::Pending;
    }
    // Runs without the state lock, so Info, Keys and GetValue do not wait for the transfer.
    Download download = CheckSource() == DependencyStatus::Available ? Read() : Download{};

    std::lock_guard lock(_stateMutex);
    // Taken again because the read may have lasted many seconds: cache age and throttling wait
    // both count from its end.
    const auto now = Clock::now();
    if (download.outcome == TaskOutcome::Completed) {
        _fetched = std::move(download.values);
        _hasFetched = true;
        _info.lastFetchStatus = LastFetchStatus::Success;
        _info.fetchTime = now;
    } else {
        // Earlier fetched values and their fetch time survive a failure. An aborted transfer lands
        // here too, with the default reason Error.
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = download.reason;
        if (download.reason == FetchFailureReason::Throttled)
            _info.throttledEndTime = now + download.retryAfter;
    }
    return download.outcome;
}

LocalRemoteConfigService::Download LocalRemoteConfigService::Read() const {
    Download download;
    std::string text;
    if (IsHttpAddress(_source)) {
        CURL* curl = curl_easy_init();
        if (!curl) return download;
        curl_easy_setopt(curl, CURLOPT_URL, _source.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &text);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &_stopping);
        const CURLcode result = curl_easy_perform(curl);
        long status = 0;
        curl_off_t retryAfter = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(curl, CURLINFO_RETRY_AFTER, &retryAfter);
        curl_easy_cleanup(curl);
        if (result == CURLE_ABORTED_BY_CALLBACK) download.outcome = TaskOutcome::Canceled;
        if (result != CURLE_OK) return download;
        // HTTP errors still give CURLE_OK, so the status has to be tested. A Retry-After of 90
        // waits 90 s, 100000 is cut to 86400 s, and 0, when none was given, becomes 60 s.
        if (status == 429 || status == 503) {
            download.reason = FetchFailureReason::Throttled;
            download.retryAfter =
                retryAfter <= 0
                    ? kDefaultRetryAfter
                    : std::chrono::seconds(std::min<curl_off_t>(retryAfter, kMaxRetryAfter.count()));
            return download;
        }
        if (status < 200 || status > 299) return download;
    } else {
        std::ifstream file(_source, std::ios::binary);
        std::ostringstream contents;
        contents << file.rdbuf();
        // An empty file marks `contents` as failed, not `file`, so it passes as empty text and the
        // parser decides.
        if (!file) return download;
        text = contents.str();
    }

    std::string error;
    std::optional<ConfigValues> values = ParseDocument(text, &error);
    if (!values) {
        engine::Log::Warning("remote configuration: the document from " + _source +
                             " cannot be read: " + error);
        return download;
    }
    download.values = std::move(*values);
    download.outcome = TaskOutcome::Completed;
    return download;
}

std::optional<ConfigValues> LocalRemoteConfigService::ParseDocument(std::string_view text,
                                                                    std::string* error) {
    std::optional<engine::Json> document = engine::Json::TryParse(text, error);
    if (!document) return std::nullopt;
    if (!document->isObject()) {
        if (error) *error = "the document is not a JSON object";
        return std::nullopt;
    }
    ConfigValues values;
    // From {"n": 5, "s": "x"} come the texts 5 and x: a string is stored without its quotes, the
    // other kinds go through dump().
    for (const auto& [key, value] : document->members())
        values[key] = value.isString() ? value.asString() : value.dump();
    return values;
}

}  // namespace platform
