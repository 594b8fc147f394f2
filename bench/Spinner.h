#pragma once
// Spinner: a component with an Update and nothing else, the unit of engine benchmarks; Forever
// is a routine that wakes four times a second and never ends.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace bench {

class Spinner : public engine::Component {
  public:
    void Update() override { angle += 0.5f; }
    float angle = 0;
};

inline engine::Coroutine Forever() {
    for (;;)
        co_await engine::WaitForSeconds{0.25f};
}

}  // namespace bench
