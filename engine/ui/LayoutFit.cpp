/*
 * Derives one scale from the current screen size and writes it into root canvases.
 */
#include "engine/ui/LayoutFit.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

float LayoutFit::Scale() {
    // The smaller ratio keeps both axes on screen: 1080 x 2400 gives min(2, 2.5) = 2.
    return std::min(static_cast<float>(Screen::width()) / kWidth, static_cast<float>(Screen::height()) / kHeight);
}

void LayoutFit::Apply() {
    const float scale = Scale();
    for (Canvas* canvas : UIRegistry::Current().rootCanvases()) {
        // World-space canvases keep their own factor.
        if (canvas->renderMode != RenderMode::WorldSpace) canvas->scaleFactor = scale;
    }
}

}  // namespace engine
