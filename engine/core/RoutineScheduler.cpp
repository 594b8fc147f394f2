/*
 * Drives coroutines as stacks of frames. Start and the two resume passes call Advance, which runs
 * the innermost frame until the stack waits, ends or is stopped; SetWait records in the promise
 * what IsDue later tests. Stopping has two stages: MarkStopped unlinks a routine from its owner at
 * once, while Sweep frees its frames when no routine is running and no pass is walking the list.
 * Code that stops routines must therefore go through MarkStopped and leave the freeing to Sweep.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

// Release hands the awaited frame over to the outer promise. The Inner wait then tells Advance to
// push that frame onto the stack, from where it is destroyed.
void Coroutine::await_suspend(Handle outer) {
    outer.promise().inner = Release();
    detail::SetWait(outer, RoutineWait::Kind::Inner);
}

void detail::SetWait(Coroutine::Handle routine, RoutineWait::Kind kind, double seconds,
                     std::function<bool()> predicate) {
    const Clock& clock = Engine::Current().clock();
    RoutineWait& wait = routine.promise().wait;
    wait.kind = kind;
    // The frame number is what makes IsDue refuse to resume a routine in the frame where it began
    // to wait.
    wait.frame = clock.frame;
    wait.predicate = std::move(predicate);
    if (kind == RoutineWait::Kind::ScaledTime) wait.until = clock.scaled + SecondsToNanos(seconds);
    if (kind == RoutineWait::Kind::UnscaledTime) wait.until = clock.unscaled + SecondsToNanos(seconds);
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

CoroutineId RoutineScheduler::Start(Component* owner, Coroutine routine, std::string invokeName) {
    // A component on its way out takes no new work: nothing would stop it before the owner is freed.
    if (owner && owner->lifecycle().destroyed) return 0;
    auto handle = routine.Release();
    if (!handle) return 0;
    auto record = std::make_unique<Routine>();
    record->id = _nextId++;
    record->owner = owner;
    record->scheduler = this;
    record->stack.push_back(handle);
    record->invokeName = std::move(invokeName);
    record->slot = _routines.size();
    Routine& started = *record;
    _routines.push_back(std::move(record));
    RoutineEntry*& list = ListOf(owner);
    // New routines go in at the head, so the owner's list runs newest first. The head is the entry
    // whose previousOfOwner is null, which Unlink relies on.
    started.nextOfOwner = list;
    if (list) list->previousOfOwner = &started;
    list = &started;
    CoroutineId id = started.id;
    // The reference stays valid even if the routine starts others and _routines grows, because
    // each record is a separate allocation. A routine that ends in this first run is only marked;
    // its record stays until a later sweep.
    if (!Advance(started)) MarkStopped(started);
    return id;
}

bool RoutineScheduler::Advance(Routine& routine) {
    routine.running = true;
    // A count rather than a flag, because a running routine may start another and so nest Advance.
    // Sweep frees nothing until it is back to zero.
    ++_runningCount;
    bool alive = true;
    while (alive) {
        Coroutine::Handle leaf = routine.stack.back();
        leaf.promise().wait.kind = RoutineWait::Kind::None;
        leaf.resume();
        // The routine was stopped from within its own resume. Its frames are left in the stack for
        // Sweep to destroy.
        if (routine.stopped) break;
        if (leaf.promise().error) {
            try {
                std::rethrow_exception(leaf.promise().error);
            } catch (...) {
                // An exception ends the whole stack: a caller awaiting the inner routine is not
                // resumed and cannot catch it.
                Engine::ReportException("a routine", routine.owner);
            }
            alive = false;
            break;
        }
        if (leaf.done()) {
            // With a stack of A and B, a finished B is destroyed and popped, A's handle to it is
            // cleared so that it doesn't dangle, and the loop resumes A.
            leaf.destroy();
            routine.stack.pop_back();
            if (routine.stack.empty()) {
                alive = false;
                break;
            }
            routine.stack.back().promise().inner = {};
            continue;  // the caller goes on at once
        }
        if (leaf.promise().wait.kind == RoutineWait::Kind::Inner) {
            routine.stack.push_back(leaf.promise().inner);
            continue;  // an inner routine runs at once up to its first wait
        }
        break;
    }
    routine.running = false;
    --_runningCount;
    return alive && !routine.stopped;
}

bool RoutineScheduler::IsDue(const RoutineWait& wait, const Clock& clock, bool endOfFrame) {
    using Kind = RoutineWait::Kind;
    // End-of-frame waits skip the frame comparison below, so one begun during frame 10 is due at
    // the end of frame 10.
    if (endOfFrame) return wait.kind == Kind::EndOfFrame;
    if (wait.kind == Kind::EndOfFrame || wait.kind == Kind::Inner) return false;
    // A wait begun in frame 10 is due in frame 11 at the earliest, even a timed one of zero
    // seconds.
    if (clock.frame <= wait.frame) return false;
    switch (wait.kind) {
        case Kind::ScaledTime:
            return clock.scaled >= wait.until;
        case Kind::UnscaledTime:
            return clock.unscaled >= wait.until;
        case Kind::Until:
            return !wait.predicate || wait.predicate();
        default:
            return true;
    }
}

void RoutineScheduler::ResumeDue(const Clock& clock) {
    _inPass = true;
    // The count is fixed up front: routines started during the pass have already run to their
    // first wait and are not visited. Indexing survives growth of the vector, and _inPass stops
    // Sweep from closing holes under the loop.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine* routine = _routines[i].get();
        if (!routine || routine->stopped) continue;
        bool due = false;
        try {
            // The wait condition is caller code and may throw; that stops this routine only, and
            // the pass goes on.
            due = IsDue(routine->stack.back().promise().wait, clock, false);
        } catch (...) {
            Engine::ReportException("a routine's wait condition", routine->owner);
            MarkStopped(*routine);
            continue;
        }
        if (due && !Advance(*routine)) MarkStopped(*routine);
    }
    _inPass = false;
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame(const Clock& clock) {
    _inPass = true;
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine* routine = _routines[i].get();
        // No try is needed here: with endOfFrame set, IsDue only compares the kind and calls no
        // predicate.
        if (!routine || routine->stopped || !IsDue(routine->stack.back().promise().wait, clock, true))
            continue;
        if (!Advance(*routine)) MarkStopped(*routine);
    }
    _inPass = false;
    Sweep();
}

RoutineEntry*& RoutineScheduler::ListOf(const Component* owner) {
    // The list is the scheduler's bookkeeping, kept in the component for a direct reach.
    return owner ? const_cast<Component*>(owner)->lifecycle().routines : _ownerless;
}

void RoutineScheduler::Unlink(Routine& routine) {
    if (routine.previousOfOwner) {
        routine.previousOfOwner->nextOfOwner = routine.nextOfOwner;
    } else {
        ListOf(routine.owner) = routine.nextOfOwner;
    }
    if (routine.nextOfOwner) routine.nextOfOwner->previousOfOwner = routine.previousOfOwner;
    routine.previousOfOwner = routine.nextOfOwner = nullptr;
}

void RoutineScheduler::MarkStopped(Routine& routine) {
    // This check keeps a routine from entering _stopped twice; Sweep would find its slot already
    // emptied the second time.
    if (routine.stopped) return;
    routine.stopped = true;
    Unlink(routine);
    _stopped.push_back(&routine);
}

void RoutineScheduler::Stop(CoroutineId id) {
    for (auto& routine : _routines) {
        if (routine && routine->id == id) MarkStopped(*routine);
    }
    Sweep();
}

void RoutineScheduler::StopAll(const Component* owner, bool keepInvokes) {
    for (Routine* routine = ListOf(owner); routine;) {
        // The next entry is read first because MarkStopped clears the links of the one it unlinks.
        Routine* next = routine->nextOfOwner;
        if (!keepInvokes || routine->invokeName.empty()) MarkStopped(*routine);
        routine = next;
    }
    Sweep();
}

void RoutineScheduler::CancelInvoke(const Component* owner, const std::string& name) {
    for (Routine* routine = ListOf(owner); routine;) {
        Routine* next = routine->nextOfOwner;
        // An empty name matches every delayed call of the owner; ordinary routines have no
        // invokeName and are passed over.
        if (!routine->invokeName.empty() && (name.empty() || routine->invokeName == name))
            MarkStopped(*routine);
        routine = next;
    }
    Sweep();
}

bool RoutineScheduler::IsInvoking(const Component* owner, const std::string& name) const {
    const RoutineEntry* routine = owner ? owner->lifecycle().routines : _ownerless;
    for (; routine; routine = routine->nextOfOwner) {
        if (!routine->invokeName.empty() && (name.empty() || routine->invokeName == name)) return true;
    }
    return false;
}

void RoutineScheduler::DestroyFrames(Routine& routine) {
    while (!routine.stack.empty()) {
        routine.stack.back().destroy();
        routine.stack.pop_back();
    }
}

// Frames of stopped routines are freed here, never while one of them is running nor while a
// resume pass walks the list (a wait condition may stop routines); in start order.
void RoutineScheduler::Sweep() {
    if (_stopped.empty() || _inPass || _runningCount > 0) return;
    // The records leave both lists before any frame is destroyed, since destroying a frame runs
    // the destructors of its locals, which may call back into the scheduler.
    std::vector<Routine*> stopped = std::move(_stopped);
    _stopped.clear();
    std::vector<std::unique_ptr<Routine>> ended;
    ended.reserve(stopped.size());
    for (Routine* routine : stopped) {
        ended.push_back(std::move(_routines[routine->slot]));
        ++_holes;
    }
    // With 10 slots, 5 holes are left alone and the sixth closes the list. Slots must be
    // renumbered then, as Sweep finds records by them.
    if (_holes > _routines.size() / 2) {
        std::erase(_routines, nullptr);
        _holes = 0;
        for (std::size_t i = 0; i < _routines.size(); ++i)
            _routines[i]->slot = i;
    }
    // _stopped is in order of stopping; ids only grow, so sorting by them restores start order.
    std::sort(ended.begin(), ended.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    for (auto& routine : ended)
        DestroyFrames(*routine);
}

void RoutineScheduler::Clear() {
    auto all = std::move(_routines);
    _routines.clear();
    _holes = 0;
    // The owners of routines still running are alive (a component going away stops its own).
    for (auto& routine : all) {
        // Stopped routines are skipped because MarkStopped has already taken them out of their
        // owner's list.
        if (routine && !routine->stopped) ListOf(routine->owner) = nullptr;
    }
    _stopped.clear();
    for (auto& routine : all) {
        if (routine) DestroyFrames(*routine);
    }
}

}  // namespace engine
