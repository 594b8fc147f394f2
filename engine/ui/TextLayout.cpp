#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// The longest start of `text`, cut between code points, that is at most `room` wide: found by
// halving, so a word of n characters takes about log n measures, not n.
std::string LongestStartWithin(const std::string& text, float room, const TextLayout::Measure& measure) {
    std::vector<std::size_t> cuts;  // the byte offsets where a code point starts, after the first
    for (std::size_t i = 1; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
    }
    // cuts[fits - 1] is the longest cut known to fit; cuts[fails] and beyond are known not to.
    std::size_t fits = 0, fails = cuts.size();
    while (fits < fails) {
        const std::size_t middle = fits + (fails - fits + 1) / 2;
        if (measure(text.substr(0, cuts[middle - 1])) <= room) {
            fits = middle;
        } else {
            fails = middle - 1;
        }
    }
    return fits == 0 ? std::string() : text.substr(0, cuts[fits - 1]);
}

// Shortens `line` until it and an ellipsis after it fit `width`, and ends it with the ellipsis.
void EndWithEllipsis(TextLine& line, float width, Color color, const TextLayout::Measure& measure) {
    const float ellipsis = measure(TextLayout::kEllipsis);
    auto fits = [&] {
        Measured(line);
        return line.pieces.empty() || line.width + ellipsis <= width + kSlack;
    };
    while (line.pieces.size() > 1 && !fits())
        line.pieces.pop_back();
    if (!fits()) {
        TextPiece& only = line.pieces.front();
        only.text = LongestStartWithin(only.text, width + kSlack - ellipsis, measure);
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
    // With an ellipsis, words past the first line that does not fit are never drawn.
    const std::size_t kept =
        overflow == TextOverflow::Ellipsis ? LinesThatFit(height, pixelSize) + 1 : SIZE_MAX;
    auto place = [&](const std::string& word, const std::string& blanks, Color color) {
        const float w = measure(word);
        const float advance = blanks.empty() ? w : measure(word + blanks);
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
        while (i < s.size() && lines.size() <= kept) {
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
                if (!line.pieces.empty()) {
                    TextPiece& last = line.pieces.back();
                    const float before = last.advance;
                    last.advance = measure(last.text + std::string(blanksEnd - i, ' '));
                    pen += last.advance - before;
                }
            } else {
                place(s.substr(i, wordEnd - i), s.substr(wordEnd, blanksEnd - wordEnd), run.color);
            }
            i = blanksEnd;
        }
    }
    if (overflow != TextOverflow::Ellipsis) return lines;

    const Color base = runs.empty() ? Color::white() : runs.back().color;
    const std::size_t fit = LinesThatFit(height, pixelSize);
    const bool cut = lines.size() > fit;
    if (cut) lines.resize(fit);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TextLine& line = lines[i];
        const bool last = i + 1 == lines.size();
        if ((cut && last) || line.width > width + kSlack) {
            const Color color = line.pieces.empty() ? base : line.pieces.back().color;
            EndWithEllipsis(line, width, color, measure);
        }
    }
    return lines;
}

}  // namespace engine
