// HttpTestServer: an HTTP server on 127.0.0.1 for the request tests. It records every request
// it reads (method, target, headers, body) and answers each with the reply it was given; a
// silent server reads the request and never answers; a raw reply writes each answer byte by
// byte (a body without end, another answer for each target).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace gunsim::test {

// Listens on a loopback port and handles one connection at a time on a background thread: accept,
// read the whole request, record it, answer from the fixed reply, close. The constructor has the
// port bound and known before the thread starts, so url() can be used as soon as it returns. The
// serving and reading loops wait in polls of at most 20 ms and look at _stopping between them,
// which is how the destructor gets the thread to end. The list of requests is shared with the test
// under a mutex.
class HttpTestServer {
  public:
    // Sends bytes to the client; false once the client is gone or the server is stopping.
    using Send = std::function<bool(std::string_view)>;
    using RawAnswer = std::function<void(const std::string& target, const Send& send)>;
    struct Reply {
        std::string statusLine = "200 OK";
        std::string body;
        std::vector<std::string> headers;
        bool silent = false;
        // Runs on the server thread. It has to return before the next connection is accepted or
        // the destructor's join can finish, so an endless answer must stop when send gives false.
        RawAnswer raw;
    };
    static Reply Answer(std::string statusLine, std::string body, std::vector<std::string> headers = {}) {
        return Reply{std::move(statusLine), std::move(body), std::move(headers), false, {}};
    }
    static Reply Silent() { return Reply{"200 OK", "", {}, true, {}}; }
    static Reply Raw(RawAnswer answer) { return Reply{"", "", {}, false, std::move(answer)}; }
    struct Received {
        std::string method;
        std::string target;
        // Header names in lower case; a name sent twice keeps both values, joined by ", ".
        std::map<std::string, std::string> headers;
        // The header lines as they came, in order and with their original case, which the map
        // above loses.
        std::vector<std::string> headerLines;
        std::string body;
    };

    explicit HttpTestServer(Reply reply) : _reply(std::move(reply)) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 8);
        // The port was left at zero, so bind took a free one chosen by the system; getsockname
        // reads back which.
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last, because Serve uses the listener from its first step.
        _thread = std::thread([this] { Serve(); });
    }
    ~HttpTestServer() {
        _stopping = true;
        // Joined before the listener is closed, since the thread may still be polling that
        // descriptor.
        _thread.join();
        ::close(_listener);
    }

    std::string url(const std::string& path = "/items") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // Bytes a raw reply has sent.
    std::size_t bytesSent() const { return _sent; }
    std::vector<Received> received() const {
        std::lock_guard guard(_mutex);
        return _received;
    }

  private:
    // Waits up to 20 ms for the socket to have something to read.
    static bool Readable(int socket) {
        pollfd entry{socket, POLLIN, 0};
        // Also true when the peer has hung up; the recv that follows then returns 0 and ends the
        // read.
        return ::poll(&entry, 1, 20) > 0;
    }

    void Serve() {
        while (!_stopping) {
            if (!Readable(_listener)) continue;
            const int connection = ::accept(_listener, nullptr, nullptr);
            if (connection < 0) continue;
            Received request;
            if (Read(connection, request)) {
                // Recorded before the answer goes out, so a test that has its response will find
                // the request in received().
                std::lock_guard guard(_mutex);
                _received.push_back(request);
            }
            // Holds the connection open without a byte until the server is destroyed; no further
            // connection is accepted meanwhile.
            while (_reply.silent && !_stopping)
                Readable(connection);
            if (_reply.raw) {
                _reply.raw(request.target, [&](std::string_view bytes) {
                    if (_stopping) return false;
                    // MSG_NOSIGNAL turns a write to a closed connection into an error return;
                    // without it SIGPIPE would end the test process.
                    const ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                    if (sent > 0) _sent += static_cast<std::size_t>(sent);
                    // A partial send still adds to the byte count but is reported as false.
                    return sent == static_cast<ssize_t>(bytes.size());
                });
            } else if (!_reply.silent) {
                Answer(connection);
            }
            ::close(connection);
        }
    }

    // Collects bytes until the head and the announced body are both there. With a head of 50 bytes
    // and a content length of 2 it waits for 50 + 4 + 2 = 56 bytes; with no content length it is
    // done at the blank line.
    bool Read(int connection, Received& request) {
        std::string data;
        std::size_t headEnd = std::string::npos;
        std::size_t bodyLength = 0;
        while (!_stopping) {
            if (headEnd == std::string::npos) {
                // Searches from the start each time, because the four bytes may be split between
                // two reads.
                headEnd = data.find("\r\n\r\n");
                if (headEnd != std::string::npos) bodyLength = Parse(data.substr(0, headEnd), request);
            }
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength) {
                request.body = data.substr(headEnd + 4, bodyLength);
                return true;
            }
            if (!Readable(connection)) continue;
            char buffer[4096];
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return false;
            data.append(buffer, static_cast<std::size_t>(got));
        }
        return false;
    }

    // Fills the request line and headers; answers the body's length.
    static std::size_t Parse(const std::string& head, Received& request) {
        std::size_t lineStart = 0;
        bool first = true;
        // The head comes without its closing line break, so the last line runs to the end of the
        // string and lineStart then lands two past it, which ends the loop.
        while (lineStart <= head.size()) {
            std::size_t lineEnd = head.find("\r\n", lineStart);
            if (lineEnd == std::string::npos) lineEnd = head.size();
            const std::string line = head.substr(lineStart, lineEnd - lineStart);
            if (first) {
                const std::size_t space = line.find(' ');
                request.method = line.substr(0, space);
                // For "PUT /items HTTP/1.1" the spaces are at 3 and 10, so this takes 10 - 3 - 1 =
                // 6 characters from index 4: "/items".
                request.target = line.substr(space + 1, line.rfind(' ') - space - 1);
                first = false;
            } else if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (char& c : name)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                std::string value = line.substr(colon + 1);
                // For a value of nothing but spaces the search gives npos, and the erase empties
                // the string.
                value.erase(0, value.find_first_not_of(' '));
                request.headerLines.push_back(line);
                auto& slot = request.headers[name];
                slot = slot.empty() ? value : slot + ", " + value;
            }
            lineStart = lineEnd + 2;
        }
        const auto length = request.headers.find("content-length");
        return length == request.headers.end() ? 0 : std::stoul(length->second);
    }

    void Answer(int connection) {
        std::string response = "HTTP/1.1 " + _reply.statusLine + "\r\n";
        for (const auto& header : _reply.headers)
            response += header + "\r\n";
        // The server closes after each answer, and the header says so, which keeps the client from
        // reusing the connection.
        response += "Content-Length: " + std::to_string(_reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        response += _reply.body;
        ::send(connection, response.data(), response.size(), MSG_NOSIGNAL);
    }

    const Reply _reply;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<std::size_t> _sent{0};
    mutable std::mutex _mutex;
    std::vector<Received> _received;
    std::thread _thread;
};

}  // namespace gunsim::test
