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
//
// Turned pictures (a weapon's parts as it recoils, its spent cases) are not painted on the canvas
// either: each is an element of its own over it, drawn once unturned at its size and turned by the
// browser's compositor, so that a turn costs the canvas nothing. What the list draws over them
// where they lie (the smoke) is painted on small canvases over those elements.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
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
    void Command(const engine::DrawCommand& command);
    // Orders the list, in place, into what the screen's canvas paints (first: their count is
    // returned) and what lies on the page's elements over it (the rest, in the list's order, as
    // `_places` says of each): the turned pictures, each an element of its own, and what lies
    // over them where they are, painted on a canvas over those elements for each patch of it.
    std::size_t Lift(engine::DrawList& list, const engine::PaintPlanner::Measure& measure);
    // The elements of the commands from `first` on.
    void PaintLifted(const engine::DrawList& list, std::size_t first, bool stale);
    // Repaints the pass's region of the layer or the screen.
    void PaintPass(const engine::DrawList& list, const engine::PaintPass& pass, bool inLayer, bool fromLayer);
    // Hands the picture's pixels to the page the first time it is drawn.
    void Upload(const engine::PictureCommand& command);
    void Upload(std::uint64_t id, const std::shared_ptr<engine::Texture2D>& texture);
    // The pictures a cover hides (the scene built under the loading screen) go to the page ahead
    // of the frame that shows them, for up to kAheadMs of each frame (one at least).
    // Answers whether it handed any over.
    bool UploadAhead(const std::vector<engine::PictureCommand>& hidden);
    static constexpr double kAheadMs = 4;
    // The pictures of what is made but not shown (a pop-up, a panel, a screen not open yet) go to
    // the page in quiet frames (that repaint at most 1 / kQuietShare of the screen and hand nothing
    // over ahead of a cover), up to kAheadMs of each (one at least), so that the
    // frame that opens it reads and hands over none of them: looked for every kIdleLookFrames such
    // frames, each picture once, at most two screens of pixels (kIdleMostBytes at least) not shown
    // yet at a time, the largest first.
    void UploadIdle(const engine::DrawList& list);
    std::vector<const engine::PictureCommand*> Shown(const engine::DrawList& list);
    static bool Quiet(const engine::PaintPlan& plan, const engine::DrawList& list);
    static constexpr long long kQuietShare = 8;
    static constexpr int kIdleLookFrames = 30;
    static constexpr std::size_t kIdleMostBytes = 24u << 20;
    int _idleFrames = 0;
    std::vector<std::weak_ptr<engine::Texture2D>> _idleWanted;
    // The picture read in the last step, handed to the page in the next.
    std::weak_ptr<engine::Texture2D> _idleRead;
    // Pictures handed over ahead and not shown since, by id: their bytes.
    std::map<std::uint64_t, std::size_t> _idleUploaded;
    std::set<std::uint64_t> _idleTried;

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
    // Of each command past the canvas's: an element of its own (-1) or the patch over the elements
    // it is painted in.
    std::vector<int> _places;
    // The pictures that were elements last frame: they stay so while shown, turned or not.
    std::unordered_set<std::uint64_t> _liftedPictures;
    // Some of those are painted on a canvas from this frame on.
    bool _handOver = false;
    // What each patch over the elements showed, and where; where they go this frame.
    std::vector<std::vector<engine::DrawCommand>> _overShown;
    std::vector<engine::PaintRegion> _overRegions, _overWanted;
    // Each label laid out once until it or its box changes.
    engine::TextLayoutCache _layouts;
};

}  // namespace hosts
