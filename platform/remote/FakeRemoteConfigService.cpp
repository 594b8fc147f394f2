/*
 * Stands in for a remote-configuration service by parking the continuation of each operation in a
 * member until the matching Complete call takes it out and runs it on a short-lived thread. Values
 * move in two steps: they are set as fetched, and a completed activation copies them to the active
 * set that the key and value getters read. One mutex guards all of this state, and it is released
 * before a continuation runs.
 */
#include "platform/remote/FakeRemoteConfigService.h"

#include <stdexcept>
#include <thread>
#include <utility>

namespace platform {

void FakeRemoteConfigService::CheckAndFixDependencies(StatusContinuation then) {
    std::lock_guard lock(_mutex);
    _dependencyCheck = std::move(then);
}

// There is one slot per kind of operation, so a second call before completion replaces the first
// continuation, though both are counted.
void FakeRemoteConfigService::Fetch(std::chrono::seconds minimumCacheAge, Continuation then) {
    std::lock_guard lock(_mutex);
    _fetch = std::move(then);
    ++_fetchCount;
    _lastMinimumCacheAge = minimumCacheAge;
}

ConfigInfo FakeRemoteConfigService::Info() const {
    std::lock_guard lock(_mutex);
    return _info;
}

void FakeRemoteConfigService::Activate(Continuation then) {
    std::lock_guard lock(_mutex);
    _activate = std::move(then);
}

std::vector<std::string> FakeRemoteConfigService::Keys() const {
    std::lock_guard lock(_mutex);
    return KeysOf(_active);
}

ConfigValue FakeRemoteConfigService::GetValue(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return ValueOf(_active, key);
}

void FakeRemoteConfigService::SetFetchedValues(ConfigValues values) {
    std::lock_guard lock(_mutex);
    _fetched = std::move(values);
}

// `pending` refers to one of the members, so it is tested and emptied under the lock. Emptying it
// before the call lets the continuation start the same operation again without its new entry being
// lost. The lock must be free by then, because a continuation that calls back into the service
// would otherwise block while this thread waits in join.
template <class Callback, class... Args>
void FakeRemoteConfigService::CompleteOnWorker(Callback& pending, const char* what, Args... args) {
    Callback then;
    {
        std::lock_guard lock(_mutex);
        if (!pending) throw std::logic_error(std::string("no ") + what + " is waiting");
        then = std::exchange(pending, nullptr);
    }
    // Capturing `then` by reference is sound because join returns before it goes out of scope.
    std::thread worker([&then, args...] { then(args...); });
    worker.join();
}

void FakeRemoteConfigService::CompleteDependencyCheck(DependencyStatus status) {
    CompleteOnWorker(_dependencyCheck, "dependency check", status);
}

void FakeRemoteConfigService::CompleteFetch(TaskOutcome outcome, ConfigInfo info) {
    {
        // The info is stored first so that the continuation already sees it through Info().
        std::lock_guard lock(_mutex);
        _info = info;
    }
    CompleteOnWorker(_fetch, "fetch", outcome);
}

void FakeRemoteConfigService::CompleteActivate(TaskOutcome outcome) {
    {
        std::lock_guard lock(_mutex);
        // Without a waiting activation the active values stay as they are, and the call below
        // throws.
        if (outcome == TaskOutcome::Completed && _activate) _active = _fetched;
    }
    CompleteOnWorker(_activate, "activation", outcome);
}

bool FakeRemoteConfigService::dependencyCheckPending() const {
    std::lock_guard lock(_mutex);
    return _dependencyCheck != nullptr;
}

bool FakeRemoteConfigService::fetchPending() const {
    std::lock_guard lock(_mutex);
    return _fetch != nullptr;
}

bool FakeRemoteConfigService::activatePending() const {
    std::lock_guard lock(_mutex);
    return _activate != nullptr;
}

int FakeRemoteConfigService::fetchCount() const {
    std::lock_guard lock(_mutex);
    return _fetchCount;
}

// Gives -1 s until the first Fetch.
std::chrono::seconds FakeRemoteConfigService::lastMinimumCacheAge() const {
    std::lock_guard lock(_mutex);
    return _lastMinimumCacheAge;
}

}  // namespace platform
