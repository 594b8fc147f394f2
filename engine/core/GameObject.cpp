/*
 * Keeps the object tree and turns changes of it into component lifecycle calls. Parents own their
 * children and only a root stores its scene, so whether an object is live is worked out by walking
 * up to the root. Methods that can change the answer, such as SetActive, AddChild and
 * AddComponentObject, edit the tree first and then call RefreshActivation, which runs Awake,
 * OnEnable or OnDisable over the subtree and registers components through Engine::SetLive. Copies
 * are built detached by CloneTreeInto and get no activation pass until they are placed in the
 * tree.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/core/CloneContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
// One counter for all objects. Callers compare it with a value they kept earlier; the number
// itself says nothing about which object changed.
std::uint64_t hierarchyVersion = 0;
}

std::uint64_t GameObject::HierarchyVersion() {
    return hierarchyVersion;
}

void GameObject::HierarchyChanged() {
    ++hierarchyVersion;
}

// The transform goes in first and so takes index 0, which ReplaceTransform and CloneTreeInto rely
// on. No activation pass is needed, as a new object has neither parent nor scene.
GameObject::GameObject(std::string name) {
    setName(std::move(name));
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    transform->AttachTo(this, HooksOf<Transform>(), &CloneComponent<Transform>);
    _components.Insert(std::move(transform));
}

// Leaves _transform null; CloneTreeInto must fill it before the object is handed out.
GameObject::GameObject(std::string name, Bare) {
    setName(std::move(name));
}

GameObject::~GameObject() {
    // Objects normally leave through the engine's destroy path; this only keeps the frame
    // lists free of components that are freed without it (a detached tree going away).
    if (Engine::HasCurrent()) {
        for (auto& component : components()) {
            // Only unregisters the component; OnDisable is not run on this path.
            if (component->isActiveAndEnabled()) Engine::Current().SetLive(component.get(), false);
        }
    }
}

GameObject* GameObject::Create(std::string name) {
    return Engine::Current().scenes().active()->AddRootGameObject(
        std::make_unique<GameObject>(std::move(name)));
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

namespace {
GameObject* FindByName(GameObject* node, const std::string& name) {
    // An inactive node hides its whole subtree from the search, so active children below it are
    // not looked at.
    if (!node->activeInHierarchy()) return nullptr;
    if (node->name() == name) return node;
    for (auto& child : node->children()) {
        if (auto* found = FindByName(child.get(), name)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    Engine::Current().scenes().ForEachLiveScene([&](Scene& scene) {
        for (auto* root : scene.GetRootGameObjects()) {
            // The scene walk is not cut short after a match, so this test is what keeps the first
            // one.
            if (!found) found = FindByName(root, name);
        }
    });
    return found;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    if (active && _pendingContent) {
        // Made while the object is still off, so that what the content adds goes live with it.
        const auto build = std::move(_pendingContent);
        (*build)(*this);
    }
    _activeSelf = active;
    RefreshActivation(this);
}

void GameObject::BuildOnFirstShow(std::function<void(GameObject&)> build) {
    // An empty function cancels content that is still waiting. The choice below looks at this
    // object's own switch only, so content is made at once even under an inactive parent.
    if (!build) {
        _pendingContent.reset();
    } else if (_activeSelf) {
        build(*this);  // already on: there is no first showing to wait for
    } else {
        _pendingContent = std::make_unique<std::function<void(GameObject&)>>(std::move(build));
    }
}

void GameObject::BuildPendingContent() {
    if (_pendingContent) {
        const auto build = std::move(_pendingContent);
        (*build)(*this);
    }
    // Runs by index and asks for the size each time, because building content can add children;
    // those added here are visited too.
    for (std::size_t i = 0; i < children().size(); ++i)
        children()[i]->BuildPendingContent();
}

bool GameObject::activeInHierarchy() const {
    const GameObject* node = this;
    for (; node->_parent; node = node->_parent) {
        if (!node->_activeSelf) return false;
    }
    // The loop stops at the root, the one node that may carry a scene. A detached tree has none
    // and is therefore never active.
    return node->_activeSelf && node->_rootScene && node->_rootScene->isLoaded();
}

Scene* GameObject::scene() const {
    const GameObject* node = this;
    while (node->_parent)
        node = node->_parent;
    return node->_rootScene;
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child, int index) {
    GameObject* raw = child.get();
    raw->_parent = this;
    // A child finds its scene through its root, so a former root must drop its own pointer.
    raw->_rootScene = nullptr;
    _children.Insert(std::move(child), index);
    HierarchyChanged();
    RefreshActivation(raw);
    return raw;
}

// Gives up ownership without an activation pass, so components that were live stay registered.
// SetParent depends on this: the object moves first, and the pass after it is placed again runs
// hooks only where the state differs.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto owned = _children.Take(child);
    HierarchyChanged();
    if (owned) owned->_parent = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* parent, int index) {
    // The same parent with no index changes nothing; the same parent with an index goes on and
    // reorders the child.
    if (parent == _parent && index < 0) return;
    // The walk starts at parent itself, so moving an object under itself is refused as well. It
    // comes before the detaching, so a refused move leaves the tree as it was.
    for (GameObject* up = parent; up; up = up->_parent) {
        if (up == this) throw std::invalid_argument("cannot move " + name() + " under its own descendant");
    }
    std::unique_ptr<GameObject> self;
    if (_parent) {
        self = _parent->DetachChild(this);
    } else if (_rootScene) {
        self = _rootScene->DetachRoot(this);
    } else {
        throw std::logic_error(name() + " is a detached root; hand it over with AddChild");
    }
    if (parent) {
        parent->AddChild(std::move(self), index);
    } else {
        Scene* target = Engine::Current().scenes().active();
        target->InsertRoot(std::move(self), index);
    }
}

int GameObject::GetSiblingIndex() const {
    if (_parent) return std::max(0, _parent->_children.IndexOf(this));
    return _rootScene ? _rootScene->rootIndexOf(this) : 0;
}

void GameObject::SetSiblingIndex(int index) {
    // Does nothing for a root. No activation pass follows, since order among siblings does not
    // decide whether an object is live.
    if (!_parent) return;
    _parent->_children.MoveTo(this, index);
    HierarchyChanged();
}

// For "Panel/Title" the first round takes "Panel" and leaves "Title", and the second takes "Title"
// and leaves nothing. An empty path gives this object itself. The first child with a matching name
// is followed without going back: if two children are called "A" and only the second has a "B",
// "A/B" gives nullptr. Inactive objects are found too.
GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* node = this;
    // Name by name between the slashes; a slash at the end names nothing more.
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        const GameObject* next = nullptr;
        for (auto& child : node->children()) {
            if (child->name() == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<GameObject*>(node);
}

Component* GameObject::AddComponentObject(std::unique_ptr<Component> component, HookMask hooks,
                                          Component* (*cloner)(const Component&)) {
    Component* raw = component.get();
    raw->AttachTo(this, hooks, cloner);
    _components.Insert(std::move(component));
    ++_componentsVersion;
    HierarchyChanged();
    // On a live object this runs Awake and OnEnable of the new component before the call returns.
    RefreshActivation(this);
    return raw;
}

// The new component must derive from Transform, which AddComponent checks before coming here.
// Local position, rotation and scale carry over, so the object keeps its place.
void GameObject::ReplaceTransform(std::unique_ptr<Component> transform, HookMask hooks,
                                  Component* (*cloner)(const Component&)) {
    auto* replacement = static_cast<Transform*>(transform.get());
    replacement->localPosition = _transform->localPosition;
    replacement->localEulerAngles = _transform->localEulerAngles;
    replacement->localScale = _transform->localScale;
    replacement->AttachTo(this, hooks, cloner);
    // The engine's lists hold raw pointers, so the old transform leaves them before it is
    // replaced.
    if (_transform->isActiveAndEnabled()) Engine::Current().SetLive(_transform, false);
    _components.Replace(0, std::move(transform));
    _transform = replacement;
    ++_componentsVersion;
    HierarchyChanged();
    RefreshActivation(this);
}

void GameObject::RemoveComponentObject(Component* component) {
    // The owning pointer that Take returns is dropped at once, which frees the component. No hook
    // runs and the engine's lists are not touched, so the caller must have taken it out of them
    // first.
    _components.Take(component);
    ++_componentsVersion;
    HierarchyChanged();
}

std::unique_ptr<GameObject> GameObject::CloneTree(const Object* original, Object** copyOfOriginal) const {
    CloneContext context;
    auto copy = CloneTreeInto(context);
    // Runs once the whole tree has been copied, when each copied object and component has its
    // entry in the context.
    context.Finish();
    if (copyOfOriginal) *copyOfOriginal = original ? context.CopyOf(original) : nullptr;
    return copy;
}

std::unique_ptr<GameObject> GameObject::CloneTreeInto(CloneContext& context) const {
    // Made bare: its transform is the copy of this one's, not a default one thrown away.
    std::unique_ptr<GameObject> copy(new GameObject(name(), Bare{}));
    copy->_tag = _tag;
    copy->_layer = _layer;
    copy->_activeSelf = _activeSelf;
    if (_pendingContent)
        copy->_pendingContent = std::make_unique<std::function<void(GameObject&)>>(*_pendingContent);
    context.MapObject(this, copy.get());
    const auto& components = this->components();
    copy->_components.Reserve(components.size());
    copy->_children.Reserve(children().size());
    for (size_t i = 0; i < components.size(); ++i) {
        const Component& original = *components[i];
        // Components marked destroyed but not yet freed are left out of the copy.
        if (original.lifecycle().destroyed) continue;
        std::unique_ptr<Component> cloned(original.Clone());
        if (!cloned)
            throw std::logic_error("cannot copy a " + TypeNameOf(original) + " component of " + name());
        context.MapObject(&original, cloned.get());
        if (i == 0) {
            copy->_transform = static_cast<Transform*>(cloned.get());
            copy->_transform->AttachTo(copy.get(), original.hooks(), original.cloner());
            copy->_components.Insert(std::move(cloned));
        } else {
            Component* raw = cloned.get();
            raw->AttachTo(copy.get(), original.hooks(), original.cloner());
            copy->_components.Insert(std::move(cloned));
        }
    }
    for (auto& child : children()) {
        auto childCopy = child->CloneTreeInto(context);
        // Linked directly instead of through AddChild: the copy is detached, so there is nothing
        // to activate yet.
        childCopy->_parent = copy.get();
        copy->_children.Insert(std::move(childCopy));
    }
    return copy;
}

namespace {

// Each component is unregistered before its OnDisable, so a nested pass started by the hook finds
// it inactive and does not run the hook again. Routines are stopped here, but not by the OnDisable
// branch of EnterHierarchy. The loops go by index because hooks may change the lists.
void LeaveHierarchy(GameObject* node) {
    for (size_t i = 0; i < node->children().size(); ++i)
        LeaveHierarchy(node->children()[i].get());
    Engine& engine = Engine::Current();
    for (size_t i = 0; i < node->components().size(); ++i) {
        Component* component = node->components()[i].get();
        if (!component->isActiveAndEnabled()) continue;
        engine.SetLive(component, false);
        engine.RunHook(component, &Component::OnDisable, "OnDisable");
        engine.routines().StopAll(component, true);
    }
}

void EnterHierarchy(GameObject* node) {
    Engine& engine = Engine::Current();
    for (size_t i = 0; i < node->components().size(); ++i) {
        Component* component = node->components()[i].get();
        auto& life = component->lifecycle();
        if (life.destroyed) continue;
        if (!life.awoken) {
            // Set before the hook, so Awake runs once even if it triggers another pass. A disabled
            // component on an active object gets its Awake too.
            life.awoken = true;
            engine.RunHook(component, &Component::Awake, "Awake");
        }
        // A hook may have changed the object or the component; go by what holds now.
        bool shouldLive = component->enabled() && node->activeInHierarchy() && !life.destroyed;
        // If Awake switched its own object off, shouldLive is false here and OnEnable is skipped.
        if (shouldLive && !component->isActiveAndEnabled()) {
            engine.SetLive(component, true);
            engine.RunHook(component, &Component::OnEnable, "OnEnable");
        } else if (!shouldLive && component->isActiveAndEnabled()) {
            engine.SetLive(component, false);
            engine.RunHook(component, &Component::OnDisable, "OnDisable");
        }
    }
    for (size_t i = 0; i < node->children().size(); ++i) {
        GameObject* child = node->children()[i].get();
        if (child->activeInHierarchy()) {
            EnterHierarchy(child);
        } else {
            // An inactive child may still hold live components, for instance after being moved;
            // those are switched off here.
            LeaveHierarchy(child);
        }
    }
}

}  // namespace

// Parents go live before their children; on the way out children go first.
void RefreshActivation(GameObject* root) {
    // Without an engine there are no lists to join, so trees can be built and changed before one
    // exists.
    if (!Engine::HasCurrent()) return;
    if (root->activeInHierarchy()) {
        EnterHierarchy(root);
    } else {
        LeaveHierarchy(root);
    }
}

}  // namespace engine
