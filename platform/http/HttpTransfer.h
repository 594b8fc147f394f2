#pragma once
// HttpTransfer: one HTTP request carried out without blocking by the build's HTTP client,
// libcurl on the desktop and the browser's fetch in the web build. Poll() moves it on as far as
// it can go without waiting and answers whether it has finished; redirects are followed and the
// last response is the one kept. Main thread only.
//
// On the desktop a request is limited as the remote configuration's are: http and https only, at
// most 5 redirects and only on the request's own origin (scheme, host and port), a body of at
// most kMaxBodyBytes, 10 s to connect and 30 s for the whole transfer. A refused redirect or a
// timeout is a ConnectionError, a body past the limit a DataProcessingError.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    // Without a body the request sends none.
    std::optional<std::string> body;
};

class HttpTransfer {
  public:
    // Completed: a response arrived, whatever its status. The two errors: no response (refused,
    // unreachable, timed out, aborted) or a response that could not be taken in.
    enum class Outcome { InProgress, Completed, ConnectionError, DataProcessingError };
    static constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 20;

    // Starts the request with the build's client.
    static std::unique_ptr<HttpTransfer> Start(const HttpRequest& request);
    virtual ~HttpTransfer() = default;

    virtual bool Poll() = 0;
    // Share of the response body received, 0 to 1; 0 while its length is unknown.
    virtual float downloadProgress() const = 0;

    Outcome outcome() const { return _outcome; }
    // What went wrong when there was no response ("Couldn't connect to server").
    const std::string& error() const { return _error; }
    std::int64_t status() const { return _status; }
    // The response's status line ("HTTP/1.1 404 Not Found").
    const std::string& statusLine() const { return _statusLine; }
    const std::string& body() const { return _body; }
    // In the order received; a name may appear more than once.
    const HttpHeaders& responseHeaders() const { return _responseHeaders; }

  protected:
    // The text without blanks (spaces, tabs, line ends) at either end, as header lines are read.
    static std::string Trimmed(std::string_view text) {
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!text.empty() && blank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && blank(text.back()))
            text.remove_suffix(1);
        return std::string(text);
    }

    Outcome _outcome = Outcome::InProgress;
    std::string _error;
    std::int64_t _status = 0;
    std::string _statusLine;
    std::string _body;
    HttpHeaders _responseHeaders;
};

}  // namespace platform
