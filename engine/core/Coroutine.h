#pragma once
// Coroutine: a timed routine attached to a component, written as a C++20 coroutine:
//
//     engine::Coroutine Gun::LightOff() {
//         co_await engine::WaitForSeconds{0.1f};
//         FlashlightPlugin::Instance()->Off();
//     }
//     ...
//     StartCoroutine(LightOff());
//
// A routine runs at once up to its first co_await; the engine resumes it in the frame where
// its wait is over. It stops when its component is destroyed or its object deactivated, or
// through StopCoroutine. A routine may co_await another Coroutine: the inner one runs to its
// end first. It may also co_await a Task: it goes on in the first frame after the task ended,
// with its result (or its exception).
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include "engine/core/CoroutineSupport.h"

#include "engine/core/Clock.h"

namespace engine {

template <class T>
class Task;
template <class T>
struct TaskInRoutine;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledTime, UnscaledTime, EndOfFrame, Until, Inner };
    Kind kind = Kind::None;
    Nanos until = 0;
    std::int64_t frame = 0;  // the frame in which the wait began
    std::function<bool()> predicate;
};

class Coroutine {
  public:
    struct promise_type {
        RoutineWait wait;
        engine::coroutine_handle<promise_type> inner;
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(engine::coroutine_handle<promise_type>::from_promise(*this));
        }
        engine::suspend_always initial_suspend() noexcept { return {}; }
        engine::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // A task would resume its awaiter itself, behind the scheduler's back and even after the
        // routine was stopped; a routine waits for it through the scheduler instead.
        template <class T>
        TaskInRoutine<T> await_transform(Task<T>& task) noexcept {
            return {&task};
        }
        template <class T>
        TaskInRoutine<T> await_transform(Task<T>&& task) noexcept {
            return {&task};
        }
        template <class Awaitable>
        Awaitable&& await_transform(Awaitable&& awaitable) noexcept {
            return static_cast<Awaitable&&>(awaitable);
        }
    };
    using Handle = engine::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    // Gives the frame to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

    // co_await of an inner routine.
    bool await_ready() const noexcept { return !_handle; }
    void await_suspend(Handle outer);
    void await_resume() const noexcept {}

  private:
    explicit Coroutine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace detail {
// Records the wait in the suspending routine; the scheduler checks it every frame.
void SetWait(Coroutine::Handle routine, RoutineWait::Kind kind, double seconds = 0,
             std::function<bool()> predicate = {});
}  // namespace detail

// A Task awaited by a routine: the routine waits, like WaitUntil, for the task to have ended.
// It holds only a pointer (the task lives in the routine's frame), so nothing is destroyed
// twice by g++ 12 (see WaitUntil).
template <class T>
struct TaskInRoutine {
    Task<T>* task;
    bool await_ready() const noexcept { return task->IsCompleted(); }
    void await_suspend(Coroutine::Handle h) const {
        detail::SetWait(h, RoutineWait::Kind::Until, 0, [pending = task] { return pending->IsCompleted(); });
    }
    T await_resume() const { return task->await_resume(); }
};

// Waits this many seconds of scaled game time.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        detail::SetWait(h, RoutineWait::Kind::ScaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        detail::SetWait(h, RoutineWait::Kind::UnscaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after every LateUpdate.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, RoutineWait::Kind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the Updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, RoutineWait::Kind::NextFrame); }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the predicate answers true.
//
// NOTE: g++ 12 destroys temporaries with destructors inside a co_await expression twice, so
// a WaitUntil made in the co_await itself with a capturing lambda frees the capture twice.
// Name the awaiter first:
//     WaitUntil loaded{[this] { return _loaded; }};
//     co_await loaded;
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        detail::SetWait(h, RoutineWait::Kind::Until, 0, predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
