/*
 * Chooses, opens and caches a font by script and pixel size, then serves it for drawing and
 * measuring. Fonts opened ahead are filled into a separate list by a worker thread and reach the
 * cache only through FinishOpening, after the thread has been joined. The cache itself is
 * therefore touched only by the calling thread and has no lock.
 */
#include "hosts/desktop/FontBook.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace hosts {

namespace {

constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDevanagariFont = "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";

// Devanagari letters take the second font; the block is U+0900..U+097F (E0 A4 80 .. E0 A5 BF).
bool HasDevanagari(const std::string& text) {
    // Writing i + 1 < size() keeps an empty text from wrapping around, as size() - 1 would. Bytes
    // can be compared without decoding because 0xE0 in valid UTF-8 is always the first byte of a
    // letter.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        auto lead = static_cast<unsigned char>(text[i]);
        auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead == 0xE0 && (next == 0xA4 || next == 0xA5)) return true;
    }
    return false;
}

// One mutex for all FontBook objects, since they share the same font library.
std::mutex& OpenMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

FontBook::FontBook() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    if (!For("A", 16))
        throw std::runtime_error(std::string("cannot open ") + kLatinFont + ": " + TTF_GetError());
}

FontBook::~FontBook() {
    // Must come before the lock: the worker takes the same mutex in Open, so joining it while
    // holding the mutex could deadlock.
    FinishOpening();
    std::lock_guard<std::mutex> lock(OpenMutex());
    for (auto& [key, font] : _fonts) {
        if (font) TTF_CloseFont(font);
    }
}

TTF_Font* FontBook::Open(Key key) {
    std::lock_guard<std::mutex> lock(OpenMutex());
    TTF_Font* font = TTF_OpenFont(key.first ? kDevanagariFont : kLatinFont, key.second);
    if (!font) return nullptr;
    if (key.first) TTF_SetFontScriptName(font, "Deva");
    // The first measure of a font readies its shaping: done here rather than in a frame.
    int w = 0, h = 0;
    TTF_SizeUTF8(font, key.first ? "\xE0\xA4\x95" : "A", &w, &h);
    return font;
}

TTF_Font* FontBook::For(const std::string& text, int pixelSize) {
    const Key key{HasDevanagari(text), pixelSize};
    auto found = _fonts.find(key);
    if (found != _fonts.end()) return found->second;
    // Only the keys are read here; the worker writes only the font pointers, so the two don't
    // collide.
    if (std::any_of(_ahead.begin(), _ahead.end(), [&](const auto& ahead) { return ahead.first == key; })) {
        FinishOpening();
        return _fonts[key];
    }
    // A failed open is stored as nullptr, so the file is not tried again for this key.
    return _fonts[key] = Open(key);
}

void FontBook::OpenAhead(const std::vector<std::pair<const std::string*, int>>& texts) {
    // The worker holds references into _ahead, so an earlier batch must be finished before the
    // list grows.
    FinishOpening();
    for (const auto& [text, pixelSize] : texts) {
        // Words without Devanagari letters take the Latin font whatever the rest of the text.
        for (const Key& key : {Key{false, pixelSize}, Key{HasDevanagari(*text), pixelSize}}) {
            // Skips fonts already cached or listed. A Latin text at size 24 yields the key {false,
            // 24} twice and the second is dropped here; a Devanagari text adds {true, 24}.
            if (!_fonts.count(key) && std::none_of(_ahead.begin(), _ahead.end(),
                                                   [&](const auto& ahead) { return ahead.first == key; }))
                _ahead.emplace_back(key, nullptr);
        }
    }
    if (_ahead.empty()) return;
    // Reset before the thread starts; a true left from an earlier batch would make TakeOpened
    // wait.
    _opened = false;
    _opening = std::thread([this] {
        for (auto& [key, font] : _ahead)
            font = Open(key);
        _opened = true;
    });
}

bool FontBook::IsOpen(const std::string& text, int pixelSize) const {
    return _fonts.count({false, pixelSize}) && _fonts.count({HasDevanagari(text), pixelSize});
}

void FontBook::TakeOpened() {
    // The flag is the worker's last write, so the join has practically nothing to wait for.
    if (_opened) FinishOpening();
}

void FontBook::FinishOpening() {
    // After the join the worker's pointers can be read without a lock. With no batch pending, both
    // this and the loop do nothing.
    if (_opening.joinable()) _opening.join();
    for (const auto& [key, font] : _ahead)
        _fonts[key] = font;
    _ahead.clear();
}

float FontBook::Width(const std::string& text, int pixelSize) {
    TTF_Font* font = For(text, pixelSize);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

}  // namespace hosts
