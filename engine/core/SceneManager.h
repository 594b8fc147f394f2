#pragma once
// SceneManager: scenes by build index. A scene is registered once with a builder that fills
// it with objects; loading runs the builder and puts the scene live. Single loads replace
// every loaded scene; additive loads add one more. Asynchronous loads finish in a later frame:
// the next one, or, where a host says a scene's files are still coming (the browser), the first
// frame after they have come.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// The progress of an asynchronous scene load.
class AsyncOperation {
  public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.f : 0.f; }
    // Called once the load is done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    void Complete();

  private:
    bool _done = false;
    std::vector<std::function<void(AsyncOperation&)>> _completed;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(int buildIndex, std::string name, Builder builder);
    // Whether the files a scene reads as it is built are in, asked before each asynchronous load
    // of it; without one (a host whose files are all at hand) every scene's are.
    using FilesReady = std::function<bool(int buildIndex)>;
    static void SetFilesReady(FilesReady ready);
    // Loads now; called during a frame, a single load happens at the start of the next frame
    // (and nullptr is returned). Throws std::out_of_range for an index never registered.
    static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at the start of the next frame whose host has the scene's files.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(Scene* scene);
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    // Loaded scenes, not counting the one of objects that survive scene changes.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetSceneByName(const std::string& name);
};

// The engine's scene state; SceneManager's static calls reach the current engine's.
class SceneSet {
  public:
    SceneSet();
    ~SceneSet();

    void Register(int buildIndex, std::string name, SceneManager::Builder builder);
    Scene* Load(int buildIndex, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex, LoadSceneMode mode);
    void Unload(Scene* scene);
    void RunPendingLoads();
    void setFilesReady(SceneManager::FilesReady ready) { _filesReady = std::move(ready); }
    void UnloadAll();

    Scene* active() const;
    void setActive(Scene* scene) { _active = scene; }
    const std::vector<std::unique_ptr<Scene>>& loaded() const { return _loaded; }
    Scene& persistent() { return *_persistent; }
    // Every scene whose objects are live: the loaded ones and the persistent one.
    template <class F>
    void ForEachLiveScene(F&& visit) const {
        for (auto& scene : _loaded)
            visit(*scene);
        visit(*_persistent);
    }

  private:
    struct Entry {
        std::string name;
        SceneManager::Builder builder;
    };
    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::map<int, Entry> _registry;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    std::vector<PendingLoad> _pending;
    SceneManager::FilesReady _filesReady;
    std::vector<Scene*> _pendingUnloads;
};

}  // namespace engine
