// How labels break into lines, measured here with a font whose every code point is 10 pixels
// wide and whose blank is 5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"
#include "engine/ui/TextLayoutCache.h"

using namespace engine;

namespace {

float Measure(const std::string& text) {
    float width = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte of the code point before
        width += c == ' ' ? 5.f : 10.f;
    }
    return width;
}

// The lines as "word word|word".
std::string Lines(const std::string& text, TextOverflow overflow, float width, float height, int px = 10) {
    std::string out;
    for (const auto& line : TextLayout::Lay({{text, Color::white()}}, overflow, width, height, px, Measure)) {
        if (!out.empty()) out += "|";
        std::string words;
        for (const auto& piece : line.pieces)
            words += (words.empty() || piece.text == TextLayout::kEllipsis ? "" : " ") + piece.text;
        out += words;
    }
    return out;
}

TEST(TextLayoutTest, WordsBreakAtTheRectanglesWidthAndAtLineBreaks) {
    struct Case {
        const char* text;
        float width;
        const char* lines;
    };
    const Case cases[] = {
        {"ab cd ef", 80, "ab cd ef"},        // 20 + 5 + 20 + 5 + 20 = 70
        {"ab cd ef", 69, "ab cd|ef"},        // the blank after the last word of a line takes no room
        {"ab cd ef", 45, "ab cd|ef"},        // exactly as wide as the rectangle stays
        {"ab\ncd", 200, "ab|cd"},            // a line break
        {"abcdefgh ij", 30, "abcdefgh|ij"},  // a word wider than the rectangle gets a line of its own
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.text, TextOverflow::Wrap, c.width, 1000), c.lines) << c.text << " in " << c.width;
}

TEST(TextLayoutTest, EllipsisKeepsTheLinesThatFitAndEndsTheLastInAnEllipsis) {
    // 10 px text: one line needs 10 px, two need 22, three 34.
    EXPECT_EQ(TextLayout::LinesThatFit(21, 10), 1u);
    EXPECT_EQ(TextLayout::LinesThatFit(22, 10), 2u);
    EXPECT_EQ(TextLayout::LinesThatFit(4, 10), 1u) << "a rectangle lower than a line still shows one";
    struct Case {
        const char* text;
        float width, height;
        const char* lines;
    };
    const Case cases[] = {
        {"ab cd ef gh ij", 45, 22, "ab cd|ef…"},  // the third line dropped, the second shortened
        {"ab cd ef gh ij", 50, 22, "ab cd|ef…"},  // "ef gh" fits, but not with the ellipsis after it
        {"ab cd", 45, 10, "ab cd"},               // what fits is left alone
        {"abcdefgh", 45, 10, "abc…"},             // a word too wide is cut between code points
        {"ééééé", 35, 10, "éé…"},                 // of two bytes each
        {"ab abcdefgh", 45, 22, "ab|abc…"},       // on any line
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(c.text, TextOverflow::Ellipsis, c.width, c.height), c.lines)
            << c.text << " in " << c.width << " x " << c.height;
    }
    for (const auto& line :
         TextLayout::Lay({{"ab cd ef gh ij", Color::white()}}, TextOverflow::Ellipsis, 45, 22, 10, Measure)) {
        EXPECT_LE(line.width, 45.5f);
    }
}

TEST(TextLayoutTest, PiecesKeepTheColourOfTheirRun) {
    const Color red{1, 0, 0, 1};
    auto lines =
        TextLayout::Lay({{"ab ", Color::white()}, {"cd", red}}, TextOverflow::Wrap, 100, 100, 10, Measure);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    EXPECT_EQ(lines[0].pieces[1].color, red);
    EXPECT_FLOAT_EQ(lines[0].pieces[0].advance, 25);
    EXPECT_FLOAT_EQ(lines[0].width, 45);
}

// A native ad's headline can be any length: the cut is found by halving, and words past the
// lines that show are not measured at all.
TEST(TextLayoutTest, ALongTextIsCutWithAFewMeasures) {
    int measures = 0;
    const TextLayout::Measure counted = [&](const std::string& text) {
        ++measures;
        return Measure(text);
    };
    struct Case {
        std::string text;
        const char* lines;
    };
    std::string words;
    for (int i = 0; i < 4000; ++i)
        words += "abcd ";
    const Case cases[] = {
        {std::string(20000, 'x'), "xxxxxxxxxxxxxxxxxxx…"},
        {words, "abcd abcd abcd abcd|abcd abcd abcd abcd…"},
    };
    for (const Case& c : cases) {
        measures = 0;
        std::string out;
        for (const auto& line :
             TextLayout::Lay({{c.text, Color::white()}}, TextOverflow::Ellipsis, 200, 22, 10, counted)) {
            if (!out.empty()) out += "|";
            std::string text;
            for (const auto& piece : line.pieces)
                text += (text.empty() || piece.text == TextLayout::kEllipsis ? "" : " ") + piece.text;
            out += text;
        }
        EXPECT_EQ(out, c.lines);
        EXPECT_LT(measures, 60) << c.text.substr(0, 20);
    }
}

TEST(TextLayoutTest, TheCacheLaysATextOutOnceUntilItOrItsBoxChanges) {
    int measures = 0;
    const TextLayout::Measure counted = [&](const std::string& text) {
        ++measures;
        return Measure(text);
    };
    TextLayoutCache cache;
    const std::vector<TextRun> runs = {{"ab cd ef", Color::white()}};
    const auto lay = [&](const std::vector<TextRun>& text, float width) {
        measures = 0;
        cache.Lay(text, TextOverflow::Ellipsis, width, 22, 10, counted);
        cache.EndFrame();
        return measures;
    };
    EXPECT_GT(lay(runs, 45), 0);
    EXPECT_EQ(lay(runs, 45), 0) << "the next frame uses the kept layout";
    EXPECT_GT(lay(runs, 46), 0) << "a new box";
    EXPECT_GT(lay({{"ab cd eg", Color::white()}}, 45), 0) << "a new text";
    EXPECT_GT(lay({{"ab cd ef", Color{1, 0, 0, 1}}}, 45), 0) << "a new colour";
    for (std::uint64_t frame = 0; frame <= TextLayoutCache::kFramesKept; ++frame)
        cache.EndFrame();
    EXPECT_EQ(cache.size(), 0u) << "layouts not drawn for a while are dropped";
}

}  // namespace
