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
    // Set before the callbacks run, so that a callback registering another gets it called at once
    // instead of queued on a finished operation.
    _done = true;
    auto callbacks = std::move(_completed);
    for (auto& callback : callbacks)
        callback(*this);
}

void SceneSteps::Then(Step step) {
    _queued.insert(_queued.begin() + static_cast<std::ptrdiff_t>(_insertAt), std::move(step));
    ++_insertAt;
}

void SceneSteps::RunNext() {
    Step step = std::move(_queued.front());
    _queued.pop_front();
    _insertAt = 0;
    step();
    _insertAt = 0;
}

namespace {
SceneSet& set() {
    return Engine::Current().scenes();
}
}  // namespace

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    set().Register(buildIndex, std::move(name),
                   [builder = std::move(builder)](Scene& scene, SceneSteps&) { builder(scene); });
}
void SceneManager::RegisterScene(int buildIndex, std::string name, SteppedBuilder builder) {
    set().Register(buildIndex, std::move(name), std::move(builder));
}
void SceneManager::SetBuildBudget(std::optional<std::chrono::microseconds> budget) {
    set().setBuildBudget(budget);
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

void SceneSet::Register(int buildIndex, std::string name, SceneManager::SteppedBuilder builder) {
    _registry[buildIndex] = Entry{std::move(name), std::move(builder)};
}

Scene* SceneSet::Load(int buildIndex, LoadSceneMode mode) {
    if (!_registry.contains(buildIndex)) {
        throw std::out_of_range("no scene is registered under build index " + std::to_string(buildIndex));
    }
    // Replacing scenes in the middle of a frame would free objects whose hooks are running;
    // like an asynchronous load, it happens at the start of the next frame. So does a load
    // asked while another scene is being built over frames: scenes go live in turn.
    if ((mode == LoadSceneMode::Single && Engine::Current().inFrame()) || _building) {
        LoadAsync(buildIndex, mode);
        return nullptr;
    }
    Begin(PendingLoad{buildIndex, mode, nullptr});
    Advance(std::nullopt, true);
    return _loaded.back().get();
}

void SceneSet::Begin(const PendingLoad& load) {
    if (load.mode == LoadSceneMode::Single) {
        auto old = std::move(_loaded);
        _loaded.clear();
        GameObject::HierarchyChanged();  // searches no longer see the old scenes
        _active = nullptr;
        for (auto& scene : old)
            scene->DestroyAll();
    }
    // The builder fills the scene before anything in it goes live, so every field is set
    // when the first Awake runs. A builder that throws leaves no half-built scene behind.
    const Entry& entry = _registry.at(load.buildIndex);
    auto building = std::make_unique<Building>(Building{load, std::make_unique<Scene>(load.buildIndex, entry.name), {}});
    entry.builder(*building->scene, building->steps);
    _building = std::move(building);
}

bool SceneSet::Advance(std::optional<BuildClock::time_point> deadline, bool ranOne) {
    try {
        while (!_building->steps.empty()) {
            if (ranOne && deadline && BuildClock::now() >= *deadline) return false;
            _building->steps.RunNext();
            ranOne = true;
        }
    } catch (...) {
        _building.reset();
        throw;
    }
    // Going live wakes every object of the scene: a step of its own when the time is spent.
    if (ranOne && deadline && BuildClock::now() >= *deadline) return false;
    std::unique_ptr<Building> built = std::move(_building);
    _loaded.push_back(std::move(built->scene));
    GameObject::HierarchyChanged();  // searches see the new scene
    Scene* scene = _loaded.back().get();
    if (!_active) _active = scene;
    scene->MarkLoaded();
    if (built->load.operation) built->load.operation->Complete();
    return true;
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
    std::optional<BuildClock::time_point> deadline;
    if (_buildBudget) deadline = BuildClock::now() + *_buildBudget;
    // A scene built over frames goes on first; the loads asked after it wait for it.
    if (_building && !Advance(deadline, false)) return;
    auto pending = std::move(_pending);
    _pending.clear();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        PendingLoad& load = pending[i];
        // A scene whose files are still coming waits, and the loads asked after it with it, so
        // that scenes still go live in the order they were asked for.
        const bool waits = _filesReady && !_filesReady(load.buildIndex);
        if (!waits) {
            Begin(load);
            if (Advance(deadline, true)) continue;
            ++i;  // this one goes on in the next frame
        }
        _pending.insert(_pending.begin(), std::make_move_iterator(pending.begin() + static_cast<std::ptrdiff_t>(i)),
                        std::make_move_iterator(pending.end()));
        return;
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
    // If the active scene goes, the earliest loaded of the rest takes over. This is settled before
    // DestroyAll, so hooks never see the departing scene as active.
    if (_active == scene) _active = _loaded.empty() ? nullptr : _loaded.front().get();
    owned->DestroyAll();
}

void SceneSet::UnloadAll() {
    _building.reset();
    auto old = std::move(_loaded);
    _loaded.clear();
    GameObject::HierarchyChanged();
    _active = nullptr;
    for (auto& scene : old)
        scene->DestroyAll();
    _persistent->DestroyAll();
}

// Never null: with no active scene, the persistent one answers.
Scene* SceneSet::active() const {
    if (_active) return _active;
    return _persistent.get();
}

}  // namespace engine
