/*
 * Downloads a JSON document of settings through Emscripten's fetch and holds it in two stages:
 * Fetch fills _fetched, and Activate copies that to _active, which readers see. Fetch answers
 * early for a fresh cache, a running throttle or a bad address; otherwise it parks a PendingFetch
 * in _inFlight, and OnFetched takes it out, judges the response and has Finish update _info.
 * Continuations go through Later, which drops them once _alive has expired.
 */
#include "platform/remote/web/WebRemoteConfigService.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

using Clock = std::chrono::system_clock;

constexpr unsigned long kTransferTimeoutMs = 30000;

void RunJob(void* job) {
    // Takes over the heap job that Later allocated, so it is freed after this one run even when
    // the service is gone and the job does nothing.
    std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(job));
    (*owned)();
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The Retry-After header's seconds, or 0 when there is none (or it is a date).
long long RetryAfterHeaderOf(emscripten_fetch_t* fetch) {
    std::string headers(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
    headers.resize(emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size()));
    headers = Lowered(headers);
    const auto at = headers.find("retry-after:");
    if (at == std::string::npos) return 0;
    // Skips the 12 characters of "retry-after:"; strtoll passes over the blank, so "Retry-After:
    // 120" gives 120, while a date starting with a weekday has no leading digits and gives 0.
    return std::strtoll(headers.c_str() + at + 12, nullptr, 10);
}

}  // namespace

// The fetch's userData points at this record, so its address must hold from Fetch to OnFetched;
// the unique_ptr in _inFlight keeps it fixed even when the vector grows.
struct WebRemoteConfigService::PendingFetch {
    WebRemoteConfigService* service;
    Continuation then;
    emscripten_fetch_t* fetch = nullptr;
};

WebRemoteConfigService::WebRemoteConfigService(std::string source)
    : _source(std::move(source)), _alive(std::make_shared<WebRemoteConfigService*>(this)) {}

WebRemoteConfigService::~WebRemoteConfigService() {
    // Closing a fetch in flight frees it but does not stop the browser's request, whose answer
    // would then be written into freed memory. Each is let go instead: it ends within the
    // transfer timeout and closes itself, and nobody listens.
    for (auto& pending : _inFlight) {
        if (pending->fetch != nullptr) pending->fetch->userData = nullptr;
    }
}

std::string WebRemoteConfigService::DefaultSource() {
    return "remote_config.json";
}

void WebRemoteConfigService::Later(std::function<void()> job) {
    std::weak_ptr<WebRemoteConfigService*> alive = _alive;
    auto* owned = new std::function<void()>([alive, job = std::move(job)] {
        // Testing the weak pointer first is what lets jobs capture `this`: after the destructor
        // has released _alive, the job is skipped.
        if (alive.lock()) job();
    });
    emscripten_async_call(&RunJob, owned, 0);
}

DependencyStatus WebRemoteConfigService::CheckSource() const {
    if (_source.empty()) return DependencyStatus::UnavailableInvalid;
    // An address of its own scheme must be one the browser's fetch speaks; others are relative.
    const auto scheme = _source.find("://");
    if (scheme == std::string::npos) return DependencyStatus::Available;
    const std::string name = Lowered(_source.substr(0, scheme));
    return name == "http" || name == "https" ? DependencyStatus::Available
                                             : DependencyStatus::UnavailableInvalid;
}

void WebRemoteConfigService::CheckAndFixDependencies(StatusContinuation then) {
    Later([this, then = std::move(then)] { then(CheckSource()); });
}

void WebRemoteConfigService::Fetch(std::chrono::seconds minimumCacheAge, Continuation then) {
    const auto now = Clock::now();
    const bool throttled = _info.lastFetchStatus == LastFetchStatus::Failure &&
                           _info.lastFetchFailureReason == FetchFailureReason::Throttled;
    // Tested before the throttle, so a recent success still completes while throttled. With a
    // minimum age of 3600 s, a document fetched 600 s ago completes without a request; it does not
    // satisfy an age of 0.
    if (_hasFetched && now - _info.fetchTime < minimumCacheAge) {
        Later([then = std::move(then)] { then(TaskOutcome::Completed); });
        return;
    }
    if (throttled && now < _info.throttledEndTime) {
        Later([then = std::move(then)] { then(TaskOutcome::Faulted); });
        return;
    }
    if (CheckSource() != DependencyStatus::Available) {
        Finish(TaskOutcome::Faulted, FetchFailureReason::Error, {}, {});
        Later([then = std::move(then)] { then(TaskOutcome::Faulted); });
        return;
    }
    _info.lastFetchStatus = LastFetchStatus::Pending;
    auto pending = std::make_unique<PendingFetch>(PendingFetch{this, std::move(then)});
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = kTransferTimeoutMs;
    attributes.userData = pending.get();
    attributes.onsuccess = &WebRemoteConfigService::OnFetched;
    // Both callbacks share one handler: error statuses such as 429 arrive through onerror, and
    // OnFetched sorts the outcomes by status itself.
    attributes.onerror = &WebRemoteConfigService::OnFetched;
    PendingFetch* started = pending.get();
    // Must be stored before emscripten_fetch, which may call OnFetched before it returns;
    // OnFetched expects to find the record here.
    _inFlight.push_back(std::move(pending));
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, _source.c_str());
    // A fetch that could not start has already reported, and is gone.
    if (std::any_of(_inFlight.begin(), _inFlight.end(), [&](const auto& p) { return p.get() == started; })) {
        started->fetch = fetch;
    }
}

void WebRemoteConfigService::OnFetched(emscripten_fetch_t* fetch) {
    auto* pending = static_cast<PendingFetch*>(fetch->userData);
    if (pending == nullptr) {  // its service is gone
        emscripten_fetch_close(fetch);
        return;
    }
    WebRemoteConfigService* self = pending->service;
    auto owned = std::find_if(self->_inFlight.begin(), self->_inFlight.end(),
                              [&](const auto& p) { return p.get() == pending; });
    std::unique_ptr<PendingFetch> taken = std::move(*owned);
    self->_inFlight.erase(owned);

    const unsigned short status = fetch->status;
    TaskOutcome outcome = TaskOutcome::Faulted;
    FetchFailureReason reason = FetchFailureReason::Error;
    std::chrono::seconds retryAfter{0};
    ConfigValues values;
    if (status == 429 || status == 503) {
        reason = FetchFailureReason::Throttled;
        retryAfter = RetryAfterOf(RetryAfterHeaderOf(fetch));
    } else if (status >= 200 && status <= 299) {
        // A view into the fetch's own buffer, so parsing has to finish before
        // emscripten_fetch_close frees it.
        const std::string_view text(fetch->data != nullptr ? fetch->data : "",
                                    fetch->data != nullptr ? fetch->numBytes : 0);
        std::optional<ConfigValues> document =
            text.size() <= kMaxDocumentBytes ? ParseDocument(text) : std::nullopt;
        if (document) {
            values = std::move(*document);
            outcome = TaskOutcome::Completed;
        }
    }
    emscripten_fetch_close(fetch);
    // Recorded before the continuation is queued, so Info() already shows this result when the
    // continuation runs.
    self->Finish(outcome, reason, retryAfter, std::move(values));
    self->Later([then = std::move(taken->then), outcome] { then(outcome); });
}

void WebRemoteConfigService::Finish(TaskOutcome outcome, FetchFailureReason reason,
                                    std::chrono::seconds retryAfter, ConfigValues values) {
    const auto now = Clock::now();
    if (outcome == TaskOutcome::Completed) {
        _fetched = std::move(values);
        _hasFetched = true;
        _info.lastFetchStatus = LastFetchStatus::Success;
        _info.fetchTime = now;
    } else {
        // A failure leaves _fetched, _hasFetched and fetchTime alone, so an earlier document can
        // still be activated and still counts for the cache age.
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = reason;
        if (reason == FetchFailureReason::Throttled) _info.throttledEndTime = now + retryAfter;
    }
}

void WebRemoteConfigService::Activate(Continuation then) {
    Later([this, then = std::move(then)] {
        // Copied rather than moved, so the same document can be activated again; before the first
        // successful fetch _active stays as it is and the outcome is still Completed.
        if (_hasFetched) _active = _fetched;
        then(TaskOutcome::Completed);
    });
}

}  // namespace platform
