// LoopbackHttpServer: a one-answer HTTP server on 127.0.0.1 for tests. Every request gets the
// same reply; a holding server accepts the connection and never answers.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// One worker thread takes connections one after another, while the test thread only constructs the
// server, reads its counters and destroys it. Accepting and reading wait through polls of at most
// 20 ms, so the worker soon notices the stop flag and the join in the destructor stays short.
class LoopbackHttpServer {
  public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;
        bool hold = false;
    };
    static Reply Answer(int status, std::string body, std::vector<std::string> headers = {}) {
        return Reply{status, std::move(body), std::move(headers), false};
    }
    static Reply Holding() { return Reply{200, "", {}, true}; }

    explicit LoopbackHttpServer(Reply reply) : _reply(std::move(reply)) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Port 0 lets the system choose a free port, so tests running side by side do not collide.
        // The number chosen is known only after the bind.
        sockaddr_in address = LoopbackAddress(0);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 8);
        _port = PortOf(_listener);
        // Started last, because Serve uses the listener at once.
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        // The flag has to be up before the join, as Serve loops until it sees it. The listener is
        // closed after the join because the worker still polls it until then.
        _stopping = true;
        _thread.join();
        ::close(_listener);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/remote_config.json"; }
    // Raised after the request is read and before the reply goes out, so a client holding its
    // reply has already been counted. Requests to a holding server count too.
    int requests() const { return _requests; }

    // A loopback port that nothing listens on.
    static int ClosedPort() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = LoopbackAddress(0);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        const int port = PortOf(probe);
        ::close(probe);
        return port;
    }

  private:
    static sockaddr_in LoopbackAddress(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static int PortOf(int socket) {
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &length);
        return ntohs(bound.sin_port);
    }
    // Waits up to 20 ms for `socket` to be readable.
    static bool Readable(int socket) {
        pollfd entry{socket, POLLIN, 0};
        return ::poll(&entry, 1, 20) > 0;
    }

    void Serve() {
        while (!_stopping) {
            if (!Readable(_listener)) continue;
            const int connection = ::accept(_listener, nullptr, nullptr);
            if (connection < 0) continue;
            ReadRequest(connection);
            ++_requests;
            // Keeps the connection open without a reply until the destructor raises the flag.
            // Closing it sooner would end the client's wait.
            while (_reply.hold && !_stopping)
                Readable(connection);
            if (!_reply.hold) Answer(connection);
            ::close(connection);
        }
    }
    void ReadRequest(int connection) {
        std::string request;
        char buffer[1024];
        // A blank line ends the request's headers. The search covers all text received so far,
        // since those four bytes may arrive split over two reads.
        while (request.find("\r\n\r\n") == std::string::npos && !_stopping) {
            if (!Readable(connection)) continue;
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
    }
    // MSG_NOSIGNAL makes sending to a client that has hung up fail with an error. Without it,
    // SIGPIPE would end the test process.
    void Answer(int connection) {
        std::string response = "HTTP/1.1 " + std::to_string(_reply.status) + " Reply\r\n";
        for (const auto& header : _reply.headers)
            response += header + "\r\n";
        response += "Content-Length: " + std::to_string(_reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        response += _reply.body;
        ::send(connection, response.data(), response.size(), MSG_NOSIGNAL);
    }

    const Reply _reply;
    int _listener = -1;
    int _port = 0;
    // Written by the test thread and read by the worker, hence atomic.
    std::atomic<bool> _stopping{false};
    std::atomic<int> _requests{0};
    std::thread _thread;
};

}  // namespace testing_support
