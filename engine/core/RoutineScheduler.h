#pragma once
// RoutineScheduler: keeps the routines started on components and resumes each in the frame in
// which its wait is over. A routine that awaits an inner routine is a stack; the innermost
// runs, and when it ends its caller goes on in the same frame.
//
// Routines are kept in start order and by owner, so stopping a component's routines costs what
// it has, not what every component has; a stopped routine leaves a hole in the order that is
// closed once holes make up half of it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Component;
using CoroutineId = std::uint64_t;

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
    struct Routine {
        CoroutineId id;
        Component* owner;
        std::vector<Coroutine::Handle> stack;  // root first, innermost last
        std::string invokeName;
        std::size_t slot = 0;  // in _routines
        bool stopped = false;
        bool running = false;
    };
    // Resumes the innermost frame and follows the stack; false once the routine has ended.
    bool Advance(Routine& routine);
    static bool IsDue(const RoutineWait& wait, const Clock& clock, bool endOfFrame);
    // Marks a routine stopped; its frames go at the next sweep.
    void MarkStopped(Routine& routine);
    void Sweep();
    static void DestroyFrames(Routine& routine);

    // Start order; a swept routine leaves a null hole until the list is closed up.
    std::vector<std::unique_ptr<Routine>> _routines;
    std::size_t _holes = 0;
    std::unordered_map<const Component*, std::vector<Routine*>> _byOwner;
    // Stopped since the last sweep.
    std::vector<Routine*> _stopped;
    CoroutineId _nextId = 1;
    int _runningCount = 0;
    bool _inPass = false;
};

}  // namespace engine
