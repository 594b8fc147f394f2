#pragma once
// FontBook: the fonts the desktop host draws texts with, opened once per pixel size: DejaVu Sans
// for Latin letters, Lohit Devanagari for a text with Devanagari letters. Whoever needs to know
// how wide a text is drawn (the renderer laying out a label, a layout check) asks here.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace hosts {

class FontBook {
  public:
    // Throws std::runtime_error when SDL_ttf cannot start or the Latin font cannot be opened.
    FontBook();
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // The font `text` is drawn in at `pixelSize`; nullptr when it cannot be opened.
    TTF_Font* For(const std::string& text, int pixelSize);
    // The width of `text` in pixels as drawn at `pixelSize` (0 when it cannot be measured).
    float Width(const std::string& text, int pixelSize);

  private:
    std::map<std::pair<bool, int>, TTF_Font*> _fonts;
};

}  // namespace hosts
