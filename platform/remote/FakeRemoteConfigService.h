// FakeRemoteConfigService: a remote-configuration service whose every answer a test gives.
// Each operation only records its continuation; the test then completes it with the outcome it
// wants, at the moment it wants. The continuation runs on a worker thread, as with the real
// service, and the Complete* call returns once it has finished.
#pragma once
#include <mutex>

#include "platform/remote/RemoteConfigService.h"

namespace platform {

class FakeRemoteConfigService : public RemoteConfigService {
  public:
    void CheckAndFixDependencies(StatusContinuation then) override;
    void Fetch(std::chrono::seconds minimumCacheAge, Continuation then) override;
    ConfigInfo Info() const override;
    void Activate(Continuation then) override;
    std::vector<std::string> Keys() const override;
    ConfigValue GetValue(const std::string& key) const override;

    // The values that the next completed activation makes active.
    void SetFetchedValues(ConfigValues values);

    // Each throws std::logic_error when no such operation is waiting.
    void CompleteDependencyCheck(DependencyStatus status);
    // Ends the waiting fetch; `info` is what Info() reports from then on.
    void CompleteFetch(TaskOutcome outcome, ConfigInfo info);
    // Ends the waiting activation; a completed one makes the fetched values active.
    void CompleteActivate(TaskOutcome outcome = TaskOutcome::Completed);

    bool dependencyCheckPending() const;
    bool fetchPending() const;
    bool activatePending() const;
    int fetchCount() const;
    std::chrono::seconds lastMinimumCacheAge() const;

  private:
    template <class Callback, class... Args>
    void CompleteOnWorker(Callback& pending, const char* what, Args... args);

    mutable std::mutex _mutex;
    StatusContinuation _dependencyCheck;
    Continuation _fetch;
    Continuation _activate;
    int _fetchCount = 0;
    std::chrono::seconds _lastMinimumCacheAge{-1};
    ConfigInfo _info;
    ConfigValues _fetched;
    ConfigValues _active;
};

}  // namespace platform
