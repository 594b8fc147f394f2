#pragma once
// PhoneLayout: fits the layout to the screen as the hosts do (LayoutFit: at 1080 x 1920, twice
// the layout's size), first thing in each frame, before the pointer's hit test, and again at its
// end for the canvases the frame made, before FrameTimes draws it.
#include <limits>

#include "engine/core/EngineService.h"
#include "engine/ui/LayoutFit.h"

namespace bench {

class PhoneLayout : public engine::EngineService {
  public:
    static constexpr float kLayoutWidth = engine::LayoutFit::kWidth;
    static constexpr float kLayoutHeight = engine::LayoutFit::kHeight;

    int order() const override { return std::numeric_limits<int>::min(); }
    void BeginFrame() override {
        if (on) engine::LayoutFit::Apply();
    }
    void EndFrame() override {
        if (on) engine::LayoutFit::Apply();
    }

    bool on = false;
};

}  // namespace bench
