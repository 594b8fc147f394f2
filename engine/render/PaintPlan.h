#pragma once
// PaintPlan: what a host paints of a frame's draw list, worked out once here for every host, so
// that a host only carries it out. A host keeps the screen's pixels from frame to frame and one
// layer, an offscreen picture of the screen holding the commands that have stayed the same; each
// frame it repaints only the regions the plan names:
//
//   1. each of `layerPasses` in the layer: the region cleared to the list's background, then the
//      pass's commands (layer commands), each clipped to the region as well as to its own clip;
//   2. each of `screenPasses` on the screen: the region copied from the layer (or, without a
//      layer, cleared to the background), then the pass's commands (the commands painted over
//      the layer every time), clipped alike;
//   3. each of `layerCopies`: the screen's pixels there copied into the layer (the screen shows
//      only layer commands there, so a layer that takes in what has settled costs a copy, not
//      a repaint).
//
// A host that can move pixels it painted (it gives Plan an Opaque) may also be told, before the
// screen passes, to move the screen's pixels inside `shift`'s region by whole pixels: a list
// scrolled by a few pixels keeps what it painted, and the passes repaint only the strip moved into
// view and what the moving commands do not hide for certain (what lies under and over them does
// not move). Commands move together when they differ from the last frame's only by the same whole
// number of pixels, under the same clip (the region).
//
// A command the host could not paint yet (a picture still being decoded) it leaves out and names
// through Unpainted: the next plan repaints its place, in the layer as well, until it is painted.
//
// A frame with no screen pass shows what the last one showed. Commands of the layer never overlap a
// command below them in the list that is not in the layer, so painting the layer first and the
// rest over it gives the list's picture. What changes every frame (a dragged list, sparks, a
// flash over the whole screen) stays out of the layer; what stays, goes in (at once in a frame
// where nothing else changes, else where the screen is repainted anyway), so a moving part costs
// its own area and what lies over it, not the screen.
//
// The plan also keeps the pictures' lives: `created` are pictures the list shows for the first
// time (a host makes their textures); `evicted` are those the host lets go now, because they have
// not been shown for kKeepFrames frames, their picture is gone, or the pictures shown together
// pass the budget (the longest unshown first; none that is shown). A picture still on the screen,
// painted this frame or not, is shown.
//
//     engine::PaintPlanner planner;
//     const engine::PaintPlan& plan = planner.Plan(list, measure);
//     for (const auto& pass : plan.layerPasses) ...
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// A rectangle of whole pixels.
struct PaintRegion {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PaintRegion&, const PaintRegion&) = default;
};

// Whether two regions share a pixel (an empty one shares none).
bool RegionsOverlap(const PaintRegion& a, const PaintRegion& b);
// The regions, empty ones left out and those that overlap joined into one, until none overlap.
std::vector<PaintRegion> JoinOverlapping(std::vector<PaintRegion> regions);

struct PaintPass {
    PaintRegion region;
    // Indices into the list's commands, bottom first.
    std::vector<std::size_t> commands;
};

// The screen's pixels inside `region` go `dx` to the right and `dy` down; those that would come
// from outside the region are left as they are (the passes repaint them).
struct PaintShift {
    PaintRegion region;
    int dx = 0, dy = 0;
    friend bool operator==(const PaintShift&, const PaintShift&) = default;
};

struct PaintPlan {
    // The layer's commands, bottom first; empty when there is no layer (a host lets it go).
    std::vector<std::size_t> layerCommands;
    std::vector<PaintPass> layerPasses;
    std::vector<PaintPass> screenPasses;
    std::vector<PaintRegion> layerCopies;
    // Done before the screen passes: only for a host that gives Plan an Opaque.
    std::optional<PaintShift> shift;
    // Pictures by id.
    std::vector<std::uint64_t> created;
    std::vector<std::uint64_t> evicted;

    // The screen shows this frame as it is (the layer may still take in what has settled).
    bool unchanged() const { return screenPasses.empty() && !shift; }
};

class PaintPlanner {
  public:
    // Frames a picture may go unshown before its textures go (half a minute at 60 frames a
    // second: a list left for a weapon and come back to still has its pictures); the budget
    // lets the longest unshown go sooner.
    static constexpr std::uint64_t kKeepFrames = 1800;
    // How often a host that keeps things made from pictures and texts (tinted copies,
    // measurements) looks through them for what went unused for kKeepFrames.
    static constexpr std::uint64_t kSweepFrames = 60;
    // How many screens of pixels the pictures shown may take together (at their own sizes).
    static constexpr std::size_t kBudgetScreens = 3;
    // Frames a command stays the same before it may go into the layer.
    static constexpr int kSettleFrames = 2;

    // A word's width in the host's fonts at a pixel size: texts are bounded by their laid-out
    // lines. Without one a text may cover its whole clip (or the screen).
    using Measure = std::function<float(const std::string& word, int pixelSize)>;

    // Of a picture the host paints: into `parts`, rectangles of screen pixels it paints opaque for
    // certain (none when not known yet); false when, moved by whole pixels, it would not paint the
    // same pixels moved (a picture scaled to the part of it that shows).
    using Opaque = std::function<bool(const PictureCommand& picture, std::vector<PaintRegion>& parts)>;

    // The whole pixel a host paints a coordinate at: the one it lies in, but for a hair below a
    // whole number (the sum of a layout's parts), which is that number's.
    static int Pixel(float coordinate);

    // Plans the frame of `list` after the last one planned: of its first `painted` commands (a
    // host that lays the rest over the screen itself, as it copies it out, plans without them);
    // the pictures of all of them are kept. With `opaque`, pixels may be moved.
    const PaintPlan& Plan(const DrawList& list, const Measure& measure = {}, const Opaque& opaque = {},
                          std::size_t painted = static_cast<std::size_t>(-1));
    // The host lost its pixels (a new screen, a lost device): the next frame paints everything.
    void Forget();
    // The host could not paint command `command` of the list last planned (its picture is not
    // ready yet) and left it out: the next frame repaints where it lies, as for a changed command.
    void Unpainted(std::size_t command);
    // The host's screen no longer shows the list in `region` (it laid something of its own over
    // it), its layer still does: the next frame repaints the screen there, and moves no pixels.
    void Repaint(PaintRegion region);

    // The screen rectangle a command may paint on, in whole pixels; empty when none.
    static PaintRegion BoundsOf(const DrawCommand& command, int width, int height, const Measure& measure);

  private:
    struct Kept {
        DrawCommand command;
        PaintRegion bounds;
        int age = 0;
        bool inLayer = false;
        // Left out by the host: not the same as the next frame's command however equal.
        bool unpainted = false;
    };
    void Pictures(const DrawList& list);
    // The commands of `list` that are the last frame's moved by the same whole pixels under one
    // clip, and that the host paints as the same pixels moved (of those not the `same` as the
    // command `before` says they are): `mover[i]` is the last frame's
    // command that command i is, kNone for those that are not; `cover[i]` what it hides for certain.
    std::optional<PaintShift> FindShift(const DrawList& list, const std::vector<std::size_t>& before,
                                        const std::vector<bool>& same, const Opaque& opaque, std::vector<std::size_t>& mover,
                                        std::vector<std::vector<PaintRegion>>& cover) const;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    PaintPlan _plan;
    std::vector<Kept> _previous;
    int _width = 0, _height = 0;
    Color _background;
    bool _layer = false;
    std::uint64_t _frame = 0;
    struct Known {
        std::weak_ptr<Texture2D> texture;
        std::uint64_t lastShown = 0;
        std::size_t bytes = 0;
    };
    std::map<std::uint64_t, Known> _pictures;
    std::vector<PaintRegion> _repaint;
};

}  // namespace engine
