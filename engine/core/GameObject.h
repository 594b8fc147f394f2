#pragma once
// GameObject: a named node of the scene tree. It owns its components (the first is always its
// Transform) and its children, in order. Objects inside a loaded scene run their components'
// hooks; detached objects (templates, trees under construction) never do.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/OwnedList.h"

namespace engine {

class Scene;
class Transform;

class GameObject : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    // A new object at the root of the active scene.
    static GameObject* Create(std::string name);
    // A new object in no scene, for templates and for trees built before they go live.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    // The first active object with this name in the loaded scenes, or nullptr.
    static GameObject* Find(const std::string& name);

    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void setLayer(int layer) { _layer = layer; }

    void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    // Content made when the object is first switched on with SetActive(true), just before it goes
    // live: the parts of a panel that stays hidden until it is needed, and is often never needed.
    // Made once; an object that is on already makes it at once; a copy of the object takes the
    // content still to be made along.
    void BuildOnFirstShow(std::function<void(GameObject&)> build);
    // Makes now the content still to be made of this object and of every object below it.
    void BuildPendingContent();
    // Active itself, every parent active, and inside a loaded scene.
    bool activeInHierarchy() const;

    Transform* transform() const { return _transform; }
    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children.items(); }
    // The scene this object's root belongs to, or nullptr when detached.
    Scene* scene() const;

    // Adds a child at the end (or at `index`) and returns it.
    GameObject* AddChild(std::unique_ptr<GameObject> child, int index = -1);
    // Moves this object under `parent` (nullptr: to the root of the active scene).
    void SetParent(GameObject* parent, int index = -1);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // The descendant at a path of names separated by '/', or nullptr.
    GameObject* FindChild(const std::string& path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components.items(); }
    // Changes each time a component is added to or removed from this object.
    std::uint32_t componentsVersion() const { return _componentsVersion; }
    // Changes each time any object anywhere gains, loses or reorders children or components, or a
    // scene gains or loses a root, or the set of loaded scenes changes: lists kept in tree order
    // are sorted again when it moves on, and searches of the scenes may be answered from before.
    static std::uint64_t HierarchyVersion();
    // Engine bookkeeping: called by whatever changes the hierarchy.
    static void HierarchyChanged();

    // Engine bookkeeping.
    Component* AddComponentObject(std::unique_ptr<Component> component, HookMask hooks,
                                  Component* (*cloner)(const Component&));
    void RemoveComponentObject(Component* component);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    void SetRootScene(Scene* scene) { _rootScene = scene; }
    Scene* rootScene() const { return _rootScene; }
    // A copy of this tree, detached; used by Instantiate. With `original` (an object or a
    // component of this tree), `copyOfOriginal` receives its copy.
    std::unique_ptr<GameObject> CloneTree(const Object* original = nullptr, Object** copyOfOriginal = nullptr) const;

  private:
    // An object without components yet, for a copy whose first component is the copied
    // transform.
    struct Bare {};
    GameObject(std::string name, Bare);

    std::unique_ptr<GameObject> CloneTreeInto(class CloneContext& context) const;
    void ReplaceTransform(std::unique_ptr<Component> transform, HookMask hooks,
                          Component* (*cloner)(const Component&));

    std::string _tag = "Untagged";
    int _layer = 0;
    std::uint32_t _componentsVersion = 0;
    bool _activeSelf = true;
    Transform* _transform = nullptr;
    GameObject* _parent = nullptr;
    Scene* _rootScene = nullptr;  // set on root objects of a scene
    OwnedList<Component> _components;
    OwnedList<GameObject> _children;
    std::unique_ptr<std::function<void(GameObject&)>> _pendingContent;
};

// Runs the activation pass over a subtree after a change that may make it live or not.
void RefreshActivation(GameObject* root);

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component), HooksOf<T>(), &CloneComponent<T>);
        return raw;
    } else {
        AddComponentObject(std::move(component), HooksOf<T>(), &CloneComponent<T>);
        return raw;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& component : components()) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            if (!component->lifecycle().destroyed) return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (auto& component : components()) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->lifecycle().destroyed) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* mine = GetComponent<T>()) return mine;
    for (auto& child : children()) {
        if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (auto* mine : GetComponents<T>())
        found.push_back(mine);
    for (auto& child : children()) {
        for (auto* theirs : child->GetComponentsInChildren<T>(includeInactive))
            found.push_back(theirs);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* node = this; node; node = node->_parent) {
        if (auto* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
}

// Component's forwarders, here because they need GameObject complete.

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine
