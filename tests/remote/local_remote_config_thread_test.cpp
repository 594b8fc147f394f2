// The local remote-configuration service against real sources: the shipped file, files written
// by the test and an HTTP server on the loopback address. Its continuations run on its worker.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/log/CaptureSink.h"
#include "engine/log/Log.h"

#include "platform/remote/native/LocalRemoteConfigService.h"
#include "tests/harness/Harness.h"
#include "tests/kit_net/HttpTestServer.h"

namespace {

using namespace std::chrono_literals;
using gunsim::test::HttpTestServer;
using platform::DependencyStatus;
using platform::FetchFailureReason;
using platform::LastFetchStatus;
using platform::LocalRemoteConfigService;
using platform::TaskOutcome;

// Drives the remote configuration service through its asynchronous steps: check the source, fetch
// a document, activate it, then read the values. The helpers below turn each callback into a
// blocking call with a time limit, so a test reads as a plain sequence and a lost callback fails
// it instead of hanging it. Fetched values become readable only after activation, so tests that
// read values activate first. The later tests turn to the worker itself: when it starts, which
// thread calls back and how destruction treats work still under way.
constexpr auto kPatience = 10s;
constexpr const char* kPath = "/remote_config.json";

// A loopback port that nothing listens on.
int ClosedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address asks for port 0, so the kernel picks a free one and getsockname reads back
    // which. The socket is never put into the listening state, so a connection to that port is
    // refused.
    const bool bound = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(probe);
    // Port 0 would make the "unreachable" case pass for the wrong reason.
    if (!bound) throw std::runtime_error("no free loopback port to probe");
    return ntohs(address.sin_port);
}

// Starts one operation and waits for its continuation; the answer stays valid if it comes late.
template <class Result, class Start>
std::optional<Result> Await(Start start) {
    // The continuation shares ownership of the promise, so an answer that arrives after the wait
    // has given up still writes to live memory.
    auto answer = std::make_shared<std::promise<Result>>();
    start([answer](Result result) { answer->set_value(result); });
    auto future = answer->get_future();
    // An empty optional compares unequal to every expected outcome, so a timeout shows up as a
    // failed check at the caller.
    if (future.wait_for(kPatience) != std::future_status::ready) return std::nullopt;
    return future.get();
}

// The default age of zero accepts no cached values, so the source is asked again unless the
// service is throttled.
std::optional<TaskOutcome> Fetch(LocalRemoteConfigService& service, std::chrono::seconds age = 0s) {
    return Await<TaskOutcome>([&](auto then) { service.Fetch(age, then); });
}

std::optional<TaskOutcome> Activate(LocalRemoteConfigService& service) {
    return Await<TaskOutcome>([&](auto then) { service.Activate(then); });
}

std::optional<DependencyStatus> CheckDependencies(LocalRemoteConfigService& service) {
    return Await<DependencyStatus>([&](auto then) { service.CheckAndFixDependencies(then); });
}

// Writes `text` to the file `name` in `dir` and gives its path.
std::string WriteFile(const gunsim::test::TempDir& dir, const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the content is on file before
    // the path is handed out.
    std::ofstream(dir.path() / name) << text;
    return (dir.path() / name).string();
}

// FORCE_UPDATE is a string that itself contains JSON, so the tests parse it a second time after
// reading the value.
constexpr const char* kDocument = R"({"ad_time_show": 45, "stun_gun_lock_list": "stun_1, stun_3",
                                      "FORCE_UPDATE": "{\"version\": \"2.0\", \"force\": true}"})";

TEST(LocalRemoteConfigService, ShippedDocumentHoldsEveryKeyWithItsDefault) {
    // Without an argument the service uses its default source, the document shipped with the
    // program.
    LocalRemoteConfigService service;
    EXPECT_EQ(CheckDependencies(service), DependencyStatus::Available);
    EXPECT_EQ(Fetch(service), TaskOutcome::Completed);
    EXPECT_TRUE(service.Keys().empty()) << "fetched values are not active before activation";
    ASSERT_EQ(Activate(service), TaskOutcome::Completed);

    // The keys are expected in byte order, which puts capital letters before small ones.
    EXPECT_EQ(service.Keys(), (std::vector<std::string>{
                                  "FORCE_UPDATE", "ad_inter_on_pick_gun", "ad_inter_time_off", "ad_time_show",
                                  "show_ad_on_reload", "special_gun_lock_list", "stun_gun_lock_list"}));
    EXPECT_FALSE(service.GetValue("ad_inter_time_off").BooleanValue());
    EXPECT_EQ(service.GetValue("ad_time_show").LongValue(), 30);
    EXPECT_EQ(service.GetValue("special_gun_lock_list").StringValue(), "special_4, special_5");
    EXPECT_EQ(service.GetValue("stun_gun_lock_list").StringValue(), "stun_2, stun_4");
    EXPECT_EQ(service.GetValue("show_ad_on_reload").StringValue(), "0");
    EXPECT_FALSE(service.GetValue("ad_inter_on_pick_gun").BooleanValue());
    const auto forceUpdate = nlohmann::json::parse(service.GetValue("FORCE_UPDATE").StringValue());
    EXPECT_EQ(forceUpdate["version"], GUNSIM_VERSION);
    EXPECT_EQ(forceUpdate["force"], false);
    // An unknown key gives a default-constructed value rather than an error.
    EXPECT_EQ(service.GetValue("missing"), platform::ConfigValue());
}

TEST(LocalRemoteConfigService, ReadsDocumentFromFileAndFromHttpServer) {
    gunsim::test::TempDir dir;
    HttpTestServer server(HttpTestServer::Answer("200 OK", kDocument));
    // Schemes are read without regard to case.
    const std::string upperCase = "HTTP://" + server.url(kPath).substr(std::string("http://").size());
    for (const std::string& source :
         {WriteFile(dir, "remote.json", kDocument), server.url(kPath), upperCase}) {
        SCOPED_TRACE(source);
        LocalRemoteConfigService service(source);
        EXPECT_EQ(CheckDependencies(service), DependencyStatus::Available);
        // Taken before the fetch, so the recorded fetch time can be shown to belong to this fetch
        // and not to an earlier moment.
        const auto before = std::chrono::system_clock::now();
        EXPECT_EQ(Fetch(service), TaskOutcome::Completed);
        const platform::ConfigInfo info = service.Info();
        EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
        EXPECT_GE(info.fetchTime, before);
        ASSERT_EQ(Activate(service), TaskOutcome::Completed);
        EXPECT_EQ(service.GetValue("ad_time_show").LongValue(), 45);
        EXPECT_EQ(service.GetValue("stun_gun_lock_list").StringValue(), "stun_1, stun_3");
        EXPECT_EQ(nlohmann::json::parse(service.GetValue("FORCE_UPDATE").StringValue())["force"], true);
    }
    // Three sources were read but only two over HTTP, once with each spelling of the scheme.
    EXPECT_EQ(server.received().size(), 2u);
}

TEST(LocalRemoteConfigService, BadSourcesEndInFetchErrorAndLeaveNothingActive) {
    gunsim::test::TempDir dir;
    // The body is a valid document on purpose: the status alone has to make the fetch fail.
    HttpTestServer serverError(HttpTestServer::Answer("500 Internal Server Error", kDocument));
    HttpTestServer notJson(HttpTestServer::Answer("200 OK", "<html>maintenance</html>"));
    const struct {
        const char* what;
        std::string source;
    } cases[] = {
        {"missing file", WriteFile(dir, "unused", "") + ".absent"},
        {"truncated document", WriteFile(dir, "truncated.json", R"({"ad_time_show": )")},
        {"array instead of object", WriteFile(dir, "array.json", "[1, 2]")},
        {"empty file", WriteFile(dir, "empty.json", "")},
        {"nested 100,000 deep",
         WriteFile(dir, "deep.json",
                   R"({"a": )" + std::string(100000, '[') + std::string(100000, ']') + "}")},
        {"number out of range", WriteFile(dir, "huge.json", R"({"ad_time_show": 1e400})")},
        {"server error", serverError.url(kPath)},
        {"answer that is not JSON", notJson.url(kPath)},
        {"unreachable address", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/c.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalRemoteConfigService service(c.source);
        EXPECT_EQ(Fetch(service), TaskOutcome::Faulted);
        const platform::ConfigInfo info = service.Info();
        EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Error);
        // Activation completes even though there is nothing to activate, so its outcome does not
        // tell whether values exist. The key list does.
        EXPECT_EQ(Activate(service), TaskOutcome::Completed);
        EXPECT_TRUE(service.Keys().empty());
    }
}

TEST(LocalRemoteConfigService, ThrottledServerIsLeftAloneUntilRetryAfterOfAtMostADay) {
    // The first wait is taken as given. The second is far longer than a day and must be cut to 24
    // hours, not overflow when added to the current time.
    const struct {
        const char* header;
        std::chrono::seconds wait;
    } cases[] = {
        {"Retry-After: 120", 120s},
        {"Retry-After: 99999999999999999", 24h},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        HttpTestServer server(HttpTestServer::Answer("429 Too Many Requests", "", {c.header}));
        LocalRemoteConfigService service(server.url(kPath));
        const auto before = std::chrono::system_clock::now();
        EXPECT_EQ(Fetch(service), TaskOutcome::Faulted);
        const platform::ConfigInfo info = service.Info();
        EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
        // The service reads the clock somewhere between the two moments used here. The wait added
        // to the time before the fetch is the lower bound, and added to the time after it the
        // upper bound.
        EXPECT_GE(info.throttledEndTime, before + c.wait);
        EXPECT_LE(info.throttledEndTime, std::chrono::system_clock::now() + c.wait);

        // This fetch fails without a request, although its age of zero would otherwise demand a
        // fresh answer. The server's count stays at 1.
        EXPECT_EQ(Fetch(service), TaskOutcome::Faulted);
        EXPECT_EQ(server.received().size(), 1u);
    }
}

TEST(LocalRemoteConfigService, MinimumCacheAgeDecidesWhetherTheSourceIsAskedAgain) {
    HttpTestServer server(HttpTestServer::Answer("200 OK", kDocument));
    LocalRemoteConfigService service(server.url(kPath));
    EXPECT_EQ(Fetch(service), TaskOutcome::Completed);
    // The values fetched a moment ago are younger than an hour, so the fetch completes from them
    // and no second request is made.
    EXPECT_EQ(Fetch(service, 3600s), TaskOutcome::Completed);
    EXPECT_EQ(server.received().size(), 1u);
    // An age of zero rules out the same cached values, so the server is asked a second time.
    EXPECT_EQ(Fetch(service, 0s), TaskOutcome::Completed);
    EXPECT_EQ(server.received().size(), 2u);
}

TEST(LocalRemoteConfigService, DependencyCheckJudgesTheSource) {
    // No server is started for the HTTP addresses, so the check must not depend on an answer from
    // them. The scheme is read without regard to case here too.
    const struct {
        std::string source;
        DependencyStatus expected;
    } cases[] = {
        {LocalRemoteConfigService::DefaultSource(), DependencyStatus::Available},
        {"http://127.0.0.1/remote_config.json", DependencyStatus::Available},
        {"HTTPS://127.0.0.1/remote_config.json", DependencyStatus::Available},
        {"", DependencyStatus::UnavailableInvalid},
        {"ftp://127.0.0.1/remote_config.json", DependencyStatus::UnavailableInvalid},
    };
    for (const auto& c : cases) {
        LocalRemoteConfigService service(c.source);
        EXPECT_EQ(CheckDependencies(service), c.expected) << c.source;
    }
}

TEST(LocalRemoteConfigService, ContinuationsRunOnAWorkerThread) {
    LocalRemoteConfigService service;
    // The fetch outcome is dropped and the identity of the thread running the continuation is
    // passed on in its place.
    const auto worker = Await<std::thread::id>(
        [&](auto then) { service.Fetch(0s, [then](TaskOutcome) { then(std::this_thread::get_id()); }); });
    // Guards the dereference below: the optional is empty if the continuation did not run in time.
    ASSERT_TRUE(worker);
    EXPECT_NE(*worker, std::this_thread::get_id());
}

// The threads of this process, as the kernel lists them.
std::ptrdiff_t ThreadCount() {
    // Linux lists one directory per thread here, so the number of entries is the number of
    // threads.
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
}

// A frame does not wait for the worker to start (a launch's first frame asks for the remote
// configuration): an operation asked for during a frame starts it with the next frame.
TEST(LocalRemoteConfigService, AnOperationAskedDuringAFrameStartsTheWorkerWithTheNextFrame) {
    // Declared before the service so that it outlives it.
    engine::Engine engine;
    LocalRemoteConfigService service;
    auto answer = std::make_shared<std::promise<TaskOutcome>>();
    // Counted after the engine and the service are built but before any operation is asked for, so
    // a later rise comes from the operation.
    const std::ptrdiff_t threads = ThreadCount();
    // Posting makes the fetch run inside the first step. Called directly here, it would be asked
    // for outside a frame and would not test the delay.
    engine.Post([&] { service.Fetch(0s, [answer](TaskOutcome outcome) { answer->set_value(outcome); }); });
    engine.Step(1.0 / 60);
    EXPECT_EQ(ThreadCount(), threads) << "no thread started in the frame that asked";
    engine.Step(1.0 / 60);
    // At least the worker (a thread sanitizer starts a thread of its own with the first one).
    EXPECT_GT(ThreadCount(), threads);
    auto future = answer->get_future();
    ASSERT_EQ(future.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(future.get(), TaskOutcome::Completed);
}

// A server that never answers, or stops sending halfway through the body, does not hold up
// destruction.
TEST(LocalRemoteConfigService, DestroyingItAbortsATransferInFlightWithoutCallingBack) {
    HttpTestServer silent(HttpTestServer::Silent());
    HttpTestServer stalled(HttpTestServer::Raw([](const std::string&, const HttpTestServer::Send& send) {
        // Announces 100 bytes but sends only the first 17, so the client goes on waiting for the
        // rest of the body.
        send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n{\"ad_time_show\": ");
        // Sending nothing serves as a test of whether the connection is still open. The handler
        // ends when the client has closed it.
        while (send({}))
            std::this_thread::sleep_for(20ms);
    }));
    for (HttpTestServer* server : {&silent, &stalled}) {
        SCOPED_TRACE(server == &silent ? "no answer" : "half a body");
        // Lives outside the block below, so the callback's reference stays valid for as long as
        // the service exists and the flag can be read after its destruction.
        std::atomic<bool> calledBack{false};
        const auto start = std::chrono::steady_clock::now();
        {
            LocalRemoteConfigService service(server->url(kPath));
            service.Fetch(0s, [&](TaskOutcome) { calledBack = true; });
            // Waits until the request has reached the server. Without this the service might be
            // destroyed before the transfer had begun, and the test would prove nothing.
            while (server->received().size() == 0 && std::chrono::steady_clock::now() - start < kPatience) {
                std::this_thread::yield();
            }
            // Confirms that the fetch is still open just before the closing brace destroys the
            // service.
            EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Pending);
        }
        // Measured from before the service was built, so the limit covers connecting as well as
        // stopping.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        EXPECT_FALSE(calledBack);
    }
}

// A document of exactly `bytes` bytes: {"pad":"xxx..."}.
std::string DocumentOfSize(std::size_t bytes) {
    // The text around the padding takes 10 bytes, 8 before it and 2 after, so a size of 100 gets
    // 90 letters. The size must be at least 10, or the unsigned subtraction wraps round.
    return R"({"pad":")" + std::string(bytes - 10, 'x') + R"("})";
}

TEST(LocalRemoteConfigService, DocumentsPastTheSizeLimitAndSourcesThatAreNoFilesAreRefused) {
    constexpr std::size_t kLimit = LocalRemoteConfigService::kMaxDocumentBytes;
    gunsim::test::TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    // An ordinary open for reading blocks on a FIFO until a writer appears, and none does here.
    // The service has to refuse such a source instead of waiting on it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    HttpTestServer large(HttpTestServer::Answer("200 OK", DocumentOfSize(kLimit + 1)));
    // No length given and no end: the answer must be cut off at the limit, not kept in memory.
    HttpTestServer endless(HttpTestServer::Raw([](const std::string&, const HttpTestServer::Send& send) {
        send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n{\"pad\":\"");
        const std::string chunk(64 * 1024, 'x');
        // Runs until the client closes the connection, so the handler depends on the service
        // cutting the answer off.
        while (send(chunk)) {
        }
    }));
    // The first two cases fix the boundary: a document of exactly the limit is accepted and one
    // byte more is refused.
    const struct {
        const char* what;
        std::string source;
        TaskOutcome expected;
    } cases[] = {
        {"file at the limit", WriteFile(dir, "limit.json", DocumentOfSize(kLimit)), TaskOutcome::Completed},
        {"file past the limit", WriteFile(dir, "large.json", DocumentOfSize(kLimit + 1)),
         TaskOutcome::Faulted},
        {"answer past the limit", large.url(kPath), TaskOutcome::Faulted},
        {"answer without end", endless.url(kPath), TaskOutcome::Faulted},
        {"FIFO without a writer", fifo, TaskOutcome::Faulted},
        {"directory", dir.path().string(), TaskOutcome::Faulted},
        {"endless device", "/dev/zero", TaskOutcome::Faulted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalRemoteConfigService service(c.source);
        EXPECT_EQ(Fetch(service), c.expected);
        // Covers both directions at once: the reason is Error when the fetch was refused, and must
        // not be Error when it completed.
        EXPECT_EQ(service.Info().lastFetchFailureReason == FetchFailureReason::Error,
                  c.expected == TaskOutcome::Faulted);
    }
    // Some bytes past the limit are expected, since socket buffers take in data before the client
    // reads it. The factor of 64 leaves room for that and still catches a client that keeps on
    // reading.
    EXPECT_LT(endless.bytesSent(), 64 * kLimit) << "the endless answer was read on";
}

TEST(LocalRemoteConfigService, RedirectsAreFollowedWithinTheOriginOnly) {
    HttpTestServer document(HttpTestServer::Answer("200 OK", kDocument));
    // Keeps the port and path of the same server and changes only the host name, so a refusal must
    // come from comparing names. The literal's size counts its terminating zero, hence the minus
    // one.
    const std::string otherHost =
        "http://localhost:" + document.url(kPath).substr(sizeof "http://127.0.0.1:" - 1);
    // The server's own address, known once it runs.
    std::mutex selfMutex;
    // Set by the test after the server is up and read in its handler, so both sides take the lock.
    std::string self;
    HttpTestServer server(
        HttpTestServer::Raw([&](const std::string& target, const HttpTestServer::Send& send) {
            const auto redirect = [&](const std::string& location) {
                send("HTTP/1.1 302 Found\r\nLocation: " + location +
                     "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            };
            if (target == "/moved") {
                send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(std::strlen(kDocument)) +
                     "\r\nConnection: close\r\n\r\n" + kDocument);
            } else if (target == "/same") {
                redirect("/moved");
            } else if (target == "/loop") {
                redirect("/loop");
            } else if (target == "/other-host") {
                redirect(otherHost);
            } else if (target == "/other-port") {
                redirect(document.url(kPath));
            } else if (target == "/other-scheme") {
                std::lock_guard lock(selfMutex);
                redirect("https://" + self.substr(sizeof "http://" - 1));
            }
        }));
    {
        std::lock_guard lock(selfMutex);
        self = server.url("/moved");
    }
    // Only the first case ends at the document. The loop stays within the origin but never reaches
    // an answer, and the last three each change one part of the origin.
    const struct {
        const char* target;
        TaskOutcome expected;
    } cases[] = {
        {"/same", TaskOutcome::Completed},       {"/loop", TaskOutcome::Faulted},
        {"/other-host", TaskOutcome::Faulted},   {"/other-port", TaskOutcome::Faulted},
        {"/other-scheme", TaskOutcome::Faulted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        LocalRemoteConfigService service(server.url(c.target));
        EXPECT_EQ(Fetch(service), c.expected);
    }
    // Both the other name and the other port lead to this server, so an empty list shows that the
    // redirects were refused before any request went out.
    EXPECT_TRUE(document.received().empty()) << "a redirect left the origin";
}

TEST(LocalRemoteConfigService, DestructionDoesNotWaitForAContinuationThatNeverReturns) {
    auto log = std::make_shared<engine::CaptureSink>();
    engine::Log::AddSink(log);
    // Both promises are shared with the continuation, which may still be running after the service
    // is gone and this function has returned.
    auto release = std::make_shared<std::promise<void>>();
    auto entered = std::make_shared<std::promise<void>>();
    const auto start = std::chrono::steady_clock::now();
    {
        LocalRemoteConfigService service(LocalRemoteConfigService::DefaultSource());
        // The continuation holds the worker until the test releases it, so the service is
        // destroyed while its thread is stuck in foreign code.
        service.Activate([release, entered](TaskOutcome) {
            entered->set_value();
            release->get_future().wait();
        });
        // Makes sure the continuation is already running. Otherwise the service could stop before
        // calling it and there would be nothing to wait for.
        ASSERT_EQ(entered->get_future().wait_for(kPatience), std::future_status::ready);
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    // The destructor may wait its full patience for the worker before letting go. The extra 3
    // seconds allow for a slow machine.
    EXPECT_LT(waited, LocalRemoteConfigService::kStopPatience + 3s);
    EXPECT_TRUE(log->Find("left to end on its own"));
    engine::Log::RemoveSink(log);
    // Comes after the measurement on purpose. Released earlier, the worker could end normally and
    // the log line about being left to itself would not appear. Released now, the thread can
    // finish.
    release->set_value();
}

}  // namespace
