#pragma once
// CanvasPainter: paints the engine's draw list of each frame on the page's canvas through the
// page's painter (page/painter.js, a Canvas 2D context): pictures stretched, tinted, cut by their
// fill and turned, plain rectangles, texts laid out and shaped by the browser in the shipped
// fonts, particles as added light and the torch lamp, each inside its clip. A picture's pixels go
// to the page once and stay there, as a canvas of their own, while the picture lives.
//
// The canvas keeps its pixels between frames, so a frame whose list is the last frame's paints
// nothing; and the part at the bottom of the list that stayed the same over two frames is
// painted once into a layer, which later frames copy before painting the rest over it.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/DrawList.h"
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
    // Paints a list already built.
    void Paint(const engine::DrawList& list);

  private:
    void Picture(const engine::PictureCommand& command);
    void Text(const engine::TextCommand& command);
    void Particles(const engine::ParticlesCommand& command);
    void PaintRange(const engine::DrawList& list, std::size_t from, std::size_t to);
    // Hands the picture's pixels to the page the first time it is drawn.
    void Upload(const engine::PictureCommand& command);
    // Lets the page drop the pictures that no longer live.
    void ReleaseDead();

    engine::DrawList _list;
    // The last frame painted, and the commands the layer holds (none: no layer).
    engine::DrawList _previous;
    std::size_t _layerCount = 0;
    std::map<std::uint64_t, std::weak_ptr<engine::Texture2D>> _uploaded;
    std::uint64_t _frame = 0;
    // Each label laid out once until it or its box changes.
    engine::TextLayoutCache _layouts;
};

}  // namespace hosts
