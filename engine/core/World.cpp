#include "engine/core/World.h"

#include <stdexcept>

namespace engine {

void Destroy(Object* target) {
    if (!target || target->IsPendingDestroy()) return;
    Engine::Current().QueueDestroy(target);
}

namespace {

// After every OnDestroy of the tree has run, so that routines those hooks started anywhere in
// the tree end with it; from here on no routine can start on these components.
void MarkDying(GameObject* node) {
    Engine& engine = Engine::Current();
    for (size_t i = 0; i < node->children().size(); ++i)
        MarkDying(node->children()[i].get());
    for (size_t i = 0; i < node->components().size(); ++i) {
        Component* component = node->components()[i].get();
        component->lifecycle().destroyed = true;
        engine.routines().StopAll(component);
    }
    // Searches no longer find these components.
    GameObject::HierarchyChanged();
}

// Index loops: an OnDestroy may add components or children to the dying tree.
void RunOnDestroy(GameObject* node) {
    Engine& engine = Engine::Current();
    for (size_t i = 0; i < node->children().size(); ++i)
        RunOnDestroy(node->children()[i].get());
    for (size_t i = 0; i < node->components().size(); ++i) {
        Component* component = node->components()[i].get();
        if (component->lifecycle().awoken) engine.RunHook(component, &Component::OnDestroy, "OnDestroy");
    }
}

void DestroyComponent(Component* component) {
    if (component == component->gameObject()->transform()) {
        throw std::logic_error("a Transform cannot be destroyed apart from its object " + component->name());
    }
    Engine& engine = Engine::Current();
    if (component->isActiveAndEnabled()) {
        engine.SetLive(component, false);
        engine.RunHook(component, &Component::OnDisable, "OnDisable");
    }
    component->lifecycle().destroyed = true;
    GameObject::HierarchyChanged();
    if (component->lifecycle().awoken) engine.RunHook(component, &Component::OnDestroy, "OnDestroy");
    engine.routines().StopAll(component);
    component->gameObject()->RemoveComponentObject(component);
}

void DestroyObject(GameObject* object) {
    // Children go out before their parents: OnDisable, then OnDestroy.
    object->SetActive(false);
    RunOnDestroy(object);
    MarkDying(object);
    std::unique_ptr<GameObject> owned;
    if (object->parent()) {
        owned = object->parent()->DetachChild(object);
    } else if (object->rootScene()) {
        owned = object->rootScene()->DetachRoot(object);
    }
    // A detached root is owned elsewhere (a template); freeing it is its owner's business.
}

}  // namespace

void DestroyImmediate(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        DestroyObject(object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        DestroyComponent(component);
    }
}

GameObject* detail::PlaceCopy(std::unique_ptr<GameObject> copy, Transform* parent) {
    copy->setName(copy->name() + "(Clone)");
    if (parent) return parent->gameObject()->AddChild(std::move(copy));
    return Engine::Current().scenes().active()->AddRootGameObject(std::move(copy));
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return detail::PlaceCopy(original->CloneTree(), parent);
}

void DontDestroyOnLoad(GameObject* object) {
    GameObject* root = object;
    while (root->parent())
        root = root->parent();
    Scene& persistent = Engine::Current().scenes().persistent();
    if (root->rootScene() == &persistent) return;
    std::unique_ptr<GameObject> owned = root->rootScene() ? root->rootScene()->DetachRoot(root) : nullptr;
    if (owned) persistent.AddRootGameObject(std::move(owned));
}

}  // namespace engine
