#pragma once
// WebRemoteConfigService: remote configuration in the browser, read from a JSON document of
// keys and values fetched with the browser's fetch, asynchronously on the main loop (the web
// build has no worker threads). The document is the same as LocalRemoteConfigService's: one JSON
// object of at most kMaxDocumentBytes, a member that is not a string kept as its JSON text. An
// unreachable address, an HTTP error or a document that is not a JSON object (or is too large)
// makes the fetch fault with the failure reason Error; HTTP 429 or 503 makes it fault as
// Throttled until the server's Retry-After (a minute when it gives none, a day at most).
//
// Continuations run on the main loop in a later turn, never inside the call that started the
// operation, and not at all once the service is destroyed.
#include <memory>

#include "platform/remote/RemoteConfigService.h"

struct emscripten_fetch_t;

namespace platform {

class WebRemoteConfigService : public RemoteConfigService {
  public:
    explicit WebRemoteConfigService(std::string source = DefaultSource());
    ~WebRemoteConfigService() override;

    // remote_config.json next to the page.
    static std::string DefaultSource();

    void CheckAndFixDependencies(StatusContinuation then) override;
    void Fetch(std::chrono::seconds minimumCacheAge, Continuation then) override;
    ConfigInfo Info() const override { return _info; }
    void Activate(Continuation then) override;
    std::vector<std::string> Keys() const override { return KeysOf(_active); }
    ConfigValue GetValue(const std::string& key) const override { return ValueOf(_active, key); }

  private:
    struct PendingFetch;
    static void OnFetched(emscripten_fetch_t* fetch);
    // Runs `job` in a later turn of the main loop, unless the service is gone by then.
    void Later(std::function<void()> job);
    DependencyStatus CheckSource() const;
    void Finish(TaskOutcome outcome, FetchFailureReason reason, std::chrono::seconds retryAfter,
                ConfigValues values);

    const std::string _source;
    ConfigInfo _info;
    bool _hasFetched = false;
    ConfigValues _fetched;
    ConfigValues _active;
    std::vector<std::unique_ptr<PendingFetch>> _inFlight;
    // Deferred jobs hold it weakly; it goes with the service.
    std::shared_ptr<WebRemoteConfigService*> _alive;
};

}  // namespace platform
