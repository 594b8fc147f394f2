/*
 * Breaks coloured runs into lines of measured pieces. Lay splits each run into words with the
 * blanks that follow them and sets them along a pen position, opening a new line at a newline or
 * when a word would pass the width. For Ellipsis a second pass drops the lines beyond the height
 * and shortens the last one kept, as well as any line still too wide. All text widths come from
 * the caller's measure function.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Half a pixel of slack, so that a word exactly as wide as the rectangle stays on its line.
constexpr float kSlack = 0.5f;

// A piece's width leaves out its trailing blanks and its advance includes them, so blanks at a
// line's end do not count: a piece of width 30 and advance 34 followed by one of width 20 gives 34
// + 20 = 54.
void Measured(TextLine& line) {
    line.width = 0;
    float pen = 0;
    for (const auto& piece : line.pieces) {
        line.width = pen + piece.width;
        pen += piece.advance;
    }
}

// Drops the last UTF-8 code point of `text`.
void DropLastCodePoint(std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx; they go first, then the lead byte, so no
    // partial character remains.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

// Shortens `line` until it and an ellipsis after it fit `width`, and ends it with the ellipsis.
void EndWithEllipsis(TextLine& line, float width, Color color, const TextLayout::Measure& measure) {
    const float ellipsis = measure(TextLayout::kEllipsis);
    auto fits = [&] {
        Measured(line);
        // An empty line counts as fitting, which ends the loop even when the ellipsis alone is
        // wider than the rectangle.
        return line.pieces.empty() || line.width + ellipsis <= width + kSlack;
    };
    while (!fits()) {
        // Whole pieces go first; only when one is left is it cut character by character and
        // measured again.
        if (line.pieces.size() > 1) {
            line.pieces.pop_back();
            continue;
        }
        TextPiece& only = line.pieces.front();
        DropLastCodePoint(only.text);
        if (only.text.empty()) {
            line.pieces.clear();
        } else {
            only.width = only.advance = measure(only.text);
        }
    }
    // A piece of its own, so that a host picks the font for it alone.
    if (!line.pieces.empty()) line.pieces.back().advance = line.pieces.back().width;
    line.pieces.push_back({TextLayout::kEllipsis, color, ellipsis, ellipsis});
    Measured(line);
}

}  // namespace

float TextLayout::HeightOf(std::size_t lines, int pixelSize) {
    if (lines == 0) return 0;
    // The last line adds only its pixel size, not a full line step, so three lines take two steps
    // plus one pixelSize.
    return static_cast<float>(lines - 1) * LineHeight(pixelSize) + static_cast<float>(pixelSize);
}

std::size_t TextLayout::LinesThatFit(float height, int pixelSize) {
    const float spare = height + kSlack - static_cast<float>(pixelSize);
    // At least one line is granted however low the rectangle is, so the caller never cuts the text
    // down to no lines.
    if (spare < 0) return 1;
    // Reverses HeightOf: for a line step of 12, height 40 and pixelSize 10 leave 30.5 spare, room
    // for two more steps, so three lines fit.
    return static_cast<std::size_t>(std::floor(spare / LineHeight(pixelSize))) + 1;
}

std::vector<TextLine> TextLayout::Lay(const std::vector<TextRun>& runs, TextOverflow overflow, float width,
                                      float height, int pixelSize, const Measure& measure) {
    std::vector<TextLine> lines(1);
    float pen = 0;
    auto place = [&](const std::string& word, const std::string& blanks, Color color) {
        const float w = measure(word);
        const float advance = blanks.empty() ? w : measure(word + blanks);
        // Only the word itself must fit, not its blanks. A word too wide for any line stays on an
        // empty one, since moving it down would just leave a blank line above.
        if (!lines.back().pieces.empty() && pen + w > width + kSlack) {
            lines.emplace_back();
            pen = 0;
        }
        TextLine& line = lines.back();
        line.pieces.push_back({word, color, w, advance});
        line.width = pen + w;
        pen += advance;
    };
    for (const auto& run : runs) {
        std::size_t i = 0;
        const std::string& s = run.text;
        while (i < s.size()) {
            if (s[i] == '\n') {
                lines.emplace_back();
                pen = 0;
                ++i;
                continue;
            }
            std::size_t wordEnd = i;
            while (wordEnd < s.size() && s[wordEnd] != ' ' && s[wordEnd] != '\n')
                ++wordEnd;
            std::size_t blanksEnd = wordEnd;
            while (blanksEnd < s.size() && s[blanksEnd] == ' ')
                ++blanksEnd;
            if (wordEnd == i) {
                // Blanks with no word before them in this run widen the line's last word.
                TextLine& line = lines.back();
                // Blanks at the start of a line have no piece to widen and are dropped.
                if (!line.pieces.empty()) {
                    TextPiece& last = line.pieces.back();
                    const float before = last.advance;
                    last.advance = measure(last.text + std::string(blanksEnd - i, ' '));
                    // The pen moves by the difference only, as the old advance is already in it.
                    pen += last.advance - before;
                }
            } else {
                place(s.substr(i, wordEnd - i), s.substr(wordEnd, blanksEnd - wordEnd), run.color);
            }
            i = blanksEnd;
        }
    }
    if (overflow != TextOverflow::Ellipsis) return lines;

    // Colours the ellipsis when the line that receives it has no pieces, such as one made by a
    // newline.
    const Color base = runs.empty() ? Color::white() : runs.back().color;
    const std::size_t fit = LinesThatFit(height, pixelSize);
    const bool cut = lines.size() > fit;
    if (cut) lines.resize(fit);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TextLine& line = lines[i];
        const bool last = i + 1 == lines.size();
        // The last kept line gets an ellipsis even if it fits, because text below it was removed.
        // Other lines are too wide only when a single word is.
        if ((cut && last) || line.width > width + kSlack) {
            const Color color = line.pieces.empty() ? base : line.pieces.back().color;
            EndWithEllipsis(line, width, color, measure);
        }
    }
    return lines;
}

}  // namespace engine
