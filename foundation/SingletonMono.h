#pragma once
// SingletonMono<T>: the singleton base of the game's managers, which are scene components.
// Instance() finds the one in the loaded scenes, or makes one on a new object that survives
// scene changes. A second component placed in a scene destroys its own object when created.
//
// NOTE: a subclass that has an Awake or OnDestroy of its own calls the base's first.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "foundation/Debug.h"

namespace game {

template <class T>
class SingletonMono : public engine::Component {
  public:
    static T* Instance() {
        if (!_instance) {
            _instance = engine::FindObjectOfType<T>();
            if (engine::CountActiveObjectsOfType<T>() >= 2) {
                Debug::LogError(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it.");
            } else if (!_instance) {
                _instance = CreateOnOwnObject();
            }
        }
        return _instance.get();
    }

    // Registers this component, or destroys its object when another one is registered.
    void Awake() override {
        if (!_instance) {
            _instance = Instance();
        } else if (_instance.get() != this) {
            engine::Destroy(gameObject());
        }
    }

    void OnDestroy() override {
        if (_instance.get() == this) _instance = nullptr;
    }

  private:
    // The component is attached while its object is still outside the scene, so that its own
    // Awake already finds it registered.
    static T* CreateOnOwnObject() {
        auto owner = engine::GameObject::CreateDetached("(singleton) " + FullTypeName());
        T* component = owner->AddComponent<T>();
        _instance = component;
        engine::GameObject* placed =
            engine::SceneManager::GetActiveScene()->AddRootGameObject(std::move(owner));
        engine::DontDestroyOnLoad(placed);
        return component;
    }

    // The type's name as the game's tools know it: "UserDatas" for game::UserDatas, and
    // "ZELK.X" for a class of the kit.
    static std::string FullTypeName() {
        std::string name = engine::TypeName<T>();
        if (name.starts_with("game::")) name.erase(0, 6);
        for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) {
            name.replace(at, 2, ".");
        }
        return name;
    }

    static inline engine::Ref<T> _instance;
};

}  // namespace game
