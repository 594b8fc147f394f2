#pragma once
// DrawList: one frame of the screen as draw commands, bottom first, for any host to paint. The
// engine builds it once a frame from the visible UI (DrawListBuilder); the desktop host paints it
// with SDL, the web host on a canvas. It names no host type: coordinates are screen pixels, x to
// the right and y down from the top-left corner; colours are 0..1 with straight (not
// premultiplied) alpha, blended source-over unless a command says otherwise.
//
// Every command carries the clip of the masks above it: nothing of it is drawn outside. Commands
// that would draw nothing (fully transparent, or wholly outside the screen or their clip) are
// left out of the list.
//
// The types below only grow: hosts on other builds read them, so fields are added, never renamed.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRun.h"

namespace engine {

class Texture2D;

// The screen rectangle a command is limited to, when `active`.
struct DrawClip {
    bool active = false;
    Rect rect;
    friend bool operator==(const DrawClip&, const DrawClip&) = default;
};

// How much of a picture is shown: all of it, a bar cut along an axis, or a clock-wise sweep.
enum class DrawFill : std::uint8_t {
    None,
    Horizontal,  // fillAmount of the width, from the left (fillOrigin 0) or the right (1)
    Vertical,    // fillAmount of the height, from the bottom (fillOrigin 0) or the top (1)
    Radial360,   // a sweep clock-wise from the top over fillAmount of a full turn: the fan `sweep`
};

// A picture stretched over a rectangle and tinted, or, without a picture, a rectangle of the tint.
struct PictureCommand {
    // Stable id of the picture for a host's own texture cache (the same picture keeps its id for
    // its whole life); 0 when there is no picture.
    std::uint64_t picture = 0;
    // The picture, for a host that needs its pixels: texture->pixels() decodes them on first
    // request. Empty when there is no picture.
    std::shared_ptr<Texture2D> texture;
    // The part of the picture drawn, in its pixels from its top-left corner.
    Rect source;
    // Where the whole part goes on the screen, before any fill cuts it.
    Rect rect;
    // Multiplies every pixel of the picture (or is the colour of the plain rectangle); its alpha
    // includes the canvas groups above.
    Color tint;
    DrawFill fill = DrawFill::None;
    int fillOrigin = 0;
    float fillAmount = 1;
    // Clock-wise turn on the screen around the rectangle's centre, in degrees.
    float rotation = 0;
    DrawClip clip;
    // For a sweep (Radial360), the fan drawn: triangles from the rectangle's centre to each pair
    // of neighbouring points of this rim, in screen pixels, clock-wise from the top. The picture
    // lies over `rect` as it would unfilled. Empty otherwise.
    std::vector<Vector2> sweep;

    // For a bar (Horizontal or Vertical), the cut rectangle on the screen and the matching cut of
    // `source`; otherwise `rect` and `source` as they are.
    Rect FilledRect() const;
    Rect FilledSource() const;
    friend bool operator==(const PictureCommand&, const PictureCommand&) = default;
};

// Text in a wrap box. Hosts shape and measure the glyphs themselves and lay the words out with
// engine::TextLayout::Lay(runs, overflow, box.width, box.height, pixelSize, their measure), so
// that lines break alike everywhere: each line is `lineHeight` pixels high, its words centred
// vertically in it; the block of lines sits at the top, middle or bottom of the box and each line
// at its left, centre or right, as `alignment` says. Lines may pass the box; the clip still holds.
struct TextCommand {
    // The text in runs of one colour each; the colours' alpha includes the canvas groups above.
    std::vector<TextRun> runs;
    // The font family; words in Devanagari script take kDevanagariFont.
    std::string font;
    // The font's size in screen pixels (its em height).
    int pixelSize = 14;
    // Pixels from one line's top to the next line's top.
    float lineHeight = 16;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // What becomes of text too long for the box.
    TextOverflow overflow = TextOverflow::Wrap;
    // The box the text wraps in and aligns to.
    Rect box;
    DrawClip clip;
    friend bool operator==(const TextCommand&, const TextCommand&) = default;

    static constexpr const char* kLatinFont = "DejaVu Sans";
    static constexpr const char* kDevanagariFont = "Lohit Devanagari";
};

// One particle: a soft round dot, full colour at its centre fading to nothing at its edge.
struct ParticleDot {
    Vector2 centre;
    // Diameter in screen pixels.
    float size = 2;
    Color color;
    friend bool operator==(const ParticleDot&, const ParticleDot&) = default;
};

// The live particles of one system, drawn as added light: each dot's colour times its alpha is
// added to what lies under it.
struct ParticlesCommand {
    std::vector<ParticleDot> dots;
    DrawClip clip;
    friend bool operator==(const ParticlesCommand&, const ParticlesCommand&) = default;
};

// The phone's camera light, which a screen has no pixel for: a lamp in the top-right corner, lit
// while the torch is on. Hosts draw it as they see fit inside `lamp`.
struct TorchCommand {
    Rect lamp;
    bool on = false;
    friend bool operator==(const TorchCommand&, const TorchCommand&) = default;
};

using DrawCommand = std::variant<PictureCommand, TextCommand, ParticlesCommand, TorchCommand>;

struct DrawList {
    // The screen's size in pixels.
    int width = 0;
    int height = 0;
    // What the screen is cleared to before the first command.
    Color background = Color::FromBytes(16, 18, 24);
    // Bottom first.
    std::vector<DrawCommand> commands;
    // The pictures left out this frame because an opaque cover of the whole screen hides them
    // (what a loading screen covers): a host may make them ready before the frame that shows them.
    std::vector<PictureCommand> hidden;
    // With DrawListOptions::ahead, the pictures of what is expected to show next (switched off
    // now: UIRegistry::Expect) as they would be drawn were it on: a host may make them ready
    // before the frame that shows them.
    std::vector<PictureCommand> ahead;
};

}  // namespace engine
