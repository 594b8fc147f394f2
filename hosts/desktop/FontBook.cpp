#include "hosts/desktop/FontBook.h"

#include <stdexcept>

namespace hosts {

namespace {

constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDevanagariFont = "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";

// Devanagari letters take the second font; the block is U+0900..U+097F (E0 A4 80 .. E0 A5 BF).
bool HasDevanagari(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        auto lead = static_cast<unsigned char>(text[i]);
        auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead == 0xE0 && (next == 0xA4 || next == 0xA5)) return true;
    }
    return false;
}

}  // namespace

FontBook::FontBook() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    if (!For("A", 16))
        throw std::runtime_error(std::string("cannot open ") + kLatinFont + ": " + TTF_GetError());
}

FontBook::~FontBook() {
    for (auto& [key, font] : _fonts) {
        if (font) TTF_CloseFont(font);
    }
}

TTF_Font* FontBook::For(const std::string& text, int pixelSize) {
    const bool devanagari = HasDevanagari(text);
    auto key = std::make_pair(devanagari, pixelSize);
    auto found = _fonts.find(key);
    if (found != _fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(devanagari ? kDevanagariFont : kLatinFont, pixelSize);
    if (font && devanagari) TTF_SetFontScriptName(font, "Deva");
    _fonts[key] = font;
    return font;
}

float FontBook::Width(const std::string& text, int pixelSize) {
    TTF_Font* font = For(text, pixelSize);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

}  // namespace hosts
