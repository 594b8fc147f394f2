#pragma once
// FontBook: the fonts the desktop host draws texts with, opened once per pixel size: DejaVu Sans
// for Latin letters, Lohit Devanagari for a text with Devanagari letters. Whoever needs to know
// how wide a text is drawn (the renderer laying out a label, a layout check) asks here, and the
// renderer draws with the same fonts (GlyphFont), so the two agree to the pixel.
//
// A thread of the book's own does what a frame should not wait for: it opens the fonts a frame
// is about to draw with (OpenAhead), loads the glyphs each open font is likely to draw and
// measures the words of the texts the app expects to show (Expect), through a twin of the font
// over a face of its own, so that a pop-up or a new language finds them ready. Once Devanagari
// is asked for at one size, it is opened at every size the Latin font is open at (and is opened
// later): a language list offering Hindi is the screen before the texts that need it. Faces
// are opened and closed one at a time, as FreeType asks of a library shared between threads.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "hosts/desktop/GlyphFont.h"

namespace hosts {

class FontBook {
  public:
    // Throws std::runtime_error when FreeType cannot start or the Latin font cannot be opened.
    FontBook();
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // The font `text` is drawn in at `pixelSize`; nullptr when it cannot be opened.
    GlyphFont* For(const std::string& text, int pixelSize);
    // The width of `text` in pixels as drawn at `pixelSize` (0 when it cannot be measured).
    float Width(const std::string& text, int pixelSize);
    // Has the fonts that `texts` (each with its pixel size) are drawn in and that are not open
    // yet opened on the book's thread. For opens one itself that the thread has not opened yet.
    void OpenAhead(const std::vector<std::pair<const std::string*, int>>& texts);
    // Texts likely to be drawn before long: their words are shaped, measured and their glyphs
    // loaded on the book's thread, in every font open and opened later.
    void Expect(const std::vector<std::string>& texts);
    // Whether the fonts `text` is drawn in at `pixelSize` are open.
    bool IsOpen(const std::string& text, int pixelSize);
    // Waits until the book's thread has nothing left to do (fonts opened, glyphs loaded).
    void Settle();

  private:
    // Devanagari or Latin, and the pixel size.
    using Key = std::pair<bool, int>;
    struct Entry {
        std::unique_ptr<GlyphFont> font;
        // Being opened by the book's thread, or waiting for it.
        bool opening = false;
        bool queued = false;
        bool failed = false;
    };
    // Opens the font under the library's lock; nullptr when it cannot be.
    std::unique_ptr<GlyphFont> Open(Key key);
    FT_Face OpenFace(Key key);
    void CloseFace(FT_Face face);
    // With the book's lock held: has the book's thread open `key` unless it is open or on its way.
    void Queue(Key key);
    // With the book's lock held: Queue, and for the first Devanagari font, Devanagari at every
    // Latin size open.
    void QueueOpen(Key key);
    // With the book's lock held: the font is open now; its glyphs go to the book's thread, and
    // once Devanagari was asked for, a Latin size brings Devanagari at that size. Gives the
    // font back when another was opened first, for the caller to Discard without the lock.
    std::unique_ptr<GlyphFont> Opened(Key key, std::unique_ptr<GlyphFont> font);
    // With the book's lock held, let go meanwhile: opens `key`, taken off the thread's list.
    void OpenNow(Key key, std::unique_lock<std::mutex>& lock);
    // Closes a font and its face.
    void Discard(std::unique_ptr<GlyphFont> font);
    void Work();
    // Stops the book's thread and closes every font.
    void Close();

    // A font file mapped into memory, shared by all its faces.
    struct FontFile {
        explicit FontFile(const char* path);
        ~FontFile();
        FontFile(const FontFile&) = delete;
        FontFile& operator=(const FontFile&) = delete;
        const unsigned char* data = nullptr;
        std::size_t size = 0;
    };
    FontFile _latinFile;
    FontFile _devanagariFile;
    FT_Library _library = nullptr;
    std::mutex _libraryLock;
    std::mutex _lock;
    std::condition_variable _changed;
    std::map<Key, Entry> _fonts;
    std::deque<Key> _toOpen;
    // The glyphs left to load ahead, font by font.
    struct Warming {
        Key key;
        GlyphFont* font;
        std::vector<unsigned> glyphs;
        std::size_t next = 0;
        // The next of the expected words in the font's script to measure.
        std::size_t nextWord = 0;
    };
    // Loads the next few glyphs of a font, or measures the next few words; with the book's
    // lock held, which it lets go meanwhile.
    void WarmSome(std::unique_lock<std::mutex>& lock);
    // The thread's own twin of the font of `key`, over a face of its own; dropped when done.
    void UseTwin(Key key);
    void DropTwin();
    // The expected words, Latin and Devanagari.
    std::vector<std::string> _expected[2];
    std::deque<Warming> _toWarm;
    // The thread's twin of the font it readies.
    std::unique_ptr<GlyphFont> _twin;
    Key _twinKey{};
    bool _busy = false;
    bool _devanagariWanted = false;
    bool _stop = false;
    std::thread _worker;
};

}  // namespace hosts
