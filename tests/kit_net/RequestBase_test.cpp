// RequestBase against a real HTTP server on the loopback address.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/log/LogEntry.h"
#include "kit/net/RequestBase.h"
#include "tests/harness/Harness.h"
#include "tests/kit_net/HttpTestServer.h"

namespace gunsim::test {
namespace {

using ZELK::RequestBase;

// Sends requests from the engine's main loop to a local server and checks three sides of each:
// what the server received, which callback ran, and what was logged. A request only makes progress
// while frames are stepped, so tests either call Finish, which steps until the task completes, or
// step the engine clock themselves. Errors gives a copy of the error entries logged so far. In
// each test the server is declared before the requests that use it, so it outlives them.
class RequestBaseTest : public EngineTest {
  protected:
    // Runs 10 ms frames until the task has finished; the reply comes over a real socket, so
    // this gives it up to ten seconds of wall-clock time.
    RequestBase* Finish(engine::Task<RequestBase*>& task) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < giveUp) {
            engine().Step(0.010);
            std::this_thread::yield();
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.await_resume();
    }
    std::vector<engine::LogEntry> Errors() {
        std::vector<engine::LogEntry> errors;
        for (const auto& entry : log().entries()) {
            if (entry.level == engine::LogLevel::Error) errors.push_back(entry);
        }
        return errors;
    }
};

TEST_F(RequestBaseTest, PutSendsTheBodyWithTheJsonHeadersAndReportsDone) {
    HttpTestServer server(HttpTestServer::Answer("200 OK", R"({"ok":true})", {"x-access-token: t0ken"}));
    RequestBase request(server.url(), "{}", RequestBase::RequestType::PUT);
    request.setHeader("content-type", "text/plain").setHeader("X-Extra", "1");
    int done = 0;
    int failed = 0;
    // The comparison adds 1 only if the callback is handed this very request, so done checks
    // identity as well as the number of calls.
    auto task =
        request.Send([&](RequestBase& r) { done += &r == &request; }, [&](RequestBase&) { ++failed; });

    EXPECT_EQ(Finish(task), &request);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "PUT");
    // Had the two been sent side by side, the server would have stored "text/plain,
    // application/json" here.
    EXPECT_EQ(received[0].body, "{}");
    // The JSON content type replaces the one set before, rather than joining it.
    EXPECT_EQ(received[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(received[0].headers.at("accept"), "application/json");
    EXPECT_EQ(received[0].headers.at("x-extra"), "1");
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_EQ(request.response(), R"({"ok":true})");
    // Taken from the x-access-token header of the response, not from its body.
    EXPECT_EQ(request.access_token(), "t0ken");
    EXPECT_EQ(request.getResHeader("missing"), std::nullopt);
    EXPECT_FLOAT_EQ(request.progress(), 1.f);
    EXPECT_TRUE(Errors().empty());
}

// An empty string and nullopt count alike as no body: the DELETE and the PUT both arrive as a POST
// of length 0. The third request, made with no type, stays a GET and sends no length at all.
TEST_F(RequestBaseTest, WithoutABodyEveryTypeGoesOutAsAnEmptyPost) {
    HttpTestServer server(HttpTestServer::Answer("200 OK", ""));
    RequestBase deleteWithoutBody(server.url(), "", RequestBase::RequestType::DELETE);
    RequestBase putWithoutBody(server.url(), std::nullopt, RequestBase::RequestType::PUT);
    RequestBase get(server.url("/list"));
    // Each request is finished before the next is sent, so the received list is in sending order
    // and can be checked by index.
    auto a = deleteWithoutBody.Send(nullptr, nullptr);
    Finish(a);
    auto b = putWithoutBody.Send(nullptr, nullptr);
    Finish(b);
    auto c = get.Send(nullptr, nullptr);
    Finish(c);

    const auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(received[i].method, "POST");
        EXPECT_EQ(received[i].body, "");
        EXPECT_EQ(received[i].headers.at("content-length"), "0");
    }
    EXPECT_EQ(received[2].method, "GET");
    EXPECT_EQ(received[2].target, "/list");
    // Uses count because at() would throw for a header that is absent.
    EXPECT_EQ(received[2].headers.count("content-length"), 0u);
}

TEST_F(RequestBaseTest, AnErrorStatusIsLoggedOnceAndGoesToOnFail) {
    HttpTestServer server(HttpTestServer::Answer("404 Not Found", "no such item"));
    RequestBase request(server.url("/gone"));
    std::int64_t codeSeen = 0;
    std::string bodySeen;
    bool done = false;
    auto task = request.Send([&](RequestBase&) { done = true; },
                             [&](RequestBase& r) {
                                 // Status and body are copied inside the callback, which shows
                                 // that both are already filled in when the failure handler runs.
                                 codeSeen = r.responseCode();
                                 bodySeen = r.response();
                             });
    Finish(task);

    EXPECT_FALSE(done);
    EXPECT_EQ(codeSeen, 404);
    EXPECT_EQ(bodySeen, "no such item");
    const auto errors = Errors();
    // One entry covers the whole failure: the URL, the kind of error, then the status line as the
    // server sent it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "send request--> " + server.url("/gone") +
                                     "---- FAIL!!! \n ProtocolError\n HTTP/1.1 404 Not Found");
}

TEST_F(RequestBaseTest, AnUnreachableServerIsAConnectionError) {
    std::string url;
    {
        // This server lives only long enough to be given a port. Once the scope ends nothing
        // listens there, so the request below is refused.
        HttpTestServer closed(HttpTestServer::Silent());
        url = closed.url();
    }
    RequestBase request(url);
    bool failed = false;
    auto task = request.Send(nullptr, [&](RequestBase&) { failed = true; });
    Finish(task);
    EXPECT_TRUE(failed);
    ASSERT_EQ(Errors().size(), 1u);
    // Only the start is compared, because the rest is the transport's own error text.
    EXPECT_TRUE(
        Errors()[0].message.starts_with("send request--> " + url + "---- FAIL!!! \n ConnectionError\n "));
}

TEST_F(RequestBaseTest, AnOnDoneThatThrowsIsLoggedAndTheTaskStillEndsWithTheRequest) {
    HttpTestServer server(HttpTestServer::Answer("200 OK", "{}"));
    RequestBase request(server.url());
    auto task = request.Send([](RequestBase&) { throw std::runtime_error("bad answer"); }, nullptr);

    EXPECT_EQ(Finish(task), &request);
    // The exception stops at the request: it becomes a log entry with its type and message, while
    // whoever awaits the task sees a normal end.
    EXPECT_FALSE(task.IsFaulted());
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message,
              "request--> " + server.url() + "---- invoke done error: \n std::runtime_error: bad answer");
}

TEST_F(RequestBaseTest, ASilentServerEndsThePollAfterFourMinutesOnTheFailurePath) {
    // At 100 frames a second every frame is one 10 ms wait; at 60 a second the waits are fewer
    // and longer, and the limit is still the same 240 s.
    for (double frame : {0.010, 1.0 / 60}) {
        SCOPED_TRACE(frame);
        // Each pass expects exactly two errors, so those of the pass before have to go first.
        log().Clear();
        HttpTestServer server(HttpTestServer::Silent());
        RequestBase request(server.url());
        int failures = 0;
        auto task = request.Send(nullptr, [&](RequestBase&) {
            ++failures;
            throw std::logic_error("fail handler broke");
        });
        // Measured on the engine's unscaled clock, so four minutes are 24000 steps of 10 ms or
        // 14400 of a sixtieth, and no real waiting. The start is subtracted because the second
        // pass begins on a clock that has already advanced.
        const double start = engine::NanosToSeconds(engine().clock().unscaled);
        auto runUntil = [&](double seconds) {
            while (engine::NanosToSeconds(engine().clock().unscaled) - start < seconds)
                engine().Step(frame);
        };
        // A run can overshoot by less than one frame. Even with the longer frame of about 16.7 ms
        // this stops before 239.97 s, short of the limit, and the next run ends past it.
        runUntil(239.95);
        EXPECT_FALSE(task.IsCompleted());
        runUntil(240.05);
        ASSERT_TRUE(task.IsCompleted());

        EXPECT_EQ(task.await_resume(), &request);
        EXPECT_EQ(failures, 1);
        // Still not done, since no response ever came; the failure handler ran because the wait
        // ended.
        EXPECT_FALSE(request.isDone());
        const auto errors = Errors();
        // First the timeout, logged as InProgress with no error text after it, then the exception
        // thrown by the handler itself.
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0].message, "send request--> " + server.url() + "---- FAIL!!! \n InProgress\n ");
        EXPECT_EQ(errors[1].message, "request--> " + server.url() +
                                         "---- invoke fail error: \n std::logic_error: fail handler broke");
    }
}

}  // namespace
}  // namespace gunsim::test
