#pragma once
// FontBook: the fonts the desktop host draws texts with, opened once per pixel size: DejaVu Sans
// for Latin letters, Lohit Devanagari for a text with Devanagari letters. Whoever needs to know
// how wide a text is drawn (the renderer laying out a label, a layout check) asks here. Fonts a
// frame is about to need can be opened meanwhile on a thread of their own (OpenAhead); fonts are
// opened and closed one at a time, as FreeType asks of a library shared between threads.
#include <SDL_ttf.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
    // Starts opening, on a thread of its own, the fonts that `texts` (each with its pixel size)
    // are drawn in and that are not open yet. For waits for them when it comes to one.
    void OpenAhead(const std::vector<std::pair<const std::string*, int>>& texts);
    // Whether the fonts `text` is drawn in at `pixelSize` are open (and not still being opened).
    bool IsOpen(const std::string& text, int pixelSize) const;
    // Takes the fonts opened ahead if they are all open, without waiting.
    void TakeOpened();
    // Waits for the fonts being opened ahead.
    void FinishOpening();

  private:
    // Devanagari or Latin, and the pixel size.
    using Key = std::pair<bool, int>;
    static TTF_Font* Open(Key key);
    std::map<Key, TTF_Font*> _fonts;
    // The fonts being opened ahead, each set by the thread once open.
    std::vector<std::pair<Key, TTF_Font*>> _ahead;
    std::thread _opening;
    std::atomic<bool> _opened{false};
};

}  // namespace hosts
