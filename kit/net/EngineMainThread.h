#pragma once
// EngineMainThread: the kit's hand-over point to the main thread. Any thread may queue a job;
// the queue is drained on the main thread once per frame, oldest first. A job that throws is
// logged and the drain goes on; jobs queued during the drain run in the same frame.
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZELK {

class EngineMainThread : public engine::Component {
  public:
    using Job = std::function<void()>;

    // The live queue, set when its object is created; nullptr before that or once destroyed.
    static EngineMainThread* wkr() { return _wkr.get(); }

    void Awake() override;
    void Update() override;

    // Callable from any thread.
    void AddJob(Job newJob);

  private:
    static inline engine::Ref<EngineMainThread> _wkr;

    // Guards jobs only; never held while a job runs, so a job may queue more.
    std::mutex _lock;
    std::deque<Job> jobs;
};

}  // namespace ZELK
