/*
 * Gathers the URL, method, headers and body in one record, hands that record to a transfer when
 * sending starts, and copies the outcome back once the transfer has ended. Setup calls belong
 * before SendWebRequest; after it, repeated isDone calls drive the work and run Finish at the end.
 * _result doubles as the finished flag, so the body, status and error text are settled once it
 * leaves InProgress.
 */
#include "kit/net/WebRequest.h"

#include <algorithm>

#include "engine/core/AsciiCase.h"

namespace ZELK {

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

WebRequest::WebRequest(std::string url, std::string method) {
    _request.url = std::move(url);
    _request.method = std::move(method);
}

WebRequest::~WebRequest() = default;

// A replaced header keeps its place and its first spelling: setting "Accept" and then "accept"
// changes the value only.
void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    auto same = std::find_if(_request.headers.begin(), _request.headers.end(),
                             [&](const auto& h) { return engine::EqualsIgnoringCase(h.first, name); });
    if (same != _request.headers.end()) {
        same->second = value;
    } else {
        _request.headers.emplace_back(name, value);
    }
}

void WebRequest::SetBody(std::string bytes) {
    _request.body = std::move(bytes);
}

void WebRequest::SendWebRequest() {
    if (_started) return;
    _started = true;
    _transfer = platform::HttpTransfer::Start(_request);
}

bool WebRequest::isDone() {
    // A finished request is not polled again, so Finish runs once.
    if (_result != Result::InProgress) return true;
    // Before the start _transfer is still null and must not be polled.
    if (!_started) return false;
    if (_transfer->Poll()) Finish();
    return _result != Result::InProgress;
}

void WebRequest::Finish() {
    using Outcome = platform::HttpTransfer::Outcome;
    _responseCode = _transfer->status();
    _body = _transfer->body();
    switch (_transfer->outcome()) {
        case Outcome::DataProcessingError:
            _result = Result::DataProcessingError;
            _error = _transfer->error();
            break;
        case Outcome::ConnectionError:
            _result = Result::ConnectionError;
            _error = _transfer->error();
            break;
        case Outcome::Completed:
        case Outcome::InProgress:
            // Finish runs only after Poll has returned true, so both outcomes are judged by
            // status: 404 becomes ProtocolError with the status line as its error, 302 counts as
            // Success.
            _result = _responseCode >= 400 ? Result::ProtocolError : Result::Success;
            if (_result == Result::ProtocolError) _error = _transfer->statusLine();
            break;
    }
}

float WebRequest::downloadProgress() const {
    if (_result != Result::InProgress) return 1.f;
    return _transfer ? _transfer->downloadProgress() : 0.f;
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    if (!_transfer) return std::nullopt;
    const platform::HttpHeaders& headers = _transfer->responseHeaders();
    // Walking backwards makes the last of several headers with the same name win.
    for (auto header = headers.rbegin(); header != headers.rend(); ++header) {
        if (engine::EqualsIgnoringCase(header->first, name)) return header->second;
    }
    return std::nullopt;
}

}  // namespace ZELK
