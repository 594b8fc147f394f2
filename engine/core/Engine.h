#pragma once
// Engine: owns the world (scenes and their objects), the clock, the routines and tasks, and
// the hand-over queue from other threads. One engine is current at a time; game code reaches
// it through static facades (Time, SceneManager, Input, PlayerPrefs...).
//
// One frame, Step(dt), in this order:
//    1. the clock advances by dt (scaled by timeScale for game time)
//    2. jobs posted from any thread since the last frame run, in posting order
//    3. asynchronous scene loads requested earlier complete
//    4. services' BeginFrame: input is read, pointer events are dispatched
//    5. Start of every component that became live since the last frame
//    6. Update of every live component
//    7. routines whose wait is over resume (next frame, seconds, until), then tasks whose
//       delay is over
//    8. LateUpdate of every live component
//    9. services' AfterLateUpdate: animation, particles, audio
//   10. routines waiting for the end of the frame resume
//   11. objects and components destroyed during the frame go: OnDisable, OnDestroy, freed
//   12. services' EndFrame; the settings store is written if anything changed
//   13. the log is flushed: the frame's lines reach their files
// An exception that escapes a hook, a routine or a job is logged as an error and the frame
// goes on.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>
#include "engine/core/CoroutineSupport.h"

#include "engine/core/Clock.h"
#include "engine/core/EngineService.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Component;
class GameObject;
class Object;

struct EngineConfig;

class Engine {
  public:
    // An engine whose settings store stays in memory.
    Engine();
    // An engine for a host's data directory (engine/core/EngineConfig.h).
    explicit Engine(const EngineConfig& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame of dt seconds; realSeconds is the host's wall clock since start
    // (a simulated run passes nothing and real time follows the simulated clock).
    void Step(double dt);
    void Step(double dt, double realSeconds);
    // Runs frames of dt seconds until `seconds` have passed, or until `stop` answers true
    // before a frame.
    void Run(double seconds, double dt = 1.0 / 60.0, const std::function<bool()>& stop = {});
    // The longest step a host's frame takes, however long the host stalled (a dragged window,
    // a hidden page): a stall does not turn into one huge simulated jump.
    static constexpr double kLongestStep = 0.1;
    // A host's frame, `wallSeconds` after its last one: a step of that long, kLongestStep at most.
    void StepWallClock(double wallSeconds, double realSeconds);

    Clock& clock() { return _clock; }
    const Clock& clock() const { return _clock; }
    SceneSet& scenes() { return _scenes; }
    RoutineScheduler& routines() { return _routines; }
    // True while Step runs.
    bool inFrame() const { return _inFrame; }
    // How many calls of Update and LateUpdate a frame makes now: the live components that
    // override them.
    std::size_t frameHookCalls() const;

    // Thread-safe: runs the job on the main thread at the start of the next frame.
    void Post(std::function<void()> job);
    // Whether the calling thread is the main thread: the one that made the engine.
    bool OnMainThread() const { return std::this_thread::get_id() == _mainThread; }
    // Resumes a task after `delay` of unscaled time (0: in the next frame).
    void ResumeAfter(Nanos delay, engine::coroutine_handle<> task);

    // The engine's one service of type T, made on first ask. Asked many times a frame (the
    // screen's size by every layout), so each type has a slot of its own in a plain list.
    template <class T>
    T& Service() {
        const std::size_t slot = ServiceSlot<T>();
        if (slot < _serviceSlots.size() && _serviceSlots[slot]) return static_cast<T&>(*_serviceSlots[slot]);
        T* service = nullptr;
        if (auto found = _services.find(typeid(T)); found != _services.end()) {
            service = static_cast<T*>(found->second.get());
        } else {
            auto made = std::make_unique<T>();
            service = made.get();
            AddService(typeid(T), std::move(made));
        }
        if (slot >= _serviceSlots.size()) _serviceSlots.resize(slot + 1, nullptr);
        _serviceSlots[slot] = service;
        return *service;
    }

    // Lifecycle bookkeeping used by GameObject and Component.
    void SetLive(Component* component, bool live);
    void QueueDestroy(Object* target);
    // Calls a hook, logging an exception that escapes it.
    void RunHook(Component* component, void (Component::*hook)(), const char* hookName);
    // Logs an exception that escaped engine-run code, naming where.
    static void ReportException(const char* where, const Object* context);

  private:
    struct Timer {
        Nanos wake;
        std::int64_t frame;
        std::uint64_t sequence;
        engine::coroutine_handle<> task;
    };
    void AddService(std::type_index type, std::unique_ptr<EngineService> service);
    static std::size_t NextServiceSlot();
    template <class T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    void RunPostedJobs();
    void RunStarts();
    void RunUpdates(std::vector<Component*>& list, void (Component::*hook)(), const char* hookName);
    void ResumeTimers();
    void RunDestroys();
    void Compact(std::vector<Component*>& list, bool late);

    // Whether the settings store was opened on a data directory, and so is closed with the engine.
    bool _prefsOnDisk = false;
    Clock _clock;
    SceneSet _scenes;
    RoutineScheduler _routines;
    Engine* _previous = nullptr;
    bool _inFrame = false;

    std::thread::id _mainThread = std::this_thread::get_id();
    std::mutex _postMutex;
    std::vector<std::function<void()>> _posted;

    std::vector<Component*> _updates;
    std::vector<Component*> _lateUpdates;
    bool _updatesHaveHoles = false;
    std::vector<Component*> _pendingStarts;
    std::vector<Component*> _starting;

    std::vector<Timer> _timers;
    std::uint64_t _timerSequence = 0;

    std::vector<std::shared_ptr<ObjectCell>> _destroyQueue;

    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> _services;
    // The same services by slot (ServiceSlot), filled as each is first asked for.
    std::vector<EngineService*> _serviceSlots;
    std::vector<EngineService*> _serviceOrder;
};

}  // namespace engine
