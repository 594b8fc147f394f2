#pragma once
// EngineService: a part of the engine that keeps state for the current engine and takes part
// in the frame (input, the UI event system, animators, audio). Engine::Service<T>() makes one
// the first time it is asked for; services run in ascending order().
namespace engine {

class EngineService {
  public:
    virtual ~EngineService() = default;
    // Lower runs first within each phase.
    virtual int order() const { return 0; }
    // Before Start and Update: input is read, pointer events are dispatched.
    virtual void BeginFrame() {}
    // After LateUpdate: animation, particles, audio.
    virtual void AfterLateUpdate() {}
    // Last thing of the frame, after deferred destroys.
    virtual void EndFrame() {}
};

}  // namespace engine
