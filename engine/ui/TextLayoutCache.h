#pragma once
// TextLayoutCache: a host's text layouts kept between frames, so that a label is laid out once
// until its text, its colours, its box or its font size change, not on every painted frame. A
// layout not asked for in kFramesKept frames is dropped. The measure must give the same widths
// for the cache's life (one host, one set of fonts).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace engine {

class TextLayoutCache {
  public:
    static constexpr std::uint64_t kFramesKept = 120;

    // TextLayout::Lay's lines for these arguments, laid out now only when not kept.
    const std::vector<TextLine>& Lay(const std::vector<TextRun>& runs, TextOverflow overflow, float width,
                                     float height, int pixelSize, const TextLayout::Measure& measure);
    // The end of a painted frame: drops what was not asked for lately.
    void EndFrame();
    // Forgets every layout (the measure changed: a font arrived).
    void Clear() { _layouts.clear(); }
    std::size_t size() const { return _layouts.size(); }

  private:
    struct Kept {
        std::vector<TextLine> lines;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Kept> _layouts;
    std::uint64_t _frame = 0;
};

}  // namespace engine
