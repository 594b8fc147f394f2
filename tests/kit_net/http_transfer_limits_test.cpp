// The desktop HTTP client's limits, against real servers on the loopback address: only http and
// https, redirects only on the request's own origin and at most five, a bounded body.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/http/HttpTransfer.h"
#include "tests/kit_net/HttpTestServer.h"

namespace gunsim::test {
namespace {

using platform::HttpTransfer;

// Polls the transfer until it ends, for at most ten seconds of wall-clock time.
std::unique_ptr<HttpTransfer> Transfer(const platform::HttpRequest& request) {
    auto transfer = HttpTransfer::Start(request);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Poll both drives the wait and reports the end, so the sleep only sets the pace. The steady
    // clock keeps a system time change from moving the deadline.
    while (!transfer->Poll() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A transfer that ran into the deadline fails here but is still returned, so the caller's own
    // checks run as well.
    EXPECT_NE(transfer->outcome(), HttpTransfer::Outcome::InProgress);
    return transfer;
}

// Builds a complete answer. The header comes without its line break, which is added here; an empty
// header adds none, because a bare line break would end the header section before Content-Length.
std::string Response(const std::string& statusLine, const std::string& header, const std::string& body = "") {
    return "HTTP/1.1 " + statusLine + "\r\n" + header + (header.empty() ? "" : "\r\n") +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

TEST(HttpTransferLimits, RedirectsAreFollowedOnlyOnTheirOwnOrigin) {
    HttpTestServer elsewhere(HttpTestServer::Answer("200 OK", "taken"));
    // The handler holds a reference to the other server, which is declared first and therefore
    // outlives this one.
    HttpTestServer server(
        HttpTestServer::Raw([&](const std::string& target, const HttpTestServer::Send& send) {
            if (target == "/start") send(Response("302 Found", "Location: /end"));
            if (target == "/end") send(Response("200 OK", "", "arrived"));
            if (target == "/away")
                send(Response("307 Temporary Redirect", "Location: " + elsewhere.url("/steal")));
            if (target == "/loop") send(Response("302 Found", "Location: /loop"));
        }));

    auto followed =
        Transfer({server.url("/start"), "POST", {{"x-access-token", "secret"}}, std::string("{}")});
    EXPECT_EQ(followed->outcome(), HttpTransfer::Outcome::Completed);
    EXPECT_EQ(followed->body(), "arrived");
    const auto received = server.received();
    // One request for /start and one for /end, in that order, so index 1 is the request made after
    // the redirect.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].method, "GET") << "a 302 after a POST goes on as a GET";
    EXPECT_EQ(received[1].headers.at("x-access-token"), "secret");

    // The other server differs only in its port, and that is enough to make it another origin.
    auto away = Transfer({server.url("/away"), "GET", {{"x-access-token", "secret"}}, std::nullopt});
    EXPECT_EQ(away->outcome(), HttpTransfer::Outcome::ConnectionError);
    EXPECT_EQ(away->error(), "a redirect to another origin is not followed");
    EXPECT_TRUE(elsewhere.received().empty()) << "the token never reached the other server";

    auto loop = Transfer({server.url("/loop"), "GET", {}, std::nullopt});
    EXPECT_EQ(loop->outcome(), HttpTransfer::Outcome::ConnectionError);
    EXPECT_EQ(loop->error(), "more than 5 redirects");
    // Two requests came from /start and one from /away. The loop adds six: the first request and
    // the five redirects that are followed before the sixth is refused.
    EXPECT_EQ(server.received().size(), 2u + 1u + 6u);
}

TEST(HttpTransferLimits, ABodyWithoutEndIsCutAtTheLimit) {
    HttpTestServer server(HttpTestServer::Raw([](const std::string&, const HttpTestServer::Send& send) {
        // Without a Content-Length the client cannot refuse the answer by its announced size and
        // has to count what arrives. At 64 KiB a block, 16 blocks reach the limit of 1048576
        // bytes.
        if (!send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
        const std::string block(64 * 1024, 'x');
        // The loop ends once a send fails, which is how the handler learns that the client has
        // hung up.
        while (send(block)) {
        }
    }));
    auto transfer = Transfer({server.url("/endless"), "GET", {}, std::nullopt});
    EXPECT_EQ(transfer->outcome(), HttpTransfer::Outcome::DataProcessingError);
    EXPECT_EQ(transfer->error(), "the response body is larger than 1048576 bytes");
    EXPECT_LE(transfer->body().size(), HttpTransfer::kMaxBodyBytes);
}

TEST(HttpTransferLimits, OnlyHttpAndHttpsAreSpoken) {
    // The file URL names a path that many Linux systems have, so the empty body checked below also
    // shows that no local content came through.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
        auto transfer = Transfer({url, "GET", {}, std::nullopt});
        EXPECT_EQ(transfer->outcome(), HttpTransfer::Outcome::ConnectionError) << url;
        EXPECT_TRUE(transfer->body().empty()) << url;
    }
}

}  // namespace
}  // namespace gunsim::test
