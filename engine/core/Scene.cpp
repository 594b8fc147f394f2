/*
 * Keeps a scene's root objects and decides when they go live. Roots inserted before MarkLoaded
 * stay dormant until it activates them; later ones are activated on insertion. Each change to the
 * set of roots also calls GameObject::HierarchyChanged.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}

Scene::~Scene() = default;

GameObject* Scene::AddRootGameObject(std::unique_ptr<GameObject> root) {
    InsertRoot(std::move(root), -1);
    return _lastAdded;
}

void Scene::InsertRoot(std::unique_ptr<GameObject> root, int index) {
    GameObject* raw = root.get();
    // The root knows its scene and is in the list before activation, so its hooks find both in
    // place.
    raw->SetRootScene(this);
    _roots.Insert(std::move(root), index);
    GameObject::HierarchyChanged();
    _lastAdded = raw;
    if (_loaded) RefreshActivation(raw);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (auto& root : _roots.items())
        roots.push_back(root.get());
    return roots;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
    auto owned = _roots.Take(root);
    GameObject::HierarchyChanged();
    // A root not in this scene gives null and keeps its scene.
    if (owned) owned->SetRootScene(nullptr);
    return owned;
}

int Scene::rootIndexOf(const GameObject* root) const {
    return _roots.IndexOf(root);
}

void Scene::MarkLoaded() {
    // Set before any activation, so that roots added by an Awake are activated by InsertRoot.
    _loaded = true;
    // The roots as built: an Awake may move a root away (to the scene that survives scene
    // changes) or add new ones, which go live as they are added.
    std::vector<Ref<GameObject>> built;
    for (auto& root : _roots.items())
        built.emplace_back(root.get());
    for (auto& root : built) {
        if (root && root->rootScene() == this) RefreshActivation(root.get());
    }
}

void Scene::DestroyAll() {
    // Walks a copy of the pointers, as destroying roots may change the list.
    for (auto* root : GetRootGameObjects())
        DestroyImmediate(root);
    _roots.TakeAll();
    GameObject::HierarchyChanged();
    _loaded = false;
}

}  // namespace engine
