#include "kit/net/RequestBase.h"

#include <chrono>

#include "foundation/Debug.h"
#include "kit/root/ErrorText.h"

namespace ZELK {

using namespace std::chrono_literals;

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
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetRequestHeader("Accept", "application/json");
    request->SendWebRequest();
    double timer = 0;
    while (!request->isDone() && timer < 240000) {
        co_await engine::Delay(10ms);
        timer += 10;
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
