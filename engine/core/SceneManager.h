#pragma once
// SceneManager: scenes by build index. A scene is registered once with a builder that fills
// it with objects; loading runs the builder and puts the scene live. Single loads replace
// every loaded scene; additive loads add one more. Asynchronous loads finish in a later frame:
// the next one, or, where a host says a scene's files are still coming (the browser), the first
// frame after they have come.
//
// A builder may lay a scene out in steps (SceneSteps::Then). A scene goes live only once its
// last step has run, so nothing in it wakes or updates half-built. A load run now runs every
// step at once; an asynchronous one does too, unless the host sets a time for building in each
// frame (SetBuildBudget): the steps then go on over as many frames as they take, and the frames
// go on meanwhile.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

// The steps left of a scene's build. A step queued from a step (or from the builder) runs right
// after it, before the steps queued earlier: the build keeps the order it would have in one go.
class SceneSteps {
  public:
    using Step = std::function<void()>;
    void Then(Step step);
    bool empty() const { return _queued.empty(); }
    // Runs the next step.
    void RunNext();

  private:
    std::deque<Step> _queued;
    std::size_t _insertAt = 0;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    using SteppedBuilder = std::function<void(Scene&, SceneSteps&)>;

    static void RegisterScene(int buildIndex, std::string name, Builder builder);
    static void RegisterScene(int buildIndex, std::string name, SteppedBuilder builder);
    // How long the steps of asynchronous builds may run in one frame (at least one step runs in
    // each frame; going live, which wakes the scene's objects, counts as one); nullopt, the
    // default, builds a scene in one go.
    static void SetBuildBudget(std::optional<std::chrono::microseconds> budget);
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

    void Register(int buildIndex, std::string name, SceneManager::SteppedBuilder builder);
    Scene* Load(int buildIndex, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex, LoadSceneMode mode);
    void Unload(Scene* scene);
    void RunPendingLoads();
    void setFilesReady(SceneManager::FilesReady ready) { _filesReady = std::move(ready); }
    void setBuildBudget(std::optional<std::chrono::microseconds> budget) { _buildBudget = budget; }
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
        SceneManager::SteppedBuilder builder;
    };
    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
    };
    // A scene being laid out, not yet live.
    struct Building {
        PendingLoad load;
        std::unique_ptr<Scene> scene;
        SceneSteps steps;
    };
    using BuildClock = std::chrono::steady_clock;

    // Starts laying out the scene (its builder runs now); single loads first unload the others.
    void Begin(const PendingLoad& load);
    // Runs the build's steps until none is left (the scene goes live, true) or the deadline has
    // passed with a step run since `ranOne` was cleared (false).
    bool Advance(std::optional<BuildClock::time_point> deadline, bool ranOne);
    std::map<int, Entry> _registry;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    std::vector<PendingLoad> _pending;
    SceneManager::FilesReady _filesReady;
    std::optional<std::chrono::microseconds> _buildBudget;
    std::unique_ptr<Building> _building;
    std::vector<Scene*> _pendingUnloads;
};

}  // namespace engine
