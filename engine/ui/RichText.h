#pragma once
// RichText: the markup texts may carry. Only colour is understood: <color=NAME> or
// <color=#RRGGBB> / <color=#RRGGBBAA> up to the matching </color>, nested. Any other tag, a
// colour that cannot be read, or a closing tag with nothing open stays in the text as written.
#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine {

class RichText {
  public:
    // Splits `text` into runs of one colour each; text outside colour tags has `base`.
    static std::vector<TextRun> Parse(std::string_view text, Color base);
    // The text without the colour tags that Parse understands.
    static std::string Strip(std::string_view text);
};

}  // namespace engine
