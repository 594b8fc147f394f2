#pragma once
// UIEvent<Args...>: the event of a control (a button's click, a slider's new value). It keeps
// two kinds of listeners apart:
//
//   persistent  bound by content builders to a method of an object of the tree (what the
//               editor would save); copying the tree re-points them at the copy
//   run-time    added by code with AddListener; RemoveAllListeners removes only these
//
// Invoke calls the persistent listeners first, then the run-time ones, each in the order it
// was added. Listeners added or removed during Invoke take effect from the next Invoke.
// A copy (a copied tree) keeps the persistent listeners only: run-time ones belong to the code
// that added them and may point at anything.
#include <functional>
#include <tuple>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class UIEvent {
  public:
    using Listener = Delegate<void(Args...)>;

    UIEvent() = default;
    // Copies the persistent listeners, not the run-time ones.
    UIEvent(const UIEvent& other) : _persistent(other._persistent) {}
    UIEvent& operator=(const UIEvent& other) {
        _persistent = other._persistent;
        _runtime.clear();
        return *this;
    }

    // Binds `method` of `target` with the event's arguments.
    template <class T>
    void AddPersistentListener(Ref<T> target, void (T::*method)(Args...)) {
        _persistent.push_back({Ref<Object>(target.get()), [method](Object* object, Args... args) {
                                   (static_cast<T*>(object)->*method)(args...);
                               }});
    }
    // Binds `method` of `target` with fixed arguments, whatever the event carries
    // (as a button that calls SetActive(false) on a pop-up).
    template <class T, class... Bound, class... Values>
    requires(sizeof...(Bound) == sizeof...(Values) &&
             sizeof...(Bound) > 0) void AddPersistentListener(Ref<T> target, void (T::*method)(Bound...),
                                                              Values... values) {
        _persistent.push_back(
            {Ref<Object>(target.get()),
             [method, bound = std::make_tuple(values...)](Object* object, Args...) {
                 std::apply([&](const auto&... v) { (static_cast<T*>(object)->*method)(v...); }, bound);
             }});
    }
    // How many persistent listeners are bound.
    int GetPersistentEventCount() const { return static_cast<int>(_persistent.size()); }

    // Adds a run-time listener.
    void AddListener(Listener listener) { _runtime.push_back(std::move(listener)); }
    // Removes every run-time listener equal to `listener` (same method of the same object,
    // or a copy of the same lambda delegate).
    void RemoveListener(const Listener& listener) { std::erase(_runtime, listener); }
    // Removes the run-time listeners; persistent ones stay.
    void RemoveAllListeners() { _runtime.clear(); }

    // Calls the persistent listeners whose target still exists, then the run-time ones.
    void Invoke(Args... args) const {
        auto persistent = _persistent;
        auto runtime = _runtime;
        for (auto& listener : persistent) {
            if (Object* target = listener.target.get()) listener.call(target, args...);
        }
        for (auto& listener : runtime)
            listener(args...);
    }

  private:
    struct Persistent {
        Ref<Object> target;
        std::function<void(Object*, Args...)> call;
    };
    std::vector<Persistent> _persistent;
    std::vector<Listener> _runtime;
};

}  // namespace engine
