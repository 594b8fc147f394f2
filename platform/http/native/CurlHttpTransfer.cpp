// The desktop's HTTP client (see HttpTransfer.h): one libcurl easy handle on a multi handle of
// its own, moved on by Poll().
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/http/HttpTransfer.h"
#include "platform/http/UrlOrigin.h"
#include "platform/http/native/CurlLibrary.h"

namespace platform {
namespace {

// The remote configuration's limits, for every request: a server that stalls, answers without
// end or sends the app elsewhere cannot hold it.
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTransferTimeoutSeconds = 30;
constexpr int kMaxRedirects = 5;

class CurlHttpTransfer : public HttpTransfer {
  public:
    explicit CurlHttpTransfer(const HttpRequest& request) : _request(request) {
        if (!_curl) {
            _outcome = Outcome::ConnectionError;
            _error = CurlLibrary::Error();
            return;
        }
        _easy = _curl->easy_init();
        _multi = _curl->multi_init();
        if (_easy == nullptr || _multi == nullptr) {
            _outcome = Outcome::ConnectionError;
            _error = "Cannot start the request";
            return;
        }
        _curl->easy_setopt(_easy, CURLOPT_URL, _request.url.c_str());
        _curl->easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        _curl->easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, after their origin is checked: the request's headers
        // (an access token) must not reach another server.
        _curl->easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 0L);
        _curl->easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        _curl->easy_setopt(_easy, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
        _curl->easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
        _curl->easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlHttpTransfer::OnBody);
        _curl->easy_setopt(_easy, CURLOPT_WRITEDATA, this);
        _curl->easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &CurlHttpTransfer::OnHeader);
        _curl->easy_setopt(_easy, CURLOPT_HEADERDATA, this);
        if (_request.body) {
            _curl->easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(_request.body->size()));
            _curl->easy_setopt(_easy, CURLOPT_POSTFIELDS, _request.body->data());
        }
        const std::string& method = _request.method;
        if (method != "GET" && method != "POST") {
            _curl->easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        } else if (method == "GET" && _request.body) {
            _curl->easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, "GET");
        }
        for (const auto& [name, value] : _request.headers) {
            _headerList = _curl->slist_append(_headerList, (name + ": " + value).c_str());
        }
        // The body goes at once, without waiting for a "100 Continue" first.
        _headerList = _curl->slist_append(_headerList, "Expect:");
        _curl->easy_setopt(_easy, CURLOPT_HTTPHEADER, _headerList);
        _curl->multi_add_handle(_multi, _easy);
    }

    ~CurlHttpTransfer() override {
        if (_multi != nullptr && _easy != nullptr) _curl->multi_remove_handle(_multi, _easy);
        if (_easy != nullptr) _curl->easy_cleanup(_easy);
        if (_multi != nullptr) _curl->multi_cleanup(_multi);
        if (_curl) _curl->slist_free_all(_headerList);
    }

    bool Poll() override {
        if (_outcome != Outcome::InProgress) return true;
        int running = 0;
        _curl->multi_perform(_multi, &running);
        int left = 0;
        while (CURLMsg* message = _curl->multi_info_read(_multi, &left)) {
            if (message->msg == CURLMSG_DONE) Finish(message->data.result);
        }
        return _outcome != Outcome::InProgress;
    }

    float downloadProgress() const override {
        if (_outcome != Outcome::InProgress) return 1.f;
        curl_off_t length = -1;
        curl_off_t received = 0;
        _curl->easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        _curl->easy_getinfo(_easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        if (length <= 0) return 0.f;
        return std::min(1.f, static_cast<float>(received) / static_cast<float>(length));
    }

  private:
    void Finish(CURLcode code) {
        long status = 0;
        _curl->easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        _status = status;
        if (code == CURLE_OK && status >= 300 && status <= 399 && Redirect(status)) return;
        if (_refusal) {
            _outcome = Outcome::ConnectionError;
            _error = *_refusal;
        } else if (_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            _outcome = Outcome::DataProcessingError;
            _error = "the response body is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        } else if (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING) {
            _outcome = Outcome::DataProcessingError;
            _error = _curl->easy_strerror(code);
        } else if (code != CURLE_OK) {
            _outcome = Outcome::ConnectionError;
            _error = _curl->easy_strerror(code);
        } else {
            _outcome = Outcome::Completed;
        }
    }

    // Starts the request again at the response's Location when it is on the same origin; answers
    // false when the response is the one to keep (no Location) or the redirect is refused.
    bool Redirect(long status) {
        char* location = nullptr;
        _curl->easy_getinfo(_easy, CURLINFO_REDIRECT_URL, &location);
        if (location == nullptr) return false;
        const std::string next = location;
        if (_redirects == kMaxRedirects) {
            _refusal = "more than " + std::to_string(kMaxRedirects) + " redirects";
            return false;
        }
        const std::optional<std::string> from = UrlOrigin::Of(_address);
        if (!from || UrlOrigin::Of(next) != from) {
            _refusal = "a redirect to another origin is not followed";
            return false;
        }
        ++_redirects;
        _address = next;
        _curl->multi_remove_handle(_multi, _easy);
        _curl->easy_setopt(_easy, CURLOPT_URL, _address.c_str());
        // As browsers do: 303, and 301 or 302 after a POST, go on as a GET without the body.
        if (status == 303 || ((status == 301 || status == 302) && _request.method == "POST")) {
            _curl->easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, nullptr);
            _curl->easy_setopt(_easy, CURLOPT_HTTPGET, 1L);
        }
        _curl->multi_add_handle(_multi, _easy);
        return true;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<CurlHttpTransfer*>(self);
        if (transfer->_body.size() + size * count > kMaxBodyBytes) {
            transfer->_tooLarge = true;
            return 0;  // ends the transfer
        }
        transfer->_body.append(data, size * count);
        return size * count;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<CurlHttpTransfer*>(self);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            // Each response of a redirect chain starts afresh; the last one is what the caller sees.
            transfer->_statusLine = Trimmed(line);
            transfer->_responseHeaders.clear();
            transfer->_body.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            transfer->_responseHeaders.emplace_back(Trimmed(line.substr(0, colon)),
                                                    Trimmed(line.substr(colon + 1)));
        }
        return size * count;
    }

    const CurlLibrary* const _curl = CurlLibrary::Get();
    // Kept for the transfer's lifetime: libcurl reads the body from it as it goes.
    const HttpRequest _request;
    // Where the request is now, after the redirects followed.
    std::string _address = _request.url;
    int _redirects = 0;
    // Why the last response was not followed on, or that its body passed the limit.
    std::optional<std::string> _refusal;
    bool _tooLarge = false;
    CURL* _easy = nullptr;
    CURLM* _multi = nullptr;
    curl_slist* _headerList = nullptr;
};

}  // namespace

std::unique_ptr<HttpTransfer> HttpTransfer::Start(const HttpRequest& request) {
    return std::make_unique<CurlHttpTransfer>(request);
}

}  // namespace platform
