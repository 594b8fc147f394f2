#pragma once
// GlyphFont: one font file at one pixel size, as the desktop host measures and draws its texts.
// A text is shaped by HarfBuzz (kerning pairs, and the conjuncts and vowel signs of Devanagari),
// its glyphs placed on whole pixels from the shaped 26.6 positions, and drawn by putting each
// glyph's grey levels into the alpha of a surface of the text's colour (where glyphs overlap,
// their levels are or-ed). The width a text is measured at is the width of that surface, from
// the same placement, so what is measured is what is drawn.
//
// Every glyph is loaded (hinted), measured and rasterised once and kept for the font's life:
// its advance, its bounds and its grey levels. A new text is then shaping and a few glyph
// copies. Glyphs loaded and texts measured ahead on another thread, by a twin font over a face
// of its own, are handed over (TakeFrom); each font's face and glyphs are used under its lock.
//
//     auto font = GlyphFont::Over(GlyphFont::OpenFace(library, bytes, size, 48), 48, false);
//     int w = font->Width("Ready");
//     SDL_Surface* text = font->Render("Ready", {255, 255, 255, 255});
#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace hosts {

class GlyphFont {
  public:
    // A glyph as loaded (hinted) and rasterised once.
    struct Glyph {
        // The bounds the placement uses.
        int left = 0, top = 0, width = 0, rows = 0;
        // The 26.6 advance HarfBuzz places it with.
        hb_position_t advance = 0;
        // The grey levels, `imageWidth` x `imageRows`, placed at imageLeft/imageTop.
        int imageLeft = 0, imageTop = 0, imageWidth = 0, imageRows = 0;
        std::vector<std::uint8_t> levels;
    };

    // A face of the font file held in memory at `data`, at the pixel size; nullptr when it
    // cannot be opened. The faces of one file share its bytes (and HarfBuzz reads its tables
    // there, not from copies). A library's faces are opened and closed one at a time.
    static FT_Face OpenFace(FT_Library library, const unsigned char* data, std::size_t size, int pixelSize);
    // The glyph loaded from `face` (any face of the font's file and size).
    static Glyph Load(FT_Face face, unsigned glyph);

    // Takes over `face` (nullptr gives nullptr). `devanagari` shapes as that script; a `twin`
    // keeps note of what it loads and measures for TakeFrom.
    static std::unique_ptr<GlyphFont> Over(FT_Face face, int pixelSize, bool devanagari, bool twin = false);
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    // The width in pixels `text` is drawn at (0 for a text that draws nothing).
    int Width(const std::string& text);
    // `text` in `colour`, its coverage in the alpha; nullptr for a text that draws nothing.
    SDL_Surface* Render(const std::string& text, SDL_Color colour);

    // The glyphs worth loading ahead whatever texts are expected: digits and the signs of
    // numbers, which texts made up as the app runs are written with.
    std::vector<unsigned> GlyphsToWarm();
    // Loads the glyph if it is not kept yet.
    void Warm(unsigned glyph);
    // What a twin (a font of the same file and size over a face of its own, used on another
    // thread) loaded and measured: the glyphs and widths this font does not keep yet, copied.
    void TakeFrom(GlyphFont& twin);

    int pixelSize() const { return _pixelSize; }
    // The face, for its owner to close after the font is gone.
    FT_Face face() const { return _face; }

  private:
    struct Placed {
        unsigned glyph;
        // 26.6 pen position of the glyph's origin; y down from the line's top.
        int x, y;
    };
    struct Line {
        int width = 0, height = 0, xStart = 0, yStart = 0;
        std::vector<Placed> glyphs;
    };

    GlyphFont(FT_Face face, int pixelSize, bool devanagari, bool twin);
    // The glyph, loaded now when it is not kept yet; the lock must be held.
    const Glyph& GlyphAt(unsigned glyph);
    Line Lay(const std::string& text);
    static void Advances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* first, unsigned stride,
                         hb_position_t* advances, unsigned advanceStride, void*);

    FT_Face _face;
    int _pixelSize;
    bool _devanagari;
    bool _twin;
    int _ascent = 0, _height = 0;
    // HarfBuzz's FreeType font, and a font over it that takes the advances from the kept glyphs.
    hb_font_t* _ftFont = nullptr;
    hb_font_t* _font = nullptr;
    hb_buffer_t* _buffer = nullptr;
    std::mutex _lock;
    std::unordered_map<unsigned, Glyph> _glyphs;
    std::unordered_map<std::string, int> _widths;
    // What a twin's TakeFrom has not copied yet.
    std::vector<unsigned> _newGlyphs;
    std::vector<std::string> _newWidths;
};

}  // namespace hosts
