/*
 * Answers remote configuration requests on a worker thread that starts on demand and can outlive
 * the service. Post queues each operation as a job and Loop runs the jobs in order; a fetch goes
 * through CheckSource, then Read, which takes the text from ReadHttp or ReadFile and parses it.
 * The result becomes the fetched values, and Activate copies those to the active ones that Keys
 * and GetValue read. Service and thread share one Worker holding the queue, the state and a mutex
 * for each, so the destructor can let go of a stuck thread without freeing the Worker under it.
 */
#include "platform/remote/native/LocalRemoteConfigService.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "platform/http/UrlOrigin.h"
#include "platform/http/native/CurlLibrary.h"

namespace platform {

namespace {

using Clock = std::chrono::system_clock;

constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTransferTimeoutSeconds = 30;
constexpr int kMaxRedirects = 5;

// Whether `text` starts with the lower-case `prefix`, in any case.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char found) {
               return std::tolower(static_cast<unsigned char>(found)) == expected;
           });
}

bool IsHttpAddress(const std::string& source) {
    return StartsWith(source, "http://") || StartsWith(source, "https://");
}

bool CurlSpeaks(const CurlLibrary& curl, const std::string& scheme) {
    const curl_version_info_data* info = curl.version_info(CURLVERSION_NOW);
    for (const char* const* protocol = info->protocols; *protocol; ++protocol) {
        if (scheme == *protocol) return true;
    }
    return false;
}

// The body of an answer, up to the document size limit.
struct Body {
    std::string text;
    bool tooLarge = false;
};

// With 1,048,000 bytes held, 576 more reach the limit of 1,048,576 and are kept; 577 are refused
// whole. The 0 returned then shows up as a plain write error from libcurl, so `tooLarge` is what
// tells ReadHttp the real cause.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    Body& body = *static_cast<Body*>(target);
    const std::size_t bytes = size * count;
    if (body.text.size() + bytes > RemoteConfigService::kMaxDocumentBytes) {
        body.tooLarge = true;
        return 0;  // ends the transfer
    }
    body.text.append(data, bytes);
    return bytes;
}

int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

std::string TooLarge() {
    return "the document is larger than " + std::to_string(RemoteConfigService::kMaxDocumentBytes) + " bytes";
}

struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

}  // namespace

struct LocalRemoteConfigService::Worker {
    // What reading the source gave: the values, or how the fetch failed and why.
    struct Download {
        TaskOutcome outcome = TaskOutcome::Faulted;
        FetchFailureReason reason = FetchFailureReason::Error;
        std::chrono::seconds retryAfter{0};
        std::string why;
        ConfigValues values;

        static Download Failed(std::string why) {
            Download download;
            download.why = std::move(why);
            return download;
        }
    };

    explicit Worker(std::string source) : source(std::move(source)) {}

    void Loop();
    DependencyStatus CheckSource() const;
    TaskOutcome FetchNow(std::chrono::seconds minimumCacheAge);
    Download Read() const;
    Download ReadHttp(std::string& text) const;
    Download ReadFile(std::string& text) const;

    const std::string source;

    // Guards the members from `info` to `active`. It is not held while a source is read or a
    // continuation runs, so a continuation may call Info or GetValue.
    mutable std::mutex stateMutex;
    ConfigInfo info;
    bool hasFetched = false;
    ConfigValues fetched;
    ConfigValues active;

    // Guards the queue and `finished`, and also the service's `_thread`.
    std::mutex queueMutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    // Written under `queueMutex` but atomic, since the fetch job and AbortWhenStopping read it
    // without that lock.
    std::atomic<bool> stopping{false};
    bool finished = false;
    std::condition_variable finishedWake;
};

LocalRemoteConfigService::LocalRemoteConfigService(std::string source)
    : _shared(std::make_shared<Worker>(std::move(source))) {}

LocalRemoteConfigService::~LocalRemoteConfigService() {
    Worker& worker = *_shared;
    std::unique_lock lock(worker.queueMutex);
    // Also the way out when the start was put off to the next frame and has not run: the queued
    // jobs are then destroyed with the worker, uncalled.
    if (!_thread.joinable()) return;  // no operation was ever asked for
    // Set under the lock so the worker cannot miss the wake between testing its condition and
    // sleeping. An HTTP transfer sees the flag through AbortWhenStopping.
    worker.stopping = true;
    worker.wake.notify_all();
    // The wait gives up the lock, which Loop needs to set `finished`; after that the join has next
    // to nothing left to wait for.
    if (worker.finishedWake.wait_for(lock, kStopPatience, [&] { return worker.finished; })) {
        lock.unlock();
        _thread.join();
        return;
    }
    // A continuation that does not return, or a source that does not answer: the worker keeps
    // what it uses alive and ends when it can.
    _thread.detach();
    lock.unlock();
    engine::Log::Warning("remote configuration: the worker did not stop within " +
                         std::to_string(kStopPatience.count()) + " s and is left to end on its own");
}

std::string LocalRemoteConfigService::DefaultSource() {
    return std::string(GUNSIM_SOURCE_ASSETS) + "/remote_config.json";
}

// The job captures neither `this`, which a detached thread may outlive, nor a shared pointer: held
// in the worker's own queue, that would be a cycle keeping a never started worker alive.
void LocalRemoteConfigService::CheckAndFixDependencies(StatusContinuation then) {
    // Jobs run on the worker thread, which holds the worker alive while they run.
    Worker* worker = _shared.get();
    Post([worker, then = std::move(then)] { then(worker->CheckSource()); });
}

void LocalRemoteConfigService::Fetch(std::chrono::seconds minimumCacheAge, Continuation then) {
    Worker* worker = _shared.get();
    Post([worker, minimumCacheAge, then = std::move(then)] {
        const TaskOutcome outcome = worker->FetchNow(minimumCacheAge);
        // After a stop the outcome is dropped, because the service that was asked may be gone.
        if (!worker->stopping) then(outcome);
    });
}

ConfigInfo LocalRemoteConfigService::Info() const {
    std::lock_guard lock(_shared->stateMutex);
    return _shared->info;
}

void LocalRemoteConfigService::Activate(Continuation then) {
    Worker* worker = _shared.get();
    Post([worker, then = std::move(then)] {
        {
            std::lock_guard lock(worker->stateMutex);
            if (worker->hasFetched) worker->active = worker->fetched;
        }
        then(TaskOutcome::Completed);
    });
}

std::vector<std::string> LocalRemoteConfigService::Keys() const {
    std::lock_guard lock(_shared->stateMutex);
    return KeysOf(_shared->active);
}

ConfigValue LocalRemoteConfigService::GetValue(const std::string& key) const {
    std::lock_guard lock(_shared->stateMutex);
    return ValueOf(_shared->active, key);
}

void LocalRemoteConfigService::Post(std::function<void()> job) {
    Worker& worker = *_shared;
    {
        // One lock covers the queue and the `_thread` test, so two first operations on different
        // threads cannot both start a worker.
        std::lock_guard lock(worker.queueMutex);
        worker.jobs.push_back(std::move(job));
        // The worker starts with the first operation: a session that asks for none never pays
        // for a thread.
        if (!_thread.joinable()) {
            // HasCurrent comes first, so Current is called only when there is an engine. Off the
            // main thread the worker starts at once, even during a frame.
            const bool inFrame = engine::Engine::HasCurrent() && engine::Engine::Current().OnMainThread() &&
                                 engine::Engine::Current().inFrame();
            if (!inFrame) {
                StartWorker();
            } else {
                // Each such operation asks; the first start to run starts the thread.
                engine::Engine::Current().Post([self = std::weak_ptr(_self)] {
                    // The pointer has expired if the service was destroyed before the next frame,
                    // and the start is then dropped.
                    if (auto service = self.lock()) {
                        std::lock_guard lock((*service)->_shared->queueMutex);
                        (*service)->StartWorker();
                    }
                });
            }
        }
    }
    // With the start put off nobody is waiting yet; the job is not lost, since Loop tests the
    // queue before it sleeps.
    worker.wake.notify_one();
}

void LocalRemoteConfigService::StartWorker() {
    // The thread owns a copy of the shared pointer, which is what keeps the Worker alive after a
    // detach.
    if (!_thread.joinable()) _thread = std::thread([shared = _shared] { shared->Loop(); });
}

void LocalRemoteConfigService::Worker::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(queueMutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            // Stopping wins over queued jobs. Leaving by break, not return, matters: the
            // destructor waits for `finished`, set after the loop.
            if (stopping) break;
            // Moved out so that it runs unlocked; a continuation that queues another operation
            // would otherwise deadlock in Post.
            job = std::move(jobs.front());
            jobs.pop_front();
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
    std::lock_guard lock(queueMutex);
    jobs.clear();
    finished = true;
    finishedWake.notify_all();
}

DependencyStatus LocalRemoteConfigService::Worker::CheckSource() const {
    if (source.empty()) return DependencyStatus::UnavailableInvalid;
    if (!IsHttpAddress(source)) {
        return source.find("://") == std::string::npos ? DependencyStatus::Available
                                                       : DependencyStatus::UnavailableInvalid;
    }
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return DependencyStatus::UnavailableOther;
    return CurlSpeaks(*curl, StartsWith(source, "https://") ? "https" : "http")
               ? DependencyStatus::Available
               : DependencyStatus::UnavailableMissing;
}

TaskOutcome LocalRemoteConfigService::Worker::FetchNow(std::chrono::seconds minimumCacheAge) {
    {
        std::lock_guard lock(stateMutex);
        const auto now = Clock::now();
        if (hasFetched && now - info.fetchTime < minimumCacheAge) return TaskOutcome::Completed;
        const bool throttled = info.lastFetchStatus == LastFetchStatus::Failure &&
                               info.lastFetchFailureReason == FetchFailureReason::Throttled;
        // Leaves `info` as it is, so the Throttled reason keeps holding back later calls until the
        // end time.
        if (throttled && now < info.throttledEndTime) return TaskOutcome::Faulted;
        info.lastFetchStatus = LastFetchStatus::Pending;
    }
    Download download = CheckSource() == DependencyStatus::Available ? Read() : Download{};
    // Throttled answers and a failed source check carry no `why`, so they are not logged.
    if (download.outcome == TaskOutcome::Faulted && !download.why.empty()) {
        engine::Log::Warning("remote configuration: " + source + " cannot be read: " + download.why);
    }

    std::lock_guard lock(stateMutex);
    const auto now = Clock::now();
    if (download.outcome == TaskOutcome::Completed) {
        fetched = std::move(download.values);
        hasFetched = true;
        info.lastFetchStatus = LastFetchStatus::Success;
        info.fetchTime = now;
    } else {
        // A failure or cancellation keeps the earlier fetched values and `fetchTime`, so a later
        // Fetch can still be served by the cache age test.
        info.lastFetchStatus = LastFetchStatus::Failure;
        info.lastFetchFailureReason = download.reason;
        if (download.reason == FetchFailureReason::Throttled)
            info.throttledEndTime = now + download.retryAfter;
    }
    return download.outcome;
}

LocalRemoteConfigService::Worker::Download LocalRemoteConfigService::Worker::Read() const {
    std::string text;
    Download download = IsHttpAddress(source) ? ReadHttp(text) : ReadFile(text);
    if (download.outcome != TaskOutcome::Completed) return download;
    std::optional<ConfigValues> values = ParseDocument(text, &download.why);
    // The download still says Completed from the transfer, so a parse failure needs a fresh,
    // faulted one.
    if (!values) return Download::Failed(std::move(download.why));
    download.values = std::move(*values);
    return download;
}

LocalRemoteConfigService::Worker::Download LocalRemoteConfigService::Worker::ReadHttp(
    std::string& text) const {
    Download download;
    const CurlLibrary* lib = CurlLibrary::Get();
    if (!lib) return Download::Failed(CurlLibrary::Error());
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(lib->easy_init(), lib->easy_cleanup);
    CURL* curl = handle.get();
    if (!curl) return Download::Failed("libcurl cannot start a transfer");
    Body body;
    // Redirects are followed here, one at a time, so that each target can be checked first.
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which do not suit a transfer on a worker
    // thread.
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    lib->easy_setopt(curl, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
    // An announced length above the limit ends the transfer with CURLE_FILESIZE_EXCEEDED; an
    // answer that does not announce its length is held to the limit by AppendBody.
    lib->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxDocumentBytes));
    lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    lib->easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    lib->easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);
    std::string address = source;
    for (int redirects = 0;; ++redirects) {
        // A redirect's own body must not end up in front of the document. `body` keeps its
        // address, so the pointer given to libcurl stays good.
        body = Body{};
        lib->easy_setopt(curl, CURLOPT_URL, address.c_str());
        const CURLcode result = lib->easy_perform(curl);
        if (result == CURLE_ABORTED_BY_CALLBACK) {
            download.outcome = TaskOutcome::Canceled;
            return download;
        }
        if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED) return Download::Failed(TooLarge());
        if (result != CURLE_OK) return Download::Failed(lib->easy_strerror(result));
        long status = 0;
        lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 300 && status <= 399) {
            char* next = nullptr;
            lib->easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next);
            if (!next) return Download::Failed("HTTP " + std::to_string(status) + " without a Location");
            // `redirects` counts those already followed: the fifth is followed at 4, the sixth
            // refused at 5.
            if (redirects == kMaxRedirects) return Download::Failed("more than 5 redirects");
            const std::optional<std::string> from = UrlOrigin::Of(address);
            // Two missing origins would compare equal, hence the separate test of `from`.
            if (!from || UrlOrigin::Of(next) != from) {
                return Download::Failed("a redirect to another origin is not followed: " +
                                        engine::Json(engine::Json::Value(std::string(next))).excerpt(80));
            }
            // Copied before the next transfer, since `next` points into memory owned by the
            // handle.
            address = next;
            continue;
        }
        if (status == 429 || status == 503) {
            curl_off_t retryAfter = 0;
            lib->easy_getinfo(curl, CURLINFO_RETRY_AFTER, &retryAfter);
            download.reason = FetchFailureReason::Throttled;
            download.retryAfter = RetryAfterOf(retryAfter);
            return download;
        }
        if (status < 200 || status > 299) return Download::Failed("HTTP " + std::to_string(status));
        break;
    }
    text = std::move(body.text);
    download.outcome = TaskOutcome::Completed;
    return download;
}

LocalRemoteConfigService::Worker::Download LocalRemoteConfigService::Worker::ReadFile(
    std::string& text) const {
    // Opening without waiting: a FIFO with no writer must not hold the worker.
    const int fd = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Download::Failed(std::strerror(errno));
    const FileCloser closer{fd};
    struct stat status {};
    // Asks about the opened descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &status) != 0) return Download::Failed(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return Download::Failed("not a regular file");
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxDocumentBytes) return Download::Failed(TooLarge());
    // The file may grow while it is read: one byte past the limit is enough to tell.
    text.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    // A 100-byte file gets 101 bytes of room: once 100 are read, the next read returns 0 and ends
    // the loop. If the file has grown and fills all 101, the buffer is widened to 1,048,577 and
    // reading goes on.
    while (filled <= kMaxDocumentBytes) {
        // A full buffer would ask for zero bytes, and the 0 that read returns would pass for the
        // end of the file.
        if (filled == text.size()) text.resize(kMaxDocumentBytes + 1);
        const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Download::Failed(std::strerror(errno));
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > kMaxDocumentBytes) return Download::Failed(TooLarge());
    // Cuts off the unused zero bytes, which would otherwise reach the parser.
    text.resize(filled);
    Download download;
    download.outcome = TaskOutcome::Completed;
    return download;
}

}  // namespace platform
