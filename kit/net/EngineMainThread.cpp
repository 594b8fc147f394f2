/*
 * Passes jobs between threads through one locked deque: AddJob appends at the back, and Update
 * takes from the front until the deque is empty.
 */
#include "kit/net/EngineMainThread.h"

#include "foundation/Debug.h"
#include "kit/root/ErrorText.h"

namespace ZELK {

void EngineMainThread::Awake() {
    _wkr = this;
}

void EngineMainThread::AddJob(Job newJob) {
    std::lock_guard guard(_lock);
    jobs.push_back(std::move(newJob));
}

void EngineMainThread::Update() {
    for (;;) {
        Job job;
        {
            std::lock_guard guard(_lock);
            if (jobs.empty()) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // Calling an empty std::function would throw, so such a job is dropped without an error
        // line.
        if (!job) continue;
        try {
            job();
        } catch (...) {
            game::Debug::LogError("==> Error on invoke some action on main thread!:" + CurrentErrorText() +
                                  " <==");
        }
    }
}

}  // namespace ZELK
