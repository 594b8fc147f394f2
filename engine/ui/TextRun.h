#pragma once
// TextRun: a stretch of text drawn in one colour, as rich text splits into.
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace engine
