#pragma once
// PhoneLayout: scales every screen-space root canvas so that the 540 x 960 layout fills the
// screen as a phone shows it (at 1080 x 1920, twice the layout's size). It runs first in each
// frame, before the pointer's hit test, so a canvas made during the last frame is scaled too.
#include <algorithm>
#include <limits>

#include "engine/core/EngineService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRegistry.h"

namespace bench {

class PhoneLayout : public engine::EngineService {
  public:
    static constexpr float kLayoutWidth = 540, kLayoutHeight = 960;

    int order() const override { return std::numeric_limits<int>::min(); }
    void BeginFrame() override {
        if (!on) return;
        const float scale = std::min(static_cast<float>(engine::Screen::width()) / kLayoutWidth,
                                     static_cast<float>(engine::Screen::height()) / kLayoutHeight);
        for (engine::Canvas* canvas : engine::UIRegistry::Current().rootCanvases()) {
            if (canvas->renderMode != engine::RenderMode::WorldSpace) canvas->scaleFactor = scale;
        }
    }

    bool on = false;
};

}  // namespace bench
