#pragma once
// AdEvent<Args...>: an event of an ad SDK. Listeners subscribe a handler; the SDK (or a test's
// fake) invokes the event and every handler runs, in subscription order. A handler subscribed
// twice runs twice, as SDK events do.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(const Args&...)>;

    void Subscribe(Handler handler) { _handlers.push_back(std::move(handler)); }

    // Runs the handlers subscribed before the call; an exception from one ends the call.
    void Invoke(const Args&... args) const {
        const std::vector<Handler> handlers = _handlers;
        for (const Handler& handler : handlers)
            handler(args...);
    }

    std::size_t subscriberCount() const { return _handlers.size(); }

  private:
    std::vector<Handler> _handlers;
};

}  // namespace platform
