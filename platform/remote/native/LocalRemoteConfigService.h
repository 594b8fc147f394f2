// LocalRemoteConfigService: remote configuration read from a JSON document of keys and values.
// The source is a file path (by default the document shipped with the app's resources) or an
// http(s) address.
// Every operation runs on the service's own worker thread, where its continuation is called too;
// the thread starts with the first operation, or, when that is asked for during a frame of the
// running engine, at the start of the next frame (the answers come later in any case, and the
// frame, a launch's first among them, does not wait for a thread to start).
//
// The document is one JSON object; a member that is not a string is kept as its JSON text, so
// "FORCE_UPDATE" may be written either as an object or as a string holding one. An unreachable
// address, an HTTP error or a document that is not a JSON object makes the fetch fault with the
// failure reason Error; HTTP 429 or 503 makes it fault as Throttled until the server's Retry-After
// (a minute when it gives none, a day at most). The scheme of an address is read in any case.
// A file source must be a regular file. Redirects are followed only within the address's origin
// (the same scheme, host and port), five at most.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/remote/RemoteConfigService.h"

namespace platform {

class LocalRemoteConfigService : public RemoteConfigService {
  public:
    // How long destruction waits for the worker to finish the operation in hand; past that
    // the worker is left to end on its own, and nothing it finishes is called back.
    static constexpr std::chrono::seconds kStopPatience{2};

    explicit LocalRemoteConfigService(std::string source = DefaultSource());
    // Stops the worker; an HTTP transfer in flight is aborted and its continuation not called.
    ~LocalRemoteConfigService() override;

    // The path of the document shipped with the app, remote_config.json in the first resource
    // root that has one. Main thread only, like the resource roots.
    static std::string DefaultSource();

    void CheckAndFixDependencies(StatusContinuation then) override;
    void Fetch(std::chrono::seconds minimumCacheAge, Continuation then) override;
    ConfigInfo Info() const override;
    void Activate(Continuation then) override;
    std::vector<std::string> Keys() const override;
    ConfigValue GetValue(const std::string& key) const override;

  private:
    // Everything the worker thread touches; the thread keeps it alive as long as it runs.
    struct Worker;

    // Queues `job` for the worker thread, starting the thread with the first job.
    void Post(std::function<void()> job);
    // Starts the worker thread unless it runs. Called with the worker's queue locked.
    void StartWorker();

    std::shared_ptr<Worker> _shared;
    std::thread _thread;
    // What a start put off to the next frame finds the service by; gone with the service.
    std::shared_ptr<LocalRemoteConfigService*> _self = std::make_shared<LocalRemoteConfigService*>(this);
};

}  // namespace platform
