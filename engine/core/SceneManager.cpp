#include "engine/core/SceneManager.h"

#include <iterator>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TakeOwned.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (_done) {
        callback(*this);
    } else {
        _completed.push_back(std::move(callback));
    }
}

void AsyncOperation::Complete() {
    _done = true;
    auto callbacks = std::move(_completed);
    for (auto& callback : callbacks)
        callback(*this);
}

namespace {
SceneSet& set() {
    return Engine::Current().scenes();
}
}  // namespace

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    set().Register(buildIndex, std::move(name), std::move(builder));
}
Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    return set().Load(buildIndex, mode);
}
void SceneManager::SetFilesReady(FilesReady ready) {
    set().setFilesReady(std::move(ready));
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return set().LoadAsync(buildIndex, mode);
}
void SceneManager::UnloadScene(Scene* scene) {
    set().Unload(scene);
}
Scene* SceneManager::GetActiveScene() {
    return set().active();
}
void SceneManager::SetActiveScene(Scene* scene) {
    set().setActive(scene);
}
int SceneManager::sceneCount() {
    return static_cast<int>(set().loaded().size());
}
Scene* SceneManager::GetSceneAt(int index) {
    auto& loaded = set().loaded();
    if (index < 0 || index >= static_cast<int>(loaded.size())) return nullptr;
    return loaded[static_cast<size_t>(index)].get();
}
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& scene : set().loaded()) {
        if (scene->buildIndex() == buildIndex) return scene.get();
    }
    return nullptr;
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& scene : set().loaded()) {
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

SceneSet::SceneSet() : _persistent(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {
    _persistent->MarkLoaded();
}

SceneSet::~SceneSet() = default;

void SceneSet::Register(int buildIndex, std::string name, SceneManager::Builder builder) {
    _registry[buildIndex] = Entry{std::move(name), std::move(builder)};
}

Scene* SceneSet::Load(int buildIndex, LoadSceneMode mode) {
    auto found = _registry.find(buildIndex);
    if (found == _registry.end()) {
        throw std::out_of_range("no scene is registered under build index " + std::to_string(buildIndex));
    }
    // Replacing scenes in the middle of a frame would free objects whose hooks are running;
    // like an asynchronous load, it happens at the start of the next frame.
    if (mode == LoadSceneMode::Single && Engine::Current().inFrame()) {
        LoadAsync(buildIndex, mode);
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        auto old = std::move(_loaded);
        _loaded.clear();
        GameObject::HierarchyChanged();  // searches no longer see the old scenes
        _active = nullptr;
        for (auto& scene : old)
            scene->DestroyAll();
    }
    // The builder fills the scene before anything in it goes live, so every field is set
    // when the first Awake runs. A builder that throws leaves no half-built scene behind.
    auto built = std::make_unique<Scene>(buildIndex, found->second.name);
    found->second.builder(*built);
    _loaded.push_back(std::move(built));
    GameObject::HierarchyChanged();  // searches see the new scene
    Scene* scene = _loaded.back().get();
    if (!_active) _active = scene;
    scene->MarkLoaded();
    return scene;
}

std::shared_ptr<AsyncOperation> SceneSet::LoadAsync(int buildIndex, LoadSceneMode mode) {
    if (!_registry.contains(buildIndex)) {
        throw std::out_of_range("no scene is registered under build index " + std::to_string(buildIndex));
    }
    auto operation = std::make_shared<AsyncOperation>();
    _pending.push_back(PendingLoad{buildIndex, mode, operation});
    return operation;
}

void SceneSet::RunPendingLoads() {
    auto unloads = std::move(_pendingUnloads);
    _pendingUnloads.clear();
    for (Scene* scene : unloads)
        Unload(scene);
    auto pending = std::move(_pending);
    _pending.clear();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        PendingLoad& load = pending[i];
        // A scene whose files are still coming waits, and the loads asked after it with it, so
        // that scenes still go live in the order they were asked for.
        if (_filesReady && !_filesReady(load.buildIndex)) {
            _pending.insert(_pending.begin(), std::make_move_iterator(pending.begin() + static_cast<std::ptrdiff_t>(i)),
                            std::make_move_iterator(pending.end()));
            return;
        }
        Load(load.buildIndex, load.mode);
        load.operation->Complete();
    }
}

void SceneSet::Unload(Scene* scene) {
    if (Engine::Current().inFrame()) {
        _pendingUnloads.push_back(scene);
        return;
    }
    auto owned = TakeOwned(_loaded, scene);
    if (!owned) return;
    GameObject::HierarchyChanged();
    if (_active == scene) _active = _loaded.empty() ? nullptr : _loaded.front().get();
    owned->DestroyAll();
}

void SceneSet::UnloadAll() {
    auto old = std::move(_loaded);
    _loaded.clear();
    GameObject::HierarchyChanged();
    _active = nullptr;
    for (auto& scene : old)
        scene->DestroyAll();
    _persistent->DestroyAll();
}

Scene* SceneSet::active() const {
    if (_active) return _active;
    return _persistent.get();
}

}  // namespace engine
