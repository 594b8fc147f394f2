#pragma once
// WebRequest: one HTTP request driven without blocking (by the build's HTTP client,
// platform::HttpTransfer). SendWebRequest starts the transfer; every isDone() call then moves it
// on as far as it can go without waiting and answers whether it has finished, so a caller on the main loop
// polls it between frames. The response body is kept in memory. HTTP error statuses (400 and up) finish as
// ProtocolError, with the status kept.
//
//     WebRequest request("http://127.0.0.1:8080/items", "PUT");
//     request.SetBody("{}");
//     request.SendWebRequest();
//     while (!request.isDone()) co_await Delay(10ms);
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/HttpTransfer.h"

namespace ZELK {

class WebRequest {
  public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    WebRequest(std::string url, std::string method);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return _request.url; }
    const std::string& method() const { return _request.method; }

    // Sets a header, replacing one of the same name (names compare without letter case).
    void SetRequestHeader(const std::string& name, const std::string& value);
    // The bytes sent as the request body; without a call the request has none.
    void SetBody(std::string bytes);

    // Starts the transfer; later calls do nothing.
    void SendWebRequest();
    // Moves the transfer on without waiting and answers whether it has finished.
    bool isDone();
    // Share of the response body received, 0 to 1; 0 while its length is unknown.
    float downloadProgress() const;

    Result result() const { return _result; }
    // What went wrong ("HTTP/1.1 404 Not Found", "Couldn't connect to server"); empty on success.
    const std::string& error() const { return _error; }
    std::int64_t responseCode() const { return _responseCode; }
    const std::string& text() const { return _body; }
    // The last response header of that name (without letter case), or nothing.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

  private:
    void Finish();

    platform::HttpRequest _request;
    std::unique_ptr<platform::HttpTransfer> _transfer;
    bool _started = false;

    Result _result = Result::InProgress;
    std::string _error;
    std::int64_t _responseCode = 0;
    std::string _body;
};

// "InProgress", "Success", "ConnectionError", "ProtocolError" or "DataProcessingError".
const char* to_string(WebRequest::Result result);

}  // namespace ZELK
