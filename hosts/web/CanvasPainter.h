#pragma once
// CanvasPainter: paints the engine's draw list of each frame on the page's canvas through the
// page's painter (page/painter.js, a Canvas 2D context): pictures stretched, tinted, cut by their
// fill and turned, plain rectangles, texts laid out and shaped by the browser in the shipped
// fonts, particles as added light and the torch lamp, each inside its clip. A picture's pixels go
// to the page once, as a canvas of their own, and are let go when the engine's PaintPlan evicts
// the picture.
//
// What is painted is the plan: the canvas keeps its pixels between frames, and only the regions
// that changed are repainted, over a layer canvas of what stays. A see-through tint over the whole
// screen (a shot's flash) goes to the page as a colour of its own, which the browser blends over
// the canvas, so that it coming and going repaints only the few boxes where the list draws over
// it: there the tint is cut out of the page's and painted on the canvas, under those commands.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PaintPlan.h"
#include "engine/ui/TextLayoutCache.h"

namespace engine {
class Texture2D;
}

namespace hosts {

class CanvasPainter {
  public:
    // Builds this frame's draw list from the UI and paints it; `lampLit` lights the on-screen
    // lamp that stands in for the torch.
    void Paint(bool lampLit);

  private:
    // Paints the list built, its tint over the screen taken out when the page shows it.
    void Paint(engine::DrawList& list);
    // The boxes, apart, where the commands from `first` on may paint.
    std::vector<engine::PaintRegion> Over(const engine::DrawList& list, std::size_t first,
                                          const engine::PaintPlanner::Measure& measure);
    void Picture(const engine::PictureCommand& command);
    void Text(const engine::TextCommand& command);
    void Particles(const engine::ParticlesCommand& command);
    // Repaints the pass's region of the layer or the screen.
    void PaintPass(const engine::DrawList& list, const engine::PaintPass& pass, bool inLayer, bool fromLayer);
    // Hands the picture's pixels to the page the first time it is drawn.
    void Upload(const engine::PictureCommand& command);
    // The pictures a cover hides (the scene built under the loading screen) go to the page ahead
    // of the frame that shows them, for up to kAheadMs of each frame (one at least).
    void UploadAhead(const std::vector<engine::PictureCommand>& hidden);
    static constexpr double kAheadMs = 4;

    engine::DrawList _list;
    engine::PaintPlanner _planner;
    std::map<std::uint64_t, std::weak_ptr<engine::Texture2D>> _uploaded;
    // Where the page's tint is cut: x, y, width, height each.
    std::vector<int> _holes;
    // The commands over the last tint and their boxes, bottom first.
    struct Boxed {
        engine::DrawCommand command;
        engine::PaintRegion box;
    };
    std::vector<Boxed> _overBoxes;
    // Each label laid out once until it or its box changes.
    engine::TextLayoutCache _layouts;
};

}  // namespace hosts
