#pragma once
// UiRenderer: paints the engine's draw list of a frame into an SDL renderer. Pictures come from
// the PictureCache at the size and tint they are drawn with, and are copied 1:1; pictures larger
// than the screen are scaled in the part that shows. Texts are laid out by TextLayout in the
// FontBook's fonts from rendered words kept as textures (the texts the app expects to show are
// handed to the FontBook to be readied ahead); particles are soft dots of added light;
// the torch is a lamp in the top-right corner. Clips of masks are clip rectangles.
//
// What is painted is the engine's PaintPlan: only the regions that changed, over a layer of what
// stays. A window's frames need not wait for new pictures: those not decoded yet are left out,
// and the plan repaints them once they are. With SDL's software renderer, a scrolled list's
// pixels are moved within the screen's texture as the plan says, and only the rest repainted.
// Into an offscreen software renderer's surface (which keeps its pixels), the screen is painted
// straight; else it is kept in a texture between frames and copied to the output whole each frame
// (a window). The
// pictures' textures go when the plan says they go. A see-through colour over the whole screen
// (a shot's flash) is kept out of the screen's texture: it is laid over the screen as it is
// copied out, with the few small commands above it, so that its coming and going repaints
// nothing under it (painted straight into the output, it is blended where the screen was painted,
// and its going repaints the screen over the layer). On frames that paint nothing, once the screen
// has been still for two seconds, the pictures of what is expected to show next (the list a
// firing view goes back to) are made at the sizes they will be drawn at, a piece in each frame,
// and kept while they fit the pictures' budget. A turned picture (a weapon's recoil) is worked
// out, nearest pixel, into a texture kept for it and blended in by bands of rows, rather than
// turned by a copy made at each draw.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PaintPlan.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextLayoutCache.h"
#include "hosts/desktop/FontBook.h"
#include "hosts/desktop/PictureCache.h"

namespace hosts {

class UiRenderer {
  public:
    // Throws std::runtime_error when the fonts cannot be opened. `output`: the surface a software
    // renderer draws into, when there is one to be had, into which a flash over the whole screen
    // is then blended straight (as the renderer would, a few times faster).
    explicit UiRenderer(SDL_Renderer* renderer, SDL_Surface* output = nullptr);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Clears and draws one frame of the current engine's UI (not presented).
    void Draw();
    // Clears and paints `list` (not presented).
    void Paint(const engine::DrawList& list);
    // With `late`, a frame shows at once what is ready: a picture still being decoded is left out
    // and its place painted in the first frame it is ready (a window's frames). Without, each
    // frame waits for all its pictures (a screenshot's).
    void SetLatePictures(bool late) { _pictures.SetLate(late); }
    // Whether the torch indicator is drawn lit this frame.
    void SetTorch(bool on) { _torchOn = on; }
    // Forgets every texture, after the renderer lost its render targets.
    void ForgetTextures();

    const PictureCache& pictures() const { return _pictures; }
    // How many frames moved pixels of the screen (a list scrolled) rather than painting them again.
    std::uint64_t moves() const { return _moves; }

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Repaints the pass's region: from `from` (the layer, or the screen for the output; without,
    // the background), then its commands.
    // With `keep`, the commands are painted over what the region shows.
    void PaintPass(const engine::DrawList& list, const engine::PaintPass& pass, SDL_Texture* from, bool keep = false);
    void PaintCommands(const engine::DrawList& list, const std::vector<std::size_t>& commands);
    // Whether the flash is blended into `_output` rather than by the renderer, when it draws to
    // `output` (the render target; nullptr for the renderer's own).
    bool BlendsOutput(SDL_Texture* output) const;
    void BlendOutput(const SDL_Rect& region, SDL_Color colour);
    // The command of `list` that lays a see-through colour over the whole screen (a shot's flash,
    // a pop-up's backdrop) to be laid over the screen as it is copied out with what lies above it:
    // with `anyOver` anything, else a few small commands; kNone when none does.
    static std::size_t ScreenTint(const engine::DrawList& list, int w, int h,
                                  const engine::PaintPlanner::Measure& measure, bool anyOver);
    // Copies the screen to the output: the regions in `shown` (all of it for a window), with the
    // list's commands from `tint` on laid over it (on an output that keeps its pixels, again
    // only where they changed).
    void CopyOut(const engine::DrawList& list, std::size_t tint, std::vector<SDL_Rect> shown, SDL_Texture* output,
                 const engine::PaintPlanner::Measure& measure);
    // Where the commands from `tint` on changed since they were last laid (all of the screen
    // when the colour itself did).
    std::vector<SDL_Rect> OverChanged(const engine::DrawList& list, std::size_t tint,
                                      const engine::PaintPlanner::Measure& measure);
    // Has the pictures that `commands` draw for the first time decoded side by side.
    void DecodeAhead(const engine::DrawList& list, const std::vector<std::size_t>& commands);
    // Tells the picture cache what is expected to show next (DrawList::ahead) on a `w` x `h` screen.
    void Expect(const std::vector<engine::PictureCommand>& pictures, int w, int h);
    // Copies the screen's `region` into the layer; `output` is the renderer's own target. With
    // `tinted` (the output shows a flash there), the layer's commands are painted there instead.
    void CopyIntoLayer(const engine::DrawList& list, const engine::PaintPlan& plan, const SDL_Rect& region,
                       SDL_Texture* output, bool tinted, const engine::PaintPlanner::Measure& measure);
    // Whether a pop-up lies over the full-screen tint `tint` (its panel, not a flash's sparks).
    bool PopUpOver(const engine::DrawList& list, std::size_t tint) const;
    // On a screen painted straight into the output: blends the list's see-through colour `tint`
    // into the output's `shown` regions, and paints what lies above it there.
    void LayOver(const engine::DrawList& list, std::size_t tint, const std::vector<SDL_Rect>& shown);
    void DropLayer();
    // Moves the screen's pixels as the plan says.
    void MovePixels(const engine::PaintShift& shift);
    // The screen pixels (of a `width` x `height` screen) the picture paints opaque, for the plan.
    bool OpaqueParts(const engine::PictureCommand& command, int width, int height,
                     std::vector<engine::PaintRegion>& parts) const;
    // Drops the layer and the screen's texture; the next frame paints everything.
    void DropTargets();
    void SetClip(const engine::DrawClip& clip);
    void PaintPicture(const engine::PictureCommand& command);
    void PaintSweep(const engine::PictureCommand& command, SDL_Color tint);
    // Whether the command hides the whole region being repainted.
    bool CoversRegion(const engine::PictureCommand& command) const;
    void PaintPlain(engine::Rect rect, SDL_Color tint);
    void PaintScaled(const engine::PictureCommand& command, SDL_Color tint);
    // Paints `sized` (a texture whose pixels can be read) turned clockwise by `degrees` about the
    // centre of `to`, nearest pixel, as the renderer's turned copy does but without making a
    // turned copy of it each time; false when its pixels cannot be had.
    bool PaintTurned(double degrees, SDL_Texture* sized, const SDL_Rect& to);
    void PaintText(const engine::TextCommand& command);
    // The command's lines as TextLayout lays them out in the FontBook's fonts.
    const std::vector<engine::TextLine>& LaidOut(const engine::TextCommand& command);
    // Renders the words of the command not rendered yet when its fonts are open; false when they are not.
    bool PrepareText(const engine::TextCommand& command);
    void PaintParticles(const engine::ParticlesCommand& command);
    void PaintTorch(const engine::TorchCommand& command);
    SDL_Texture* RenderedText(const std::string& text, int pixelSize, SDL_Color colour, int* w, int* h);

    SDL_Renderer* _renderer;
    SDL_Surface* _output;
    PictureCache _pictures;
    engine::DrawList _list;
    engine::PaintPlanner _planner;
    // Whether the renderer's output keeps its pixels from frame to frame (no window).
    bool _retained;
    // Whether it is SDL's software renderer, which copies a texture into itself as a memmove would.
    bool _software = false;
    SDL_Texture* _screen = nullptr;
    int _screenWidth = 0, _screenHeight = 0;
    SDL_Texture* _layer = nullptr;
    int _layerWidth = 0, _layerHeight = 0;
    // The region being repainted.
    SDL_Rect _region{};
    // The commands laid over the screen as it was last copied out, from the screen tint on;
    // whether the output needs them all laid again (one of them was left out).
    std::vector<engine::DrawCommand> _over;
    std::vector<engine::PaintRegion> _overBounds;
    bool _overLeftOut = false;
    // Commands of this frame left out for pictures not ready yet.
    std::vector<std::size_t> _leftOut;
    std::vector<std::uint32_t> _readBack;
    // How the picture being painted is copied.
    std::vector<PictureCache::Run> _runs;
    // The part of the screen the current command may draw on.
    SDL_Rect _visible{};
    // A soft round dot, white with alpha falling to the edge, that particles are drawn with.
    SDL_Texture* _dot = nullptr;
    // Where turned pictures are worked out before they are blended in, kept for the next.
    SDL_Texture* _turned = nullptr;
    int _turnedWidth = 0, _turnedHeight = 0;
    // The frame it was last drawn from; it goes kKeepTurned frames after.
    std::uint64_t _turnedFrame = 0;
    static constexpr std::uint64_t kKeepTurned = 30;
    FontBook _fontBook;
    struct CachedText {
        SDL_Texture* texture;
        int w, h;
        std::uint64_t lastUsed;
    };
    std::map<std::tuple<std::string, int, std::uint32_t>, CachedText> _texts;
    static std::size_t TextBytes(const CachedText& text) { return static_cast<std::size_t>(text.w) * text.h * 4; }
    std::size_t _textBytes = 0;
    // The rendered texts may take a kTextBudgetPart-th of a screen's pixels together, besides
    // those drawn this frame (half a megabyte at 1080 x 1920: a screen's words are rendered again
    // when it is come back to, which no frame figure shows; a quarter of a screen held 2.7 MiB
    // more at the peak).
    static constexpr std::size_t kTextBudgetPart = 16;
    void KeepTextsToBudget(std::size_t budget);

    // Each label laid out once until it or its box changes.
    engine::TextLayoutCache _layouts;
    std::uint64_t _frame = 0;
    std::uint64_t _moves = 0;
    // The version of the app's expected texts handed to the font book.
    std::uint64_t _expectedTexts = 0;
    bool _torchOn = false;
    // Whether the last frame painted nothing; whether this one's draw list lists what is expected
    // to show next, which is looked at once in kAheadEvery frames at most.
    bool _idle = false;
    bool _aheadAsked = false;
    std::uint64_t _nextAhead = 0;
    static constexpr std::uint64_t kAheadEvery = 30;
    // How many frames in a row painted nothing; what is expected is made after kStillBeforeAhead.
    std::uint64_t _stillFrames = 0;
    static constexpr std::uint64_t kStillBeforeAhead = 120;
    // When this frame's painting began; past kBusyPaint, a pop-up's pictures new to the frame
    // wait for the next.
    std::chrono::steady_clock::time_point _paintStart;
    static constexpr std::chrono::microseconds kBusyPaint{4000};
};

}  // namespace hosts
