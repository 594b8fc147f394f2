#pragma once
// WebRequest: one HTTP request driven without blocking. SendWebRequest starts the transfer;
// every isDone() call then moves it on as far as the sockets allow and answers whether it has
// finished, so a caller on the main loop polls it between frames. The response body is kept
// in memory. HTTP error statuses (400 and up) finish as ProtocolError, with the status kept.
//
//     WebRequest request("http://127.0.0.1:8080/items", "PUT");
//     request.SetBody("{}");
//     request.SendWebRequest();
//     while (!request.isDone()) co_await Delay(10ms);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <curl/curl.h>

namespace ZELK {

class WebRequest {
  public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    WebRequest(std::string url, std::string method);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return _url; }
    const std::string& method() const { return _method; }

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
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    void Finish(CURLcode code);

    std::string _url;
    std::string _method;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::optional<std::string> _upload;

    CURL* _easy = nullptr;
    CURLM* _multi = nullptr;
    curl_slist* _headerList = nullptr;
    bool _started = false;

    Result _result = Result::InProgress;
    std::string _error;
    std::int64_t _responseCode = 0;
    std::string _statusLine;
    std::string _body;
    std::vector<std::pair<std::string, std::string>> _responseHeaders;
};

// "InProgress", "Success", "ConnectionError", "ProtocolError" or "DataProcessingError".
const char* to_string(WebRequest::Result result);

}  // namespace ZELK
