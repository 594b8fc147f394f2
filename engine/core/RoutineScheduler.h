#pragma once
// RoutineScheduler: keeps the routines started on components and resumes each in the frame in
// which its wait is over. A routine that awaits an inner routine is a stack; the innermost
// runs, and when it ends its caller goes on in the same frame.
//
// Routines are kept in start order, and each running one is also linked into its owner's list
// (held by the component itself), so stopping a component's routines costs what it has, not
// what every component has; a stopped routine leaves a hole in the order that is closed once
// holes make up half of it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Component;
class RoutineScheduler;
using CoroutineId = std::uint64_t;

// One started routine, kept by its scheduler. Until it is stopped it is linked into the list of
// its owner (Component::Lifecycle::routines), or the scheduler's own for routines without one.
struct RoutineEntry {
    CoroutineId id = 0;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    std::vector<Coroutine::Handle> stack;  // root first, innermost last
    std::string invokeName;
    std::size_t slot = 0;  // in the start order
    bool stopped = false;
    bool running = false;
    RoutineEntry* previousOfOwner = nullptr;
    RoutineEntry* nextOfOwner = nullptr;
};

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine and runs it up to its first wait. `invokeName` marks a delayed call.
    // A component being destroyed starts nothing (the answer is 0).
    CoroutineId Start(Component* owner, Coroutine routine, std::string invokeName = {});
    void Stop(CoroutineId id);
    // Stops every routine of the component; delayed calls too unless `keepInvokes`.
    void StopAll(const Component* owner, bool keepInvokes = false);
    void CancelInvoke(const Component* owner, const std::string& name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    // Routines started and not yet swept away.
    std::size_t running() const { return _routines.size() - _holes; }

    // Frame step 7: routines waiting for a later frame, a time or a condition.
    void ResumeDue(const Clock& clock);
    // Frame step 10: routines waiting for the end of the frame.
    void ResumeEndOfFrame(const Clock& clock);
    void Clear();

  private:
    using Routine = RoutineEntry;
    // The head of the owner's list of running routines.
    RoutineEntry*& ListOf(const Component* owner);
    void Unlink(Routine& routine);
    // Resumes the innermost frame and follows the stack; false once the routine has ended.
    bool Advance(Routine& routine);
    static bool IsDue(const RoutineWait& wait, const Clock& clock, bool endOfFrame);
    // Marks a routine stopped and takes it out of its owner's list; its frames go at the next sweep.
    void MarkStopped(Routine& routine);
    void Sweep();
    static void DestroyFrames(Routine& routine);

    // Start order; a swept routine leaves a null hole until the list is closed up.
    std::vector<std::unique_ptr<Routine>> _routines;
    std::size_t _holes = 0;
    RoutineEntry* _ownerless = nullptr;
    // Stopped since the last sweep.
    std::vector<Routine*> _stopped;
    CoroutineId _nextId = 1;
    int _runningCount = 0;
    bool _inPass = false;
};

}  // namespace engine
