// Colour markup in labels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

const Color kBase = Color::white();
const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 1, 0, 1};
const Color kGreen = Color::FromBytes(0, 255, 0);
using Runs = std::vector<TextRun>;

TEST(RichTextTest, ColourTagsSplitTextIntoRuns) {
    struct Case {
        const char* text;
        Runs expected;
    };
    // Colour names match in either case and a closing tag brings back the colour around it. Eight
    // hex digits carry alpha, 80 being 128 of 255, while five digits are refused and the tag is
    // kept as text. Empty text gives no run at all instead of one empty run.
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"a <color=red>b</color> c", {{"a ", kBase}, {"b", kRed}, {" c", kBase}}},
        {"<color=YELLOW>x</color>", {{"x", kYellow}}},
        {"=====> <color=#00FF00>Init done all!</color> <=====",
         {{"=====> ", kBase}, {"Init done all!", kGreen}, {" <=====", kBase}}},
        {"<color=#FF000080>half</color>", {{"half", Color::FromBytes(255, 0, 0, 128)}}},
        {"<color=red>r<color=yellow>y</color>r</color>", {{"r", kRed}, {"y", kYellow}, {"r", kRed}}},
        {"<color=red>never closed", {{"never closed", kRed}}},
        {"<color=\"red\">quoted</color>", {{"quoted", kRed}}},
        // What is not understood stays as written.
        {"<b>bold</b>", {{"<b>bold</b>", kBase}}},
        {"<color=bogus>x</color>", {{"<color=bogus>x</color>", kBase}}},
        {"<color=#12345>x", {{"<color=#12345>x", kBase}}},
        {"stray </color> end", {{"stray </color> end", kBase}}},
        {"1 < 2 <color=red", {{"1 < 2 <color=red", kBase}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::Parse(c.text, kBase), c.expected) << c.text;
}

TEST(RichTextTest, LabelsUseTheirColourOutsideTagsAndCanShowMarkupAsWritten) {
    Text label;
    // Differs from kBase, so the run for "0" shows that a label passes its own colour as the base.
    label.color = Color::black();
    label.text = "<color=red>X</color>0";
    EXPECT_EQ(label.runs(), (Runs{{"X", kRed}, {"0", Color::black()}}));
    // The whole string then becomes a single run, tags included.
    label.supportRichText = false;
    EXPECT_EQ(label.runs(), (Runs{{"<color=red>X</color>0", Color::black()}}));
    // Strip takes out the colour tags that Parse understands and leaves the others, as Parse does.
    EXPECT_EQ(RichText::Strip("a <color=red>b</color> <i>c</i>"), "a b <i>c</i>");
}

}  // namespace
