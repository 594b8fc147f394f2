#pragma once
// DrawListBuilder: turns the visible UI into this frame's DrawList, walking the tree once. Root
// canvases go in drawing order (Canvas::RootCanvasesInDrawOrder), each tree parents before
// children and, on one object, its graphics in component order: images and raw images as
// pictures, texts as text runs, particle systems as dots; the torch lamp, while lit, goes last, on top.
//
// What a host would not see is left out: elements under a fully transparent canvas group,
// graphics whose tint rounds to no alpha, and commands wholly outside the screen or outside the
// masks above them (the rows of a scrolled list beyond its viewport), and whatever lies under an
// opaque plain rectangle or picture that covers the whole screen (the backing of a full-screen ad,
// a loading screen over the scene built behind it); the pictures left out under such a cover are
// listed apart (DrawList::hidden). Asked to, it lists apart the pictures of the objects expected to
// show next as well (DrawList::ahead), walking them as if they were switched on.
//
//     engine::DrawList list;
//     engine::DrawListBuilder::Build(list, {.torchOn = bridge.torchOn()});
//     painter.Paint(list);
#include "engine/render/DrawList.h"

namespace engine {

struct DrawListOptions {
    // Whether the torch lamp is drawn (lit); unlit, it is not drawn at all.
    bool torchOn = false;
    // Whether the pictures of what is expected to show next are listed too (DrawList::ahead).
    bool ahead = false;
};

class DrawListBuilder {
  public:
    // The steps of a full turn of a sweep's fan (a part of a turn takes its share, at least one).
    static constexpr int kSweepSteps = 48;

    // Replaces `list` with this frame's commands, sized to the current Screen.
    static void Build(DrawList& list, const DrawListOptions& options = {});
    // The same, as a new list.
    static DrawList Build(const DrawListOptions& options = {});
};

}  // namespace engine
