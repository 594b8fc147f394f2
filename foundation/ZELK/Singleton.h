#pragma once
// ZELK::Singleton<T>: the singleton base of the kit's managers, which are scene components
// placed in the start-up scenes. It only finds; it never creates. A second component on
// another object destroys that object when created.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "foundation/Debug.h"

namespace ZELK {

template <class T>
class Singleton : public engine::Component {
  public:
    // The registered instance; searched for (with a warning) on every read that finds none.
    static T* Instant() {
        if (!_instant) {
            game::Debug::LogWarning("[Brasq3rdLib]==> Singleton doesnt exist!!! <==");
            _instant = engine::FindObjectOfType<T>();
        }
        return _instant.get();
    }

    // The registered instance, or nullptr; never searches and never warns.
    static T* Registered() { return _instant.get(); }

    void Awake() override {
        if (_instant && _instant->gameObject() != gameObject()) {
            engine::Destroy(gameObject());
            return;
        }
        _instant = GetComponent<T>();
    }

  private:
    static inline engine::Ref<T> _instant;
};

}  // namespace ZELK
