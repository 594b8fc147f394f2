#include "engine/core/Task.h"

#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Every task frame alive, so that the engine can free the ones left waiting at shutdown. A task
// may begin on another thread before it hands itself to the main thread (ToMainThread).
std::mutex liveTasksMutex;
std::unordered_set<detail::TaskPromiseBase*>& liveTasks() {
    static std::unordered_set<detail::TaskPromiseBase*> tasks;
    return tasks;
}
bool IsLive(detail::TaskPromiseBase* promise) {
    std::lock_guard lock(liveTasksMutex);
    return liveTasks().contains(promise);
}
}  // namespace

detail::TaskPromiseBase::TaskPromiseBase() : engine(Engine::HasCurrent() ? &Engine::Current() : nullptr) {
    std::lock_guard lock(liveTasksMutex);
    liveTasks().insert(this);
}
detail::TaskPromiseBase::~TaskPromiseBase() {
    std::lock_guard lock(liveTasksMutex);
    liveTasks().erase(this);
}

void detail::DestroyAbandonedTasks(const Engine& engine) {
    // Destroying one frame can release the last owner of another (a task it was awaiting), so
    // repeat until nothing is left to free.
    for (bool freed = true; freed;) {
        freed = false;
        std::vector<TaskPromiseBase*> snapshot;
        {
            std::lock_guard lock(liveTasksMutex);
            snapshot.assign(liveTasks().begin(), liveTasks().end());
        }
        for (auto* promise : snapshot) {
            if (!IsLive(promise) || promise->owners != 0 || promise->engine != &engine) continue;
            promise->self.destroy();
            freed = true;
            break;
        }
    }
}

void DelayAwaiter::await_suspend(engine::coroutine_handle<> awaiting) const {
    Engine::Current().ResumeAfter(duration, awaiting);
}

bool MainThreadAwaiter::await_ready() const {
    return Engine::Current().OnMainThread();
}

void MainThreadAwaiter::await_suspend(engine::coroutine_handle<> awaiting) const {
    Engine::Current().Post([awaiting]() mutable { awaiting.resume(); });
}

void NextFrameAwaiter::await_suspend(engine::coroutine_handle<> awaiting) const {
    Engine::Current().ResumeAfter(0, awaiting);
}

}  // namespace engine
