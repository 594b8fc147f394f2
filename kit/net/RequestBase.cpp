#include "kit/net/RequestBase.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "foundation/Debug.h"
#include "kit/root/ErrorText.h"

namespace ZELK {

using namespace std::chrono_literals;

namespace {
// How long Send polls an unfinished request: 24,000 waits of 10 ms, about four minutes.
constexpr engine::Nanos kWaitLimit = std::chrono::nanoseconds(240s).count();
}  // namespace

const char* to_string(RequestBase::RequestType type) {
    switch (type) {
        case RequestBase::RequestType::GET:
            return "GET";
        case RequestBase::RequestType::POST:
            return "POST";
        case RequestBase::RequestType::PUT:
            return "PUT";
        case RequestBase::RequestType::DELETE:
            return "DELETE";
    }
    return "GET";
}

RequestBase::RequestBase(std::string endPoin)
    : request(std::make_unique<WebRequest>(std::move(endPoin), "GET")) {}

RequestBase::RequestBase(std::string endPoin, std::optional<std::string> postData, RequestType type) {
    if (!postData || postData->empty()) {
        request = std::make_unique<WebRequest>(std::move(endPoin), "POST");
        request->SetBody("");
        return;
    }
    request = std::make_unique<WebRequest>(std::move(endPoin), to_string(type));
    // std::string already holds the UTF-8 bytes; they go out as they are.
    request->SetBody(std::move(*postData));
}

RequestBase& RequestBase::setHeader(const std::string& name, const std::string& value) {
    request->SetRequestHeader(name, value);
    return *this;
}

std::optional<std::string> RequestBase::getResHeader(const std::string& key) const {
    return request->GetResponseHeader(key);
}

engine::Task<RequestBase*> RequestBase::Send(Callback onDone, Callback onFail) {
    // Polling waits on the engine's timers, which only the main thread may touch: a request sent
    // from another thread goes out from the main thread, at the start of the next frame.
    co_await engine::ToMainThread();
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetRequestHeader("Accept", "application/json");
    request->SendWebRequest();
    // A wait resumes at most once a frame, so the limit counts the time that passed, not waits.
    const engine::Clock& clock = engine::Engine::Current().clock();
    const engine::Nanos start = clock.unscaled;
    while (!request->isDone() && clock.unscaled - start < kWaitLimit) {
        co_await engine::Delay(10ms);
    }
    if (request->result() == WebRequest::Result::Success) {
        Invoke(onDone, "---- invoke done error: \n ");
    } else {
        game::Debug::LogError("send request--> " + request->url() + "---- FAIL!!! \n " +
                              to_string(request->result()) + "\n " + request->error());
        Invoke(onFail, "---- invoke fail error: \n ");
    }
    co_return this;
}

void RequestBase::Invoke(const Callback& callback, const char* what) {
    if (!callback) return;
    try {
        callback(*this);
    } catch (...) {
        game::Debug::LogError("request--> " + request->url() + what + CurrentErrorText());
    }
}

}  // namespace ZELK
