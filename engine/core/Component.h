#pragma once
// Component: the base of every behaviour attached to a GameObject. The engine calls the hooks
// below, all optional, in this order over a component's life:
//
//   Awake      once, the first time its object is active in a loaded scene
//   OnEnable   each time it becomes enabled while its object is active in the hierarchy
//   Start      once, before its first Update
//   Update     every frame          LateUpdate  every frame, after all Updates and routines
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  once, when it is destroyed (only if Awake ran)
//
// Override the hooks as public members; the engine calls only the ones a class overrides.
// Components are copied with their copy constructor when their object is instantiated.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct RoutineEntry;

// Which per-frame hooks a class overrides, found from its type when it is added.
struct HookMask {
    bool update = true;
    bool lateUpdate = true;
};

using CoroutineId = std::uint64_t;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    const std::string& name() const override;
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    // Enabled, awake and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return _live; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a routine on this component; it runs at once up to its first wait.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();
    // Calls `call` after `seconds` of scaled time, under `name` for CancelInvoke/IsInvoking.
    void Invoke(std::string name, float seconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Engine bookkeeping, not for game code.
    struct Lifecycle {
        bool awoken = false;
        bool started = false;
        bool live = false;
        bool destroyed = false;
        std::int32_t updateSlot = -1;
        std::int32_t lateUpdateSlot = -1;
        // The routines running on it, kept by the routine scheduler that started them.
        RoutineEntry* routines = nullptr;
    };
    Lifecycle& lifecycle() { return _lifecycle; }
    HookMask hooks() const { return _hooks; }
    void AttachTo(GameObject* owner, HookMask hooks, Component* (*cloner)(const Component&));
    Component* Clone() const { return _cloner ? _cloner(*this) : nullptr; }
    Component* (*cloner() const)(const Component&) { return _cloner; }
    const Lifecycle& lifecycle() const { return _lifecycle; }
    void SetLive(bool live) {
        _live = live;
        LiveChanged(live);
    }

  protected:
    // For the engine's own kinds of component that keep a list of their live members (canvases,
    // pointer targets, layout controllers): called as the component becomes live or stops being.
    virtual void LiveChanged(bool live) { (void)live; }

  private:
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _live = false;
    HookMask _hooks;
    Component* (*_cloner)(const Component&) = nullptr;
    Lifecycle _lifecycle;
};

// How AddComponent learns which hooks a class overrides: a class that declares its own
// Update has a member pointer of another class type than Component's.
template <class T>
HookMask HooksOf() {
    HookMask mask;
    if constexpr (requires { &T::Update; }) {
        mask.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        mask.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    }
    return mask;
}

template <class T>
Component* CloneComponent(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return new T(static_cast<const T&>(original));
    } else {
        (void)original;
        return nullptr;
    }
}

}  // namespace engine

// The member templates above are defined in GameObject.h, which needs Component complete.
#include "engine/core/GameObject.h"
