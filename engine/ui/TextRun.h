#pragma once
// TextRun: a stretch of text drawn in one colour, as rich text splits into.
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    // The characters of the run.
    std::string text;
    // The colour they are drawn in.
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace engine
