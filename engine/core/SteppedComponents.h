#pragma once
// SteppedComponents<T, Order>: an engine service that advances every registered component of T
// by the frame's scaled time after LateUpdate (frame step 9), calling T::Step(seconds) in the
// order the components registered. Components register while they are live (OnEnable) and
// leave when they stop (OnDisable). Animators and particle systems are stepped this way.
//
// NOTE: a component that registers during the pass is first stepped in the next frame; one that
// leaves during the pass is not stepped again, even later in the same pass.
#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"

namespace engine {

template <class T, int Order>
class SteppedComponents : public EngineService {
  public:
    // The stepper of the current engine.
    static SteppedComponents& Current() { return Engine::Current().Service<SteppedComponents>(); }

    // Services run in ascending order within a phase.
    int order() const override { return Order; }

    // Starts stepping `component` every frame.
    void Add(T* component) { _components.push_back(component); }

    // Stops stepping `component`; safe during the pass.
    void Remove(T* component) {
        auto found = std::find(_components.begin(), _components.end(), component);
        if (found == _components.end()) return;
        *found = nullptr;
        _hasHoles = true;
    }

    // Steps every registered component by the frame's scaled time.
    void AfterLateUpdate() override {
        const double seconds = NanosToSeconds(Engine::Current().clock().scaledDelta);
        const size_t count = _components.size();
        for (size_t i = 0; i < count; ++i) {
            T* component = _components[i];
            if (!component) continue;
            try {
                component->Step(seconds);
            } catch (...) {
                Engine::ReportException("Step", component);
            }
        }
        if (_hasHoles) {
            std::erase(_components, nullptr);
            _hasHoles = false;
        }
    }

  private:
    std::vector<T*> _components;
    bool _hasHoles = false;
};

}  // namespace engine
