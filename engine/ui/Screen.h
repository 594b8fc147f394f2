#pragma once
// Screen: the size in pixels of the surface the app draws on, set by the host (a window, a
// phone screen) or by a test. Screen coordinates throughout the engine are pixels with the
// origin at the top-left corner and y growing downwards, as a host's mouse reports them.
#include "engine/core/EngineService.h"
#include "engine/ui/LayoutFit.h"

namespace engine {

class Screen : public EngineService {
  public:
    // Width of the screen in pixels (the layout's until a host sets it).
    static int width();
    // Height of the screen in pixels (the layout's until a host sets it).
    static int height();
    // Sets the screen size; hosts call it when the window or the device size is known.
    static void SetResolution(int width, int height);

  private:
    static Screen& Current();

    int _width = LayoutFit::kWidth;
    int _height = LayoutFit::kHeight;
};

}  // namespace engine
