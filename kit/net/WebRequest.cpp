#include "kit/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace ZELK {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// libcurl's global set-up is not thread-safe; it runs once, before the first handle.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

const char* to_string(WebRequest::Result result) {
    switch (result) {
        case WebRequest::Result::InProgress:
            return "InProgress";
        case WebRequest::Result::Success:
            return "Success";
        case WebRequest::Result::ConnectionError:
            return "ConnectionError";
        case WebRequest::Result::ProtocolError:
            return "ProtocolError";
        case WebRequest::Result::DataProcessingError:
            return "DataProcessingError";
    }
    return "InProgress";
}

WebRequest::WebRequest(std::string url, std::string method)
    : _url(std::move(url)), _method(std::move(method)) {
    InitCurlOnce();
}

WebRequest::~WebRequest() {
    if (_multi != nullptr && _easy != nullptr) curl_multi_remove_handle(_multi, _easy);
    if (_easy != nullptr) curl_easy_cleanup(_easy);
    if (_multi != nullptr) curl_multi_cleanup(_multi);
    curl_slist_free_all(_headerList);
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    auto same = std::find_if(_headers.begin(), _headers.end(),
                             [&](const auto& h) { return SameName(h.first, name); });
    if (same != _headers.end()) {
        same->second = value;
    } else {
        _headers.emplace_back(name, value);
    }
}

void WebRequest::SetBody(std::string bytes) {
    _upload = std::move(bytes);
}

void WebRequest::SendWebRequest() {
    if (_started) return;
    _started = true;
    _easy = curl_easy_init();
    _multi = curl_multi_init();
    if (_easy == nullptr || _multi == nullptr) {
        _result = Result::ConnectionError;
        _error = "Cannot start the request";
        return;
    }
    curl_easy_setopt(_easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
    if (_upload) {
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_upload->size()));
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, _upload->data());
    }
    if (_method != "GET" && _method != "POST") {
        curl_easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, _method.c_str());
    } else if (_method == "GET" && _upload) {
        curl_easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, "GET");
    }
    for (const auto& [name, value] : _headers) {
        _headerList = curl_slist_append(_headerList, (name + ": " + value).c_str());
    }
    // The body goes at once, without waiting for a "100 Continue" first.
    _headerList = curl_slist_append(_headerList, "Expect:");
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headerList);
    curl_multi_add_handle(_multi, _easy);
}

bool WebRequest::isDone() {
    if (_result != Result::InProgress) return true;
    if (!_started) return false;
    int running = 0;
    curl_multi_perform(_multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        if (message->msg == CURLMSG_DONE) Finish(message->data.result);
    }
    return _result != Result::InProgress;
}

void WebRequest::Finish(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    _responseCode = status;
    if (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING) {
        _result = Result::DataProcessingError;
        _error = curl_easy_strerror(code);
    } else if (code != CURLE_OK) {
        _result = Result::ConnectionError;
        _error = curl_easy_strerror(code);
    } else if (status >= 400) {
        _result = Result::ProtocolError;
        _error = _statusLine;
    } else {
        _result = Result::Success;
    }
}

float WebRequest::downloadProgress() const {
    if (_result != Result::InProgress) return 1.f;
    if (_easy == nullptr) return 0.f;
    curl_off_t length = -1;
    curl_off_t received = 0;
    curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_easy_getinfo(_easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    if (length <= 0) return 0.f;
    return std::min(1.f, static_cast<float>(received) / static_cast<float>(length));
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    for (auto header = _responseHeaders.rbegin(); header != _responseHeaders.rend(); ++header) {
        if (SameName(header->first, name)) return header->second;
    }
    return std::nullopt;
}

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<WebRequest*>(self)->_body.append(data, size * count);
    return size * count;
}

std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // Each response of a redirect chain starts afresh; the last one is what the caller sees.
        request->_statusLine = Trimmed(line);
        request->_responseHeaders.clear();
        request->_body.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        request->_responseHeaders.emplace_back(Trimmed(line.substr(0, colon)),
                                               Trimmed(line.substr(colon + 1)));
    }
    return size * count;
}

}  // namespace ZELK
