#pragma once
// ZELK::Observer: the kit's event bus, a scene component. Each key holds an ordered list of
// callbacks; the same callback subscribed twice is called twice. An error raised by one
// callback is logged and the others still run. Every operation returns the bus for chaining.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "foundation/ZELK/Singleton.h"

namespace ZELK {

class Observer : public Singleton<Observer> {
  public:
    using Callback = engine::Delegate<void(std::any value)>;

    Observer& Subcribe(const std::string& key, Callback callback);
    // Removes the first callback equal to the given one.
    Observer& UnSubcribe(const std::string& key, const Callback& callback);
    Observer& Notify(const std::string& key, const std::any& value);

  private:
    std::map<std::string, std::vector<Callback>> Listeners;
};

}  // namespace ZELK
