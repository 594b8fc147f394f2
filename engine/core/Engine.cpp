/*
 * Drives the frame: Step advances the clock, then hands control in a fixed order to posted jobs,
 * services, component hooks, routines, timers and queued destroys. GameObject code feeds it
 * through SetLive, which files a component in the update lists and the start queue, and through
 * QueueDestroy, which defers the freeing to the end of the frame. The update lists hold raw
 * pointers and can change while they are walked, so a leaving component blanks its entry and
 * Compact closes the gaps afterwards. Only the posted-job queue is guarded by a mutex; the other
 * lists expect calls from the main thread.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/EngineConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
// Engines nest: each constructor saves the engine it displaces in _previous and the destructor
// puts it back, so they must be destroyed in reverse order of creation.
Engine* current = nullptr;
}

Engine::Engine() : _previous(current) {
    current = this;
}

Engine::Engine(const EngineConfig& config) : _prefsOnDisk(!config.dataDir.empty()), _previous(current) {
    current = this;
    if (_prefsOnDisk) PlayerPrefs::Open(config.dataDir);
}

// Runs while current still names this engine, so code called during the teardown can reach it
// through Current. Scenes go first, while the routines, timers and services still exist.
Engine::~Engine() {
    _scenes.UnloadAll();
    _routines.Clear();
    _timers.clear();
    detail::DestroyAbandonedTasks(*this);
    // Both lists hold raw pointers to objects that _services owns, so they are emptied before the
    // owners are.
    _serviceOrder.clear();
    _serviceSlots.clear();
    _services.clear();
    if (_prefsOnDisk) PlayerPrefs::Close();
    current = _previous;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::Step(double dt) {
    Step(dt, NanosToSeconds(_clock.real) + dt);
}

void Engine::StepWallClock(double wallSeconds, double realSeconds) {
    // A stall of 0.25 s steps 0.1 and a negative interval steps 0, while realSeconds passes
    // through unclamped.
    Step(std::clamp(wallSeconds, 0.0, kLongestStep), realSeconds);
}

void Engine::Step(double dt, double realSeconds) {
    _inFrame = true;
    _clock.Advance(dt, realSeconds);
    ++_clock.frame;
    RunPostedJobs();
    try {
        Resources::RunArrived();
    } catch (...) {
        ReportException("what waited on files", nullptr);
    }
    try {
        _scenes.RunPendingLoads();
    } catch (...) {
        ReportException("a scene load", nullptr);
    }
    // Each phase walks a copy: a service first asked for inside a phase (by a hook or an
    // action it runs) joins from the next phase on.
    for (auto* service : std::vector(_serviceOrder))
        service->BeginFrame();
    RunStarts();
    RunUpdates(_updates, &Component::Update, "Update");
    _routines.ResumeDue(_clock);
    ResumeTimers();
    RunUpdates(_lateUpdates, &Component::LateUpdate, "LateUpdate");
    for (auto* service : std::vector(_serviceOrder))
        service->AfterLateUpdate();
    _routines.ResumeEndOfFrame(_clock);
    RunDestroys();
    for (auto* service : std::vector(_serviceOrder))
        service->EndFrame();
    _inFrame = false;
    PlayerPrefs::EndFrame(NanosToSeconds(_clock.unscaled));
    // The frame's log lines go to their files together.
    Log::Flush();
}

void Engine::Run(double seconds, double dt, const std::function<bool()>& stop) {
    // With seconds 0.05 and dt 0.02 three frames run, ending at 0.06. The end is fixed on the
    // unscaled clock, so timeScale does not change how many frames run.
    const Nanos end = _clock.unscaled + SecondsToNanos(seconds);
    while (_clock.unscaled < end && !(stop && stop()))
        Step(dt);
}

void Engine::Post(std::function<void()> job) {
    std::lock_guard lock(_postMutex);
    _posted.push_back(std::move(job));
}

void Engine::RunPostedJobs() {
    std::vector<std::function<void()>> jobs;
    {
        // Swapped out under the lock and run outside it, so a job may itself call Post without a
        // deadlock; what it posts runs in the next frame.
        std::lock_guard lock(_postMutex);
        jobs.swap(_posted);
    }
    for (auto& job : jobs) {
        try {
            job();
        } catch (...) {
            ReportException("a job handed over to the main thread", nullptr);
        }
    }
}

void Engine::ResumeAfter(Nanos delay, engine::coroutine_handle<> task) {
    _timers.push_back(Timer{_clock.unscaled + delay, _clock.frame, _timerSequence++, task});
}

void Engine::ResumeTimers() {
    std::vector<Timer> due;
    // Due timers end up behind split. The frame test holds back a timer made in this same frame: a
    // zero delay asked for in frame 7 has already reached its wake time, yet resumes in frame 8.
    auto split = std::stable_partition(_timers.begin(), _timers.end(), [&](const Timer& timer) {
        return !(timer.frame < _clock.frame && timer.wake <= _clock.unscaled);
    });
    std::move(split, _timers.end(), std::back_inserter(due));
    // Removed before any task resumes, because a resumed task may call ResumeAfter and grow
    // _timers.
    _timers.erase(split, _timers.end());
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        // Equal wake times resume in the order they were asked for.
        return a.wake != b.wake ? a.wake < b.wake : a.sequence < b.sequence;
    });
    // A task that throws ends there; its exception reaches only a caller that awaits it.
    for (auto& timer : due)
        timer.task.resume();
}

std::size_t Engine::NextServiceSlot() {
    // Shared by the whole process, so a type has the same slot number in every engine; each engine
    // keeps its own pointers under those numbers.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::AddService(std::type_index type, std::unique_ptr<EngineService> service) {
    EngineService* raw = service.get();
    _services.emplace(type, std::move(service));
    _serviceOrder.push_back(raw);
    // Stable, so services of equal order keep their order of creation: adding one of order 0 to
    // orders 0 and 10 puts it between them.
    std::stable_sort(_serviceOrder.begin(), _serviceOrder.end(),
                     [](EngineService* a, EngineService* b) { return a->order() < b->order(); });
}

void Engine::SetLive(Component* component, bool live) {
    auto& life = component->lifecycle();
    // A repeated call must end here, or the component would take a second slot and its first could
    // no longer be blanked.
    if (live == component->isActiveAndEnabled()) return;
    component->SetLive(live);
    if (live) {
        if (component->hooks().update) {
            life.updateSlot = static_cast<std::int32_t>(_updates.size());
            _updates.push_back(component);
        }
        if (component->hooks().lateUpdate) {
            life.lateUpdateSlot = static_cast<std::int32_t>(_lateUpdates.size());
            _lateUpdates.push_back(component);
        }
        if (!life.started) _pendingStarts.push_back(component);
        return;
    }
    // Blanked, not erased: RunUpdates may be walking the list by index, and the slots stored in
    // other components must stay right until Compact renumbers them.
    if (life.updateSlot >= 0) _updates[static_cast<size_t>(life.updateSlot)] = nullptr;
    if (life.lateUpdateSlot >= 0) _lateUpdates[static_cast<size_t>(life.lateUpdateSlot)] = nullptr;
    if (life.updateSlot >= 0 || life.lateUpdateSlot >= 0) _updatesHaveHoles = true;
    life.updateSlot = life.lateUpdateSlot = -1;
    std::erase(_pendingStarts, component);
    std::replace(_starting.begin(), _starting.end(), component, static_cast<Component*>(nullptr));
}

void Engine::RunStarts() {
    // Starts may make more components live; they start in this frame too.
    // The batch being started is a member so that a component leaving during it (even freed
    // by a DestroyImmediate in another's Start) drops out of it.
    while (!_pendingStarts.empty()) {
        _starting = std::move(_pendingStarts);
        _pendingStarts.clear();
        for (size_t i = 0; i < _starting.size(); ++i) {
            Component* component = _starting[i];
            if (!component) continue;
            auto& life = component->lifecycle();
            if (life.started || !component->isActiveAndEnabled()) continue;
            // Set before the hook, so Start is not called again even if it throws or switches its
            // own component off and on.
            life.started = true;
            RunHook(component, &Component::Start, "Start");
        }
        _starting.clear();
    }
}

// Blanked slots are not counted, but live components still waiting for their Start are.
std::size_t Engine::frameHookCalls() const {
    auto live = [](const std::vector<Component*>& list) {
        return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](Component* c) { return c; }));
    };
    return live(_updates) + live(_lateUpdates);
}

void Engine::RunUpdates(std::vector<Component*>& list, void (Component::*hook)(), const char* hookName) {
    // The count is taken up front: a component appended by a hook waits for the next frame, and
    // access by index survives the list reallocating.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // A component that went live after RunStarts is already listed, but is passed over until
        // its Start has run.
        if (!component || !component->lifecycle().started) continue;
        RunHook(component, hook, hookName);
    }
    if (_updatesHaveHoles) {
        Compact(_updates, false);
        Compact(_lateUpdates, true);
        _updatesHaveHoles = false;
    }
}

void Engine::Compact(std::vector<Component*>& list, bool late) {
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) {
        auto& life = list[i]->lifecycle();
        (late ? life.lateUpdateSlot : life.updateSlot) = static_cast<std::int32_t>(i);
    }
}

void Engine::QueueDestroy(Object* target) {
    target->MarkPendingDestroy();
    // The shared cell is queued, not the object, so the entry stays readable if the object is
    // freed sooner; RunDestroys skips a cell whose target is null.
    _destroyQueue.push_back(target->cell());
}

void Engine::RunDestroys() {
    // Destroying can queue more (an OnDestroy that destroys another object): drain them all.
    while (!_destroyQueue.empty()) {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& cell : queue) {
            if (Object* target = cell->target) DestroyImmediate(target);
        }
    }
}

void Engine::RunHook(Component* component, void (Component::*hook)(), const char* hookName) {
    try {
        (component->*hook)();
    } catch (...) {
        ReportException(hookName, component);
    }
}

// Rethrows the exception being handled to learn its type, so it may only be called from inside a
// catch block; with none in flight the bare throw ends the program. A null context leaves the
// owner out of the message.
void Engine::ReportException(const char* where, const Object* context) {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& error) {
        what = TypeNameOf(error) + ": " + error.what();
    } catch (...) {
    }
    std::string owner;
    if (context) owner = " of " + TypeNameOf(*context) + " on '" + context->name() + "'";
    Log::Error(std::string("exception in ") + where + owner + ": " + what, context);
}

}  // namespace engine
