#include "engine/core/Task.h"

#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Every task frame alive, so that the engine can free the ones left waiting at shutdown.
std::unordered_set<detail::TaskPromiseBase*>& liveTasks() {
    static std::unordered_set<detail::TaskPromiseBase*> tasks;
    return tasks;
}
}  // namespace

detail::TaskPromiseBase::TaskPromiseBase() : engine(Engine::HasCurrent() ? &Engine::Current() : nullptr) {
    liveTasks().insert(this);
}
detail::TaskPromiseBase::~TaskPromiseBase() {
    liveTasks().erase(this);
}

void detail::DestroyAbandonedTasks(const Engine& engine) {
    // Destroying one frame can release the last owner of another (a task it was awaiting), so
    // repeat until nothing is left to free.
    for (bool freed = true; freed;) {
        freed = false;
        std::vector<TaskPromiseBase*> snapshot(liveTasks().begin(), liveTasks().end());
        for (auto* promise : snapshot) {
            if (!liveTasks().contains(promise) || promise->owners != 0 || promise->engine != &engine)
                continue;
            promise->self.destroy();
            freed = true;
            break;
        }
    }
}

void DelayAwaiter::await_suspend(engine::coroutine_handle<> awaiting) const {
    Engine::Current().ResumeAfter(duration, awaiting);
}

void NextFrameAwaiter::await_suspend(engine::coroutine_handle<> awaiting) const {
    Engine::Current().ResumeAfter(0, awaiting);
}

}  // namespace engine
