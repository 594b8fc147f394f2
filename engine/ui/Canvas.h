#pragma once
// Canvas: the root of a UI tree that hosts draw. Root canvases are drawn in order: camera and
// world-space canvases first, then overlay canvases, each group by ascending sortingOrder
// (ties: scene order). A canvas nested under another canvas is part of its parent's drawing.
// A canvas brings the event system and the layout pass to life, so pointer events flow and
// layout groups work as soon as UI exists.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn on top of everything, no camera
    ScreenSpaceCamera,   // drawn through a camera, in front of the world
    WorldSpace,          // a rectangle in the world, placed by its own RectTransform
};

class Canvas : public Component {
  public:
    // How the canvas is drawn; screen-space canvases cover the whole screen.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Drawing order among root canvases of the same kind; higher draws on top.
    int sortingOrder = 0;
    // Screen pixels per canvas unit of a screen-space root canvas.
    float scaleFactor = 1;

    // Starts the event system and the layout pass.
    void Awake() override;
    // True when no parent of this object carries a canvas.
    bool isRootCanvas() const;
    // The active, enabled root canvases of the loaded scenes, bottom first in drawing order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

  protected:
    void LiveChanged(bool live) final;
};

}  // namespace engine
