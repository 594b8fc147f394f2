#pragma once
// Task<T>: an asynchronous task that is not tied to a component. It starts at once and runs up
// to its first suspension, like an async method; the engine resumes it on the main thread,
// during the frame. Dropping the Task object does not stop it: it runs to its end. An
// exception ends the task; it reaches only a caller that co_awaits the task.
//
//     Task<void> Poll() {
//         while (!ready) co_await Delay(500ms);
//     }
#include <chrono>
#include <exception>
#include <optional>
#include <utility>
#include "engine/core/CoroutineSupport.h"

#include "engine/core/Clock.h"

namespace engine {

class Engine;
template <class T>
class Task;

namespace detail {

struct TaskPromiseBase {
    TaskPromiseBase();
    ~TaskPromiseBase();
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    engine::coroutine_handle<> self;
    const Engine* engine;  // the engine current when the task began; its shutdown frees the task
    engine::coroutine_handle<> continuation;
    std::exception_ptr error;
    int owners = 1;  // Task objects; a frame that ends with none left destroys itself
    bool finished = false;

    engine::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

// Destroys the frames of `engine`'s tasks that nobody owns and that never finished (called when
// the engine shuts down, after its scenes are gone). Tasks of other engines run on.
void DestroyAbandonedTasks(const Engine& engine);

struct TaskFinal {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    engine::coroutine_handle<> await_suspend(engine::coroutine_handle<Promise> h) noexcept {
        auto& promise = h.promise();
        promise.finished = true;
        if (promise.continuation) return std::exchange(promise.continuation, {});
        if (promise.owners == 0) h.destroy();
        return engine::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    TaskFinal final_suspend() noexcept { return {}; }
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object();
    TaskFinal final_suspend() noexcept { return {}; }
    void return_void() {}
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
  public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = engine::coroutine_handle<promise_type>;

    explicit Task(Handle handle) : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsCompleted() const { return _handle && _handle.promise().finished; }
    bool IsFaulted() const { return IsCompleted() && _handle.promise().error != nullptr; }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(engine::coroutine_handle<> awaiting) { _handle.promise().continuation = awaiting; }
    T await_resume() {
        if (_handle.promise().error) std::rethrow_exception(_handle.promise().error);
        if constexpr (!std::is_void_v<T>) return std::move(*_handle.promise().value);
    }

  private:
    void Release() {
        if (!_handle) return;
        auto& promise = _handle.promise();
        if (--promise.owners == 0 && promise.finished) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    auto handle = engine::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    self = handle;
    return Task<T>(handle);
}

inline Task<void> detail::TaskPromise<void>::get_return_object() {
    auto handle = engine::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    self = handle;
    return Task<void>(handle);
}

// co_await Delay(500ms): resumes the awaiting task once that much unscaled engine time has
// passed. A zero or negative delay does not suspend.
struct DelayAwaiter {
    Nanos duration;
    bool await_ready() const noexcept { return duration <= 0; }
    void await_suspend(engine::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}
};

inline DelayAwaiter Delay(std::chrono::nanoseconds duration) {
    return DelayAwaiter{duration.count()};
}

// co_await ToMainThread(): goes on at once on the main thread; from another thread, the task
// is handed over and goes on on the main thread at the start of the next frame.
struct MainThreadAwaiter {
    bool await_ready() const;
    void await_suspend(engine::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}
};
inline MainThreadAwaiter ToMainThread() {
    return {};
}

// co_await NextFrameTask(): resumes the awaiting task in the next frame.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(engine::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}
};
inline NextFrameAwaiter Yield() {
    return {};
}

}  // namespace engine
