#include "foundation/ZELK/Observer.h"

#include <algorithm>
#include <exception>

#include "engine/core/TypeName.h"
#include "engine/log/Log.h"

namespace ZELK {
namespace {

// Through the engine's own log, not the tagged one: the tagged log may itself be what failed.
void LogNotifyError(const std::string& key, const std::string& error) {
    engine::Log::Error("[Brasq3rdLib]====>Notify action on key " + key + " error: " + error + "<====");
}

}  // namespace

Observer& Observer::Subcribe(const std::string& key, Callback callback) {
    Listeners[key].push_back(std::move(callback));
    return *this;
}

Observer& Observer::UnSubcribe(const std::string& key, const Callback& callback) {
    const auto list = Listeners.find(key);
    if (list == Listeners.end()) return *this;
    const auto first = std::find(list->second.begin(), list->second.end(), callback);
    if (first != list->second.end()) list->second.erase(first);
    return *this;
}

Observer& Observer::Notify(const std::string& key, const std::any& value) {
    const auto list = Listeners.find(key);
    if (list == Listeners.end()) return *this;
    // A copy, so that a listener that leaves during the call does not break the walk.
    const std::vector<Callback> callbacks = list->second;
    for (const Callback& callback : callbacks) {
        try {
            callback(value);
        } catch (const std::exception& error) {
            LogNotifyError(key, engine::TypeNameOf(error) + ": " + error.what());
        } catch (...) {
            LogNotifyError(key, "an error that is not a std::exception");
        }
    }
    return *this;
}

}  // namespace ZELK
