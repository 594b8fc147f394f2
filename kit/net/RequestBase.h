#pragma once
// RequestBase: one request to a JSON web service. Build it (GET, or a method with a UTF-8 text
// body), set headers, Send once, then read what came back. Send polls the request every 10 ms
// of engine time without blocking and hands the finished request to onDone or onFail; errors
// those callbacks raise are logged, never passed on.
//
//     RequestBase request(url, R"({"name":"x"})", RequestBase::RequestType::PUT);
//     request.setHeader("x-access-token", token);
//     co_await request.Send([](RequestBase& done) { Use(done.response()); }, nullptr);
//
// NOTE: the caller keeps the object alive until Send's task has finished.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "kit/net/WebRequest.h"

namespace ZELK {

class RequestBase {
  public:
    enum class RequestType : std::int32_t { GET = 0, POST = 1, PUT = 2, DELETE = 3 };
    using Callback = std::function<void(RequestBase&)>;

    // A GET request for endPoin.
    explicit RequestBase(std::string endPoin);
    // A request of `type` with postData as its body; with no body it is a POST with an empty
    // body, whatever `type` says.
    RequestBase(std::string endPoin, std::optional<std::string> postData, RequestType type);
    virtual ~RequestBase() = default;

    RequestBase& setHeader(const std::string& name, const std::string& value);
    // Sends with the JSON content headers, waits for the end (or 240 s of engine time) and
    // reports to onDone or onFail; either may be empty. The result is this request. Callable
    // from any thread: from another thread the request goes out from the main thread at the
    // next frame, and the callbacks run there.
    engine::Task<RequestBase*> Send(Callback onDone, Callback onFail);

    std::optional<std::string> getResHeader(const std::string& key) const;
    bool isDone() const { return request->result() != WebRequest::Result::InProgress; }
    float progress() const { return request->downloadProgress(); }
    std::optional<std::string> access_token() const { return getResHeader("x-access-token"); }
    const std::string& response() const { return request->text(); }
    std::int64_t responseCode() const { return request->responseCode(); }

  protected:
    std::unique_ptr<WebRequest> request;

  private:
    // Runs a caller's callback; what it raises becomes an error line ending in `what`.
    void Invoke(const Callback& callback, const char* what);
};

// "GET", "POST", "PUT" or "DELETE": the HTTP method of that type.
const char* to_string(RequestBase::RequestType type);

}  // namespace ZELK
