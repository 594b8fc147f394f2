#include "engine/ui/TextLayoutCache.h"

#include <cstring>

namespace engine {
namespace {

template <class T>
void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}

// Every argument that changes the layout, in bytes; each run's text with its length before it,
// so that no two different argument lists give one key.
std::string KeyOf(const std::vector<TextRun>& runs, TextOverflow overflow, float width, float height,
                  int pixelSize) {
    std::string key;
    AppendBytes(key, overflow);
    AppendBytes(key, width);
    AppendBytes(key, height);
    AppendBytes(key, pixelSize);
    for (const TextRun& run : runs) {
        AppendBytes(key, run.color);
        AppendBytes(key, run.text.size());
        key += run.text;
    }
    return key;
}

}  // namespace

const std::vector<TextLine>& TextLayoutCache::Lay(const std::vector<TextRun>& runs, TextOverflow overflow,
                                                  float width, float height, int pixelSize,
                                                  const TextLayout::Measure& measure) {
    auto [it, added] = _layouts.try_emplace(KeyOf(runs, overflow, width, height, pixelSize));
    if (added) it->second.lines = TextLayout::Lay(runs, overflow, width, height, pixelSize, measure);
    it->second.lastUsed = _frame;
    return it->second.lines;
}

void TextLayoutCache::EndFrame() {
    ++_frame;
    std::erase_if(_layouts, [&](const auto& entry) { return _frame - entry.second.lastUsed > kFramesKept; });
}

}  // namespace engine
