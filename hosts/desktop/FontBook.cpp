#include "hosts/desktop/FontBook.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/ui/TextLayout.h"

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

}  // namespace

FontBook::FontBook() : _latinFile(kLatinFont), _devanagariFile(kDevanagariFont) {
    if (FT_Init_FreeType(&_library) != 0) throw std::runtime_error("cannot start FreeType");
    _worker = std::thread([this] { Work(); });
    // What the thread does is ahead of need: it runs when a core has nothing else to do, never
    // in the way of a frame or of the pictures a frame waits for (a frame waits for it in
    // nothing).
    sched_param idle{};
    pthread_setschedparam(_worker.native_handle(), SCHED_IDLE, &idle);
    if (!For("A", 16)) {
        Close();
        throw std::runtime_error(std::string("cannot open ") + kLatinFont);
    }
}

FontBook::~FontBook() {
    Close();
}

void FontBook::Close() {
    if (_worker.joinable()) {
        {
            std::lock_guard<std::mutex> lock(_lock);
            _stop = true;
        }
        _changed.notify_all();
        _worker.join();
    }
    DropTwin();
    std::lock_guard<std::mutex> lock(_libraryLock);
    for (auto& [key, entry] : _fonts) {
        if (!entry.font) continue;
        FT_Face face = entry.font->face();
        entry.font.reset();
        FT_Done_Face(face);
    }
    _fonts.clear();
    if (_library) FT_Done_FreeType(_library);
    _library = nullptr;
}

FontBook::FontFile::FontFile(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    if (fstat(fd, &status) == 0 && status.st_size > 0) {
        void* mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            data = static_cast<const unsigned char*>(mapped);
            size = static_cast<std::size_t>(status.st_size);
        }
    }
    close(fd);
}

FontBook::FontFile::~FontFile() {
    if (data) munmap(const_cast<unsigned char*>(data), size);
}

FT_Face FontBook::OpenFace(Key key) {
    std::lock_guard<std::mutex> lock(_libraryLock);
    const FontFile& file = key.first ? _devanagariFile : _latinFile;
    return GlyphFont::OpenFace(_library, file.data, file.size, key.second);
}

void FontBook::CloseFace(FT_Face face) {
    std::lock_guard<std::mutex> lock(_libraryLock);
    if (face) FT_Done_Face(face);
}

std::unique_ptr<GlyphFont> FontBook::Open(Key key) {
    return GlyphFont::Over(OpenFace(key), key.second, key.first);
}

std::unique_ptr<GlyphFont> FontBook::Opened(Key key, std::unique_ptr<GlyphFont> font) {
    Entry& entry = _fonts[key];
    if (entry.font) return font;
    entry.opening = false;
    entry.queued = false;
    entry.failed = !font;
    entry.font = std::move(font);
    if (entry.font) _toWarm.push_back({key, entry.font.get(), entry.font->GlyphsToWarm()});
    if (!key.first && _devanagariWanted) Queue({true, key.second});
    _changed.notify_all();
    return nullptr;
}

void FontBook::Queue(Key key) {
    Entry& entry = _fonts[key];
    if (entry.font || entry.failed || entry.opening || entry.queued) return;
    entry.queued = true;
    _toOpen.push_back(key);
    _changed.notify_all();
}

void FontBook::QueueOpen(Key key) {
    Queue(key);
    if (key.first && !_devanagariWanted) {
        _devanagariWanted = true;
        for (const auto& [open, entry] : _fonts) {
            if (!open.first && (entry.font || entry.opening || entry.queued)) Queue({true, open.second});
        }
    }
}

GlyphFont* FontBook::For(const std::string& text, int pixelSize) {
    const Key key{HasDevanagari(text), pixelSize};
    std::unique_lock<std::mutex> lock(_lock);
    Entry& entry = _fonts[key];
    if (entry.font || entry.failed) return entry.font.get();
    // Opened here. A frame does not wait for the thread (which may not be running): should it
    // be opening the font too, the second to finish closes its own.
    OpenNow(key, lock);
    if (key.first && !_devanagariWanted) QueueOpen(key);
    return _fonts[key].font.get();
}

void FontBook::OpenNow(Key key, std::unique_lock<std::mutex>& lock) {
    Entry& entry = _fonts[key];
    if (entry.queued) _toOpen.erase(std::find(_toOpen.begin(), _toOpen.end(), key));
    entry.queued = false;
    entry.opening = true;
    lock.unlock();
    std::unique_ptr<GlyphFont> font = Open(key);
    lock.lock();
    std::unique_ptr<GlyphFont> spare = Opened(key, std::move(font));
    lock.unlock();
    Discard(std::move(spare));
    lock.lock();
}

void FontBook::Discard(std::unique_ptr<GlyphFont> font) {
    if (!font) return;
    FT_Face face = font->face();
    font.reset();
    CloseFace(face);
}

void FontBook::OpenAhead(const std::vector<std::pair<const std::string*, int>>& texts) {
    std::lock_guard<std::mutex> lock(_lock);
    for (const auto& [text, pixelSize] : texts) {
        // Words without Devanagari letters take the Latin font whatever the rest of the text.
        QueueOpen({false, pixelSize});
        if (HasDevanagari(*text)) QueueOpen({true, pixelSize});
    }
}

bool FontBook::IsOpen(const std::string& text, int pixelSize) {
    std::lock_guard<std::mutex> lock(_lock);
    auto open = [this](Key key) {
        auto found = _fonts.find(key);
        return found != _fonts.end() && (found->second.font || found->second.failed);
    };
    return open({false, pixelSize}) && open({HasDevanagari(text), pixelSize});
}

void FontBook::Settle() {
    std::unique_lock<std::mutex> lock(_lock);
    _changed.wait(lock, [this] { return _toOpen.empty() && _toWarm.empty() && !_busy; });
}

void FontBook::Work() {
    std::unique_lock<std::mutex> lock(_lock);
    for (;;) {
        _changed.wait(lock, [this] { return _stop || !_toOpen.empty() || !_toWarm.empty(); });
        if (_stop) return;
        _busy = true;
        if (!_toOpen.empty()) {
            // Fonts first: a frame is about to draw with them.
            OpenNow(_toOpen.front(), lock);
        } else {
            WarmSome(lock);
        }
        _busy = false;
        _changed.notify_all();
    }
}

void FontBook::UseTwin(Key key) {
    if (_twin && _twin->pixelSize() == key.second && _twinKey == key) return;
    DropTwin();
    _twin = GlyphFont::Over(OpenFace(key), key.second, key.first, true);
    _twinKey = key;
}

void FontBook::DropTwin() {
    Discard(std::move(_twin));
}

void FontBook::WarmSome(std::unique_lock<std::mutex>& lock) {
    // Every font's glyphs first (the dear part: loading and rasterising), then the expected
    // words, measured. Both by a twin of the font over a face of the thread's own, which hands
    // them to the font, so that a frame drawing with the font waits for none of it. A few at a
    // time, so that a font to open is not kept waiting.
    constexpr std::size_t kGlyphs = 16, kWords = 32;
    auto glyphsLeft = [](const Warming& w) { return w.next < w.glyphs.size(); };
    auto found = std::find_if(_toWarm.begin(), _toWarm.end(), glyphsLeft);
    Warming& warming = found != _toWarm.end() ? *found : _toWarm.front();
    const Key key = warming.key;
    GlyphFont* font = warming.font;
    const std::vector<std::string>& expected = _expected[key.first ? 1 : 0];
    std::vector<unsigned> glyphs;
    std::vector<std::string> words;
    if (glyphsLeft(warming)) {
        const std::size_t to = std::min(warming.glyphs.size(), warming.next + kGlyphs);
        glyphs.assign(warming.glyphs.begin() + static_cast<std::ptrdiff_t>(warming.next),
                      warming.glyphs.begin() + static_cast<std::ptrdiff_t>(to));
        warming.next = to;
    } else {
        const std::size_t to = std::min(expected.size(), warming.nextWord + kWords);
        words.assign(expected.begin() + static_cast<std::ptrdiff_t>(warming.nextWord),
                     expected.begin() + static_cast<std::ptrdiff_t>(to));
        warming.nextWord = to;
    }
    const bool done = !glyphsLeft(warming) && warming.nextWord >= expected.size();
    if (done) _toWarm.erase(_toWarm.begin() + (&warming - &_toWarm.front()));
    const bool more = !_toWarm.empty();
    lock.unlock();
    UseTwin(key);
    if (_twin) {
        for (unsigned glyph : glyphs)
            _twin->Warm(glyph);
        for (const std::string& word : words)
            _twin->Width(word);
        font->TakeFrom(*_twin);
    }
    if (done || !more) DropTwin();
    lock.lock();
}

void FontBook::Expect(const std::vector<std::string>& texts) {
    std::set<std::string> words[2];
    for (const std::string& text : texts) {
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t blank = text.find_first_of(" \n\t\r", start);
            const std::size_t end = blank == std::string::npos ? text.size() : blank;
            if (end > start) {
                const std::string word = text.substr(start, end - start);
                const int script = HasDevanagari(word) ? 1 : 0;
                words[script].insert(word);
                // As the layout measures a word followed by a blank.
                words[script].insert(word + " ");
            }
            start = end + 1;
        }
    }
    words[0].insert(engine::TextLayout::kEllipsis);
    std::lock_guard<std::mutex> lock(_lock);
    for (int script = 0; script < 2; ++script)
        _expected[script].assign(words[script].begin(), words[script].end());
    // Fonts warmed already go through the new words.
    for (auto& [key, entry] : _fonts) {
        if (!entry.font) continue;
        auto warming = std::find_if(_toWarm.begin(), _toWarm.end(), [&](const Warming& w) { return w.key == key; });
        if (warming != _toWarm.end()) {
            warming->nextWord = 0;
        } else {
            _toWarm.push_back({key, entry.font.get(), {}});
        }
    }
    _changed.notify_all();
}

float FontBook::Width(const std::string& text, int pixelSize) {
    GlyphFont* font = For(text, pixelSize);
    return font ? static_cast<float>(font->Width(text)) : 0.f;
}

}  // namespace hosts
