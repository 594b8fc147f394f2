#pragma once
// Observer: the game's global event bus. Each topic holds a set of callbacks; a callback is
// identified by the method and the object it calls, so a listener removes itself with a
// callback made afresh from the same pair. An error raised by a callback ends the
// notification and reaches the notifier.
#include <any>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Delegate.h"
#include "foundation/Singleton.h"

namespace game {

using CallBackObserver = engine::Delegate<void(std::any data)>;

class Observer : public Singleton<Observer> {
  public:
    // Adding a callback equal to one already under the topic changes nothing.
    void AddObserver(const std::string& topicName, CallBackObserver callbackObserver);
    void RemoveObserver(const std::string& topicName, const CallBackObserver& callbackObserver);
    // Calls every callback of the topic, in no particular order.
    void Notify(const std::string& topicName, std::any Data);
    void Notify(const std::string& topicName);

  private:
    using CallbackSet = std::unordered_set<CallBackObserver>;
    // A topic's set is made the first time any operation names it, and is never dropped.
    CallbackSet& CreateListObserverForTopic(const std::string& topicName);

    std::unordered_map<std::string, CallbackSet> dictObserver;
};

}  // namespace game
