#pragma once
// Text: a label drawn in the element's rectangle. With supportRichText, colour tags in the
// text split it into coloured runs (see RichText); hosts draw runs().
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// What happens to text that does not fit its rectangle. Either way it breaks into lines at the
// rectangle's width; with Wrap the lines may pass the rectangle's bottom (and a word wider than
// the rectangle its side), with Ellipsis what does not fit is cut and the cut ends in "…".
enum class TextOverflow {
    Wrap,
    Ellipsis,
};

class Text : public Graphic {
  public:
    // The text as set, markup included.
    std::string text;
    // Height of a line in the element's units.
    int fontSize = 14;
    // Where the text sits in the rectangle.
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Whether colour tags are read as markup or shown as written.
    bool supportRichText = true;
    // What happens to text too long for the rectangle (see TextLayout).
    TextOverflow overflow = TextOverflow::Wrap;

    // The text split into runs: markup colours where tags say so, the label colour elsewhere.
    std::vector<TextRun> runs() const;
};

}  // namespace engine
