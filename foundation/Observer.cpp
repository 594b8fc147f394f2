/*
 * Keeps a set of callbacks per topic and calls them synchronously, each with its own copy of the
 * payload.
 */
#include "foundation/Observer.h"

#include <vector>

namespace game {

void Observer::AddObserver(const std::string& topicName, CallBackObserver callbackObserver) {
    CreateListObserverForTopic(topicName).insert(std::move(callbackObserver));
}

void Observer::RemoveObserver(const std::string& topicName, const CallBackObserver& callbackObserver) {
    CreateListObserverForTopic(topicName).erase(callbackObserver);
}

void Observer::Notify(const std::string& topicName, std::any Data) {
    // A copy, so that a listener that leaves during the call does not break the walk.
    const CallbackSet& topic = CreateListObserverForTopic(topicName);
    // Callbacks added during the walk wait for the next notification, and ones removed during it
    // are still called this time.
    const std::vector<CallBackObserver> callbacks(topic.begin(), topic.end());
    for (const CallBackObserver& callback : callbacks)
        callback(Data);
}

void Observer::Notify(const std::string& topicName) {
    // Listeners get an empty payload, so one that casts it to a concrete type throws.
    Notify(topicName, std::any{});
}

Observer::CallbackSet& Observer::CreateListObserverForTopic(const std::string& topicName) {
    return dictObserver[topicName];
}

}  // namespace game
