// The browser's HTTP client (see HttpTransfer.h): Emscripten's fetch, which the browser carries
// out on its own and reports back on the main loop; Poll() only looks whether it has finished.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/http/HttpTransfer.h"

namespace platform {
namespace {

class WebHttpTransfer : public HttpTransfer {
  public:
    explicit WebHttpTransfer(const HttpRequest& request) : _request(request) {
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strncpy(attributes.requestMethod, _request.method.c_str(), sizeof attributes.requestMethod - 1);
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attributes.userData = this;
        attributes.onsuccess = &WebHttpTransfer::OnDone;
        attributes.onerror = &WebHttpTransfer::OnDone;
        attributes.onprogress = &WebHttpTransfer::OnProgress;
        for (const auto& [name, value] : _request.headers) {
            _headerPointers.push_back(name.c_str());
            _headerPointers.push_back(value.c_str());
        }
        _headerPointers.push_back(nullptr);
        attributes.requestHeaders = _headerPointers.data();
        if (_request.body) {
            attributes.requestData = _request.body->data();
            attributes.requestDataSize = _request.body->size();
        }
        emscripten_fetch_t* fetch = emscripten_fetch(&attributes, _request.url.c_str());
        // A fetch that could not start has already reported and been closed.
        if (_outcome == Outcome::InProgress) _fetch = fetch;
    }

    ~WebHttpTransfer() override {
        if (_fetch == nullptr) return;
        // Closing a fetch in flight aborts it and reports the abort at once; nobody listens now.
        _fetch->userData = nullptr;
        emscripten_fetch_close(_fetch);
    }

    bool Poll() override { return _outcome != Outcome::InProgress; }

    float downloadProgress() const override {
        if (_outcome != Outcome::InProgress) return 1.f;
        if (_total == 0) return 0.f;
        return std::min(1.f, static_cast<float>(_received) / static_cast<float>(_total));
    }

  private:
    static void OnProgress(emscripten_fetch_t* fetch) {
        auto* self = static_cast<WebHttpTransfer*>(fetch->userData);
        if (self == nullptr) return;
        self->_received = fetch->dataOffset + fetch->numBytes;
        self->_total = fetch->totalBytes;
    }

    // Both ends of a fetch: a status of 0 means no response came (refused, unreachable, blocked).
    static void OnDone(emscripten_fetch_t* fetch) {
        auto* self = static_cast<WebHttpTransfer*>(fetch->userData);
        if (self == nullptr) return;
        self->_status = fetch->status;
        if (fetch->status == 0 || fetch->status == static_cast<unsigned short>(-1)) {
            self->_outcome = Outcome::ConnectionError;
            self->_error = fetch->statusText[0] != '\0' ? fetch->statusText : "Couldn't connect to server";
            self->_status = 0;
        } else {
            self->_outcome = Outcome::Completed;
            self->_statusLine = Trimmed("HTTP " + std::to_string(fetch->status) + " " + fetch->statusText);
            if (fetch->data != nullptr) self->_body.assign(fetch->data, fetch->numBytes);
            self->ReadHeaders(fetch);
        }
        self->_fetch = nullptr;
        emscripten_fetch_close(fetch);
    }

    void ReadHeaders(emscripten_fetch_t* fetch) {
        std::string text(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
        text.resize(emscripten_fetch_get_response_headers(fetch, text.data(), text.size()));
        std::string_view rest(text.c_str());
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (const auto colon = line.find(':'); colon != std::string_view::npos) {
                _responseHeaders.emplace_back(Trimmed(line.substr(0, colon)),
                                              Trimmed(line.substr(colon + 1)));
            }
        }
    }

    // Kept for the transfer's lifetime: the fetch reads the headers and the body from it.
    const HttpRequest _request;
    std::vector<const char*> _headerPointers;
    emscripten_fetch_t* _fetch = nullptr;
    std::uint64_t _received = 0;
    std::uint64_t _total = 0;
};

}  // namespace

std::unique_ptr<HttpTransfer> HttpTransfer::Start(const HttpRequest& request) {
    return std::make_unique<WebHttpTransfer>(request);
}

}  // namespace platform
