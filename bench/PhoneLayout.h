#pragma once
// PhoneLayout: fits the layout to the screen as the hosts do (engine::LayoutFit: at 1080 x 1920,
// twice the layout's size). It runs first in each frame, before the pointer's hit test, so a
// canvas made during the last frame is scaled too.
#include <limits>

#include "engine/core/EngineService.h"
#include "engine/ui/LayoutFit.h"

namespace bench {

class PhoneLayout : public engine::EngineService {
  public:
    int order() const override { return std::numeric_limits<int>::min(); }
    void BeginFrame() override {
        if (on) engine::LayoutFit::Apply();
    }

    bool on = false;
};

}  // namespace bench
