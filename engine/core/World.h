#pragma once
// The world's free functions: destroying, copying and finding objects.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// Marks the object (a GameObject with its subtree, or one component) for destruction at the
// end of the frame; until then it still answers, afterwards every Ref to it is empty.
void Destroy(Object* target);
// Destroys at once, running OnDisable and OnDestroy. Not for use inside a hook of the tree.
void DestroyImmediate(Object* target);

// A copy of `original`'s tree (a template or a live object) under `parent` (nullptr: the root
// of the active scene). References inside the tree point at the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

// The same, returning the copy of `component`.
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr);

// Moves the object's root to the scene that survives scene changes.
void DontDestroyOnLoad(GameObject* object);

namespace detail {
GameObject* PlaceCopy(std::unique_ptr<GameObject> copy, Transform* parent);
template <class T, class Visit>
void VisitComponents(GameObject* node, bool includeInactive, Visit& visit) {
    if (!includeInactive && !node->activeInHierarchy()) return;
    for (auto& component : node->components()) {
        if (component->lifecycle().destroyed) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) {
            if (!visit(match)) return;
        }
    }
    for (size_t i = 0; i < node->children().size(); ++i) {
        VisitComponents<T>(node->children()[i].get(), includeInactive, visit);
    }
}
// Calls visit(T*) for components of T in every live scene until it answers false.
template <class T, class Visit>
void ForEachComponent(bool includeInactive, Visit visit) {
    bool going = true;
    auto guarded = [&](T* component) { return going = going && visit(component); };
    Engine::Current().scenes().ForEachLiveScene([&](Scene& scene) {
        for (auto* root : scene.GetRootGameObjects()) {
            if (going) VisitComponents<T>(root, includeInactive, guarded);
        }
    });
}
}  // namespace detail

// The first component of T on an active object in the loaded scenes, or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::ForEachComponent<T>(includeInactive, [&](T* component) {
        found = component;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    detail::ForEachComponent<T>(includeInactive, [&](T* component) {
        found.push_back(component);
        return true;
    });
    return found;
}

// How many components of T sit on active objects of the loaded scenes.
template <class T>
int CountActiveObjectsOfType() {
    return static_cast<int>(FindObjectsOfType<T>().size());
}

template <class T>
T* Instantiate(const T* component, Transform* parent) {
    Object* copyOfComponent = nullptr;
    auto copy = component->gameObject()->CloneTree(component, &copyOfComponent);
    detail::PlaceCopy(std::move(copy), parent);
    return dynamic_cast<T*>(copyOfComponent);
}

}  // namespace engine
