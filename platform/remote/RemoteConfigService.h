// RemoteConfigService: remote key/value configuration that is fetched once, activated, then read.
// Every asynchronous operation takes a continuation, which the service calls on one of its worker
// threads (never inside the call that started the operation). Continuations of operations that
// are still outstanding when the service is destroyed are not called.
#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/remote/ConfigValue.h"

namespace platform {

// What the dependency check found. Everything but Available means the service cannot run.
enum class DependencyStatus { Available, UnavailableInvalid, UnavailableMissing, UnavailableOther };
// The member name of a status, as it is written into log lines ("UnavailableMissing").
const char* to_string(DependencyStatus status);

// How an asynchronous operation ended.
enum class TaskOutcome { Completed, Canceled, Faulted };

enum class LastFetchStatus { Success, Failure, Pending };
// Why the last fetch failed: Invalid when nothing has been fetched yet, Throttled when the server
// asked us to come back later, Error for everything else (unreachable, bad answer, bad document).
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};
    // When the last successful fetch finished.
    std::chrono::system_clock::time_point fetchTime{};
};

class RemoteConfigService {
  public:
    using StatusContinuation = std::function<void(DependencyStatus)>;
    using Continuation = std::function<void(TaskOutcome)>;

    // Documents larger than this are refused, from a file or over http(s) alike.
    static constexpr std::size_t kMaxDocumentBytes = 1 << 20;
    // A server that throttles without saying for how long is left alone for a minute; a longer
    // wait than a day is cut to a day.
    static constexpr std::chrono::seconds kDefaultRetryAfter{60};
    static constexpr std::chrono::seconds kMaxRetryAfter{24 * 3600};

    // How long to leave a throttling server alone, given the seconds of its Retry-After (zero or
    // less when it gave none, or a date).
    static std::chrono::seconds RetryAfterOf(long long givenSeconds);

    // The values of a document's text: each member of the top-level object by name, a string
    // as it stands and anything else as its JSON text. Empty, with the reason in `error` if
    // given, when the text is not a JSON object.
    static std::optional<ConfigValues> ParseDocument(std::string_view text, std::string* error = nullptr);

    virtual ~RemoteConfigService() = default;

    // Checks that everything the service needs is present and usable.
    virtual void CheckAndFixDependencies(StatusContinuation then) = 0;
    // Fetches the values from the source unless the last successful fetch is younger than
    // `minimumCacheAge`; zero always goes to the source. The values are not active until Activate.
    virtual void Fetch(std::chrono::seconds minimumCacheAge, Continuation then) = 0;
    // The state of the most recent fetch.
    virtual ConfigInfo Info() const = 0;
    // Makes the last fetched values the active ones.
    virtual void Activate(Continuation then) = 0;
    // The keys of all active values.
    virtual std::vector<std::string> Keys() const = 0;
    // The active value of `key`, or the empty value when there is none.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace platform
