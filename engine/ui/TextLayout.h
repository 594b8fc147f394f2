#pragma once
// TextLayout: how a label's coloured runs break into lines inside its rectangle, the same for
// every host. Hosts pass their font's measure of a word in pixels; words break at blanks and
// line breaks, and a line breaks before the word that would pass the rectangle's right edge.
// With TextOverflow::Ellipsis the lines that do not fit the rectangle's height are dropped and
// the last line kept (or a word too wide for any line) ends in "…".
//
//     auto lines = engine::TextLayout::Lay(label.runs(), label.overflow, box.width, box.height, 24,
//                                          [&](const std::string& word) { return FontWidth(word); });
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRun.h"

namespace engine {

// One word of a line, in its run's colour.
struct TextPiece {
    // The word without the blanks after it.
    std::string text;
    Color color;
    // The word's width, and the width up to the next word (blanks included).
    float width = 0;
    float advance = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    // From the first word's start to the last word's end (blanks after it not counted).
    float width = 0;
};

class TextLayout {
  public:
    using Measure = std::function<float(const std::string&)>;

    // The distance between two lines' tops for a font of `pixelSize` pixels.
    static float LineHeight(int pixelSize) { return static_cast<float>(pixelSize) * 1.2f; }
    // The height `lines` lines take: every line's pitch but the last's, which needs only the font size.
    static float HeightOf(std::size_t lines, int pixelSize);
    // The most lines a rectangle `height` tall holds (at least one).
    static std::size_t LinesThatFit(float height, int pixelSize);

    static std::vector<TextLine> Lay(const std::vector<TextRun>& runs, TextOverflow overflow, float width,
                                     float height, int pixelSize, const Measure& measure);

    // The ellipsis that ends a shortened line.
    static constexpr const char* kEllipsis = "\xE2\x80\xA6";
};

}  // namespace engine
