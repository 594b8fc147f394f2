/*
 * Turns a text into placed glyphs and then into a width or a surface. Width and Render both go
 * through Lay, which shapes the text with HarfBuzz, and shaping calls back into Advances for glyph
 * advances. Advances, Lay and Render all reach glyphs through GlyphAt, which loads a glyph on
 * first use and keeps it. The public methods that touch the face or the kept glyphs take the lock;
 * Lay, GlyphAt and Advances expect it held, and since the mutex is not recursive they must not
 * take it again. TakeFrom merges what a twin loaded and measured into this font.
 */
#include "hosts/desktop/GlyphFont.h"

#include <hb-ft.h>

#include <algorithm>
#include <cstring>

namespace hosts {

namespace {

// 26.6 fixed point to whole pixels, rounding down (negative values included).
int Floor26(int value) {
    // Masking before dividing is what rounds negatives down: -10 & -64 is -64, giving -1, where
    // -10 / 64 alone would give 0.
    return (value & -64) / 64;
}
// The smallest whole pixel count that covers the value: 64 gives 1, 65 gives 2.
int Ceil26(long value) {
    return static_cast<int>(((value + 63) & -64) / 64);
}

// A Unicode character map: the full one where the font has it.
void ChooseCharmap(FT_Face face) {
    // Two passes, so that a 3/10 map wins even when another acceptable map stands before it in the
    // font.
    FT_CharMap chosen = nullptr;
    for (int i = 0; i < face->num_charmaps && !chosen; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if (map->platform_id == 3 && map->encoding_id == 10) chosen = map;
    }
    for (int i = 0; i < face->num_charmaps && !chosen; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
            (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0)
            chosen = map;
    }
    // With no match the face keeps the map it was opened with.
    if (chosen) FT_Set_Charmap(face, chosen);
}

// The characters of texts made up as the app runs (counts, prices, levels) rather than listed
// ahead: digits and the signs around them.
constexpr const char* kMadeUpCharacters = "0123456789 .,:;%+-/()xX\u2026";

// The buffer holding `text` as every shaping of the host's texts sees it: left to right, in
// the font's script (none named for Latin), the language left unset.
void Fill(hb_buffer_t* buffer, const std::string& text, bool devanagari) {
    // Clearing also drops the direction and script of the previous text, so they are set anew each
    // time. The length of -1 has the text read up to its first NUL.
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, devanagari ? HB_SCRIPT_DEVANAGARI : HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
}

}  // namespace

// FreeType reads from `data` for as long as the face is open and copies nothing, so the bytes must
// outlive the face. Once the face exists, a failure closes it here, and the caller has nothing to
// clean up after nullptr.
FT_Face GlyphFont::OpenFace(FT_Library library, const unsigned char* data, std::size_t size, int pixelSize) {
    if (pixelSize <= 0 || !data) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(size), 0, &face) != 0 || !face) return nullptr;
    ChooseCharmap(face);
    // The width of 0 means the same as the height, and the resolutions of 0 mean 72 dpi, at which
    // a point is a pixel: 48 becomes 3072 in 26.6 units, an em of 48 pixels.
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

// The constructor is private, which rules out std::make_unique here.
std::unique_ptr<GlyphFont> GlyphFont::Over(FT_Face face, int pixelSize, bool devanagari, bool twin) {
    if (!face) return nullptr;
    return std::unique_ptr<GlyphFont>(new GlyphFont(face, pixelSize, devanagari, twin));
}

// The face must already have its size set, as OpenFace leaves it: the vertical scale is read from
// it at once.
GlyphFont::GlyphFont(FT_Face face, int pixelSize, bool devanagari, bool twin)
    : _face(face), _pixelSize(pixelSize), _devanagari(devanagari), _twin(twin) {
    const FT_Fixed scale = face->size->metrics.y_scale;
    // Font units times the scale give 26.6 pixels, rounded up so that no part of the ascent is
    // lost: 1900 units of a 2048-unit em at 48 pixels are 44.53, so 45. The descender is negative,
    // hence subtracted for the height.
    _ascent = Ceil26(FT_MulFix(face->ascender, scale));
    _height = Ceil26(FT_MulFix(face->ascender - face->descender, scale));
    _ftFont = hb_ft_font_create(face, nullptr);
    // Hinted, as the glyphs are drawn: the advances must be those of the drawn glyphs.
    hb_ft_font_set_load_flags(_ftFont, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
    // The sub-font passes everything but horizontal advances on to its parent. It holds `this` as
    // its callback data, so the object must stay at its address while the font lives.
    _font = hb_font_create_sub_font(_ftFont);
    hb_font_funcs_t* funcs = hb_font_funcs_create();
    hb_font_funcs_set_glyph_h_advances_func(funcs, &GlyphFont::Advances, nullptr, nullptr);
    hb_font_funcs_make_immutable(funcs);
    hb_font_set_funcs(_font, funcs, this, nullptr);
    // Only drops this reference; the font keeps its own.
    hb_font_funcs_destroy(funcs);
    _buffer = hb_buffer_create();
}

// Must run while the face is still open, as the HarfBuzz fonts refer to it.
GlyphFont::~GlyphFont() {
    hb_buffer_destroy(_buffer);
    hb_font_destroy(_font);
    hb_font_destroy(_ftFont);
    // The face is the caller's to close (FontBook closes faces one at a time).
}

// Called by hb_shape from within Lay, so the lock is already held. HarfBuzz passes the glyphs and
// advances as fields inside larger records, hence the steps in bytes rather than in elements.
void GlyphFont::Advances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* first, unsigned stride,
                         hb_position_t* advances, unsigned advanceStride, void*) {
    auto* self = static_cast<GlyphFont*>(data);
    for (unsigned i = 0; i < count; ++i) {
        const auto glyph = *reinterpret_cast<const hb_codepoint_t*>(reinterpret_cast<const char*>(first) + i * stride);
        *reinterpret_cast<hb_position_t*>(reinterpret_cast<char*>(advances) + i * advanceStride) =
            self->GlyphAt(glyph).advance;
    }
}

// Copies everything out of the face's single glyph slot, which the next load overwrites. A glyph
// that fails to load comes back all zero; one that fails to render keeps its bounds and advance
// but has no image, so it takes its room and draws nothing.
GlyphFont::Glyph GlyphFont::Load(FT_Face face, unsigned index) {
    Glyph glyph;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    // The bounds as loaded (FreeType sets the bitmap's place before rendering it).
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.rows = static_cast<int>(slot->bitmap.rows);
    glyph.width = static_cast<int>(slot->bitmap.width);
    // No bounds from the slot: they are worked out from the metrics, widened to whole pixels. A
    // bearing of 70 and a width of 600 run from pixel 1 to pixel 11 (670 / 64 rounded up), so the
    // width is 10.
    if (glyph.left == 0 && glyph.top == 0 && glyph.rows == 0 && glyph.width == 0) {
        const FT_Glyph_Metrics& metrics = slot->metrics;
        const int minX = Floor26(static_cast<int>(metrics.horiBearingX));
        const int maxX = Ceil26(metrics.horiBearingX + metrics.width);
        const int maxY = Floor26(static_cast<int>(metrics.horiBearingY));
        const int minY = maxY - Ceil26(metrics.height);
        glyph.left = minX;
        glyph.top = maxY;
        glyph.rows = maxY - minY;
        glyph.width = maxX - minX;
    }
    // The hinted advance, as HarfBuzz's FreeType functions give it for these load flags.
    glyph.advance = static_cast<hb_position_t>(slot->advance.x);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.imageLeft = slot->bitmap_left;
    glyph.imageTop = slot->bitmap_top;
    glyph.imageWidth = static_cast<int>(bitmap.width);
    // A glyph without width gets no rows either, which keeps the loop below from indexing an empty
    // `levels`.
    glyph.imageRows = glyph.imageWidth == 0 ? 0 : static_cast<int>(bitmap.rows);
    glyph.levels.assign(static_cast<std::size_t>(glyph.imageWidth) * glyph.imageRows, 0);
    for (int row = 0; row < glyph.imageRows; ++row) {
        // Rows are stepped by the pitch, which may include padding and is negative for a bitmap
        // stored bottom up.
        const unsigned char* from = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::uint8_t* to = &glyph.levels[static_cast<std::size_t>(row) * glyph.imageWidth];
        // One bit a pixel, the highest bit leftmost: x = 10 is bit 0x20 of byte 1. Pixel modes
        // other than the two handled leave the levels at 0.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < glyph.imageWidth; ++x)
                to[x] = (from[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(to, from, static_cast<std::size_t>(glyph.imageWidth));
        }
    }
    return glyph;
}

// A failed load is kept as a blank glyph and not tried again. The reference stays valid while
// further glyphs are added, since an unordered_map does not move its elements.
const GlyphFont::Glyph& GlyphFont::GlyphAt(unsigned index) {
    auto found = _glyphs.find(index);
    if (found != _glyphs.end()) return found->second;
    if (_twin) _newGlyphs.push_back(index);
    return _glyphs.emplace(index, Load(_face, index)).first->second;
}

void GlyphFont::Warm(unsigned glyph) {
    std::lock_guard<std::mutex> lock(_lock);
    GlyphAt(glyph);
}

// The two locks are held one after the other, never together, so two fonts cannot deadlock here,
// and this font is blocked only for the insertions.
void GlyphFont::TakeFrom(GlyphFont& twin) {
    std::vector<std::pair<unsigned, Glyph>> glyphs;
    std::vector<std::pair<std::string, int>> widths;
    {
        std::lock_guard<std::mutex> lock(twin._lock);
        for (unsigned index : twin._newGlyphs) {
            // The grey levels move: the twin only measures, and needs a glyph's bounds alone.
            Glyph& source = twin._glyphs.at(index);
            // Taken out before the copy, so that copying `source` copies a few numbers and no
            // pixels. The twin's glyph has no levels from here on, so it can still be measured
            // with but not rendered.
            std::vector<std::uint8_t> levels = std::move(source.levels);
            source.levels.clear();
            glyphs.emplace_back(index, source);
            glyphs.back().second.levels = std::move(levels);
        }
        for (std::string& text : twin._newWidths) {
            // Looked up before the text is moved from. The entry is there because Width clears
            // both containers together.
            const int width = twin._widths.at(text);
            widths.emplace_back(std::move(text), width);
        }
        twin._newGlyphs.clear();
        twin._newWidths.clear();
    }
    std::lock_guard<std::mutex> lock(_lock);
    // What this font already keeps stays untouched, so references to its glyphs remain good.
    for (auto& [index, glyph] : glyphs)
        _glyphs.try_emplace(index, std::move(glyph));
    for (auto& [text, width] : widths)
        _widths.try_emplace(std::move(text), width);
}

std::vector<unsigned> GlyphFont::GlyphsToWarm() {
    std::lock_guard<std::mutex> lock(_lock);
    std::vector<unsigned> glyphs;
    const std::string characters = kMadeUpCharacters;
    for (std::size_t i = 0; i < characters.size();) {
        // UTF-8, one character at a time.
        const auto lead = static_cast<unsigned char>(characters[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Strips the length bits from the lead byte. For U+2026, bytes E2 80 A6, the lead leaves
        // 2, then 0x80, then 0x2026.
        unsigned c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(characters[i + k]) & 0x3F);
        i += length;
        // Index 0 means the font lacks the character.
        if (const FT_UInt glyph = FT_Get_Char_Index(_face, c)) glyphs.push_back(glyph);
    }
    return glyphs;
}

// Uses the shared buffer, so the lock must be held. The box starts at zero width and the font's
// full height and only grows, so an empty text has width 0.
GlyphFont::Line GlyphFont::Lay(const std::string& text) {
    Line line;
    Fill(_buffer, text, _devanagari);
    hb_shape(_font, _buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(_buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(_buffer, &count);
    int x = 0, y = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = _height;
    line.glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const Glyph& glyph = GlyphAt(infos[i].codepoint);
        // Positions are summed in 26.6 and rounded only when placed, so fractions do not pile up:
        // three advances of 100 put the pens at pixels 0, 1 and 3.
        const int penX = x + positions[i].x_offset;
        const int penY = y + _ascent * 64 - positions[i].y_offset;
        x += positions[i].x_advance;
        y += positions[i].y_advance;
        line.glyphs.push_back({infos[i].codepoint, penX, penY});
        const int left = Floor26(penX) + glyph.left;
        const int top = Floor26(penY) - glyph.top;
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + glyph.width);
        minY = std::min(minY, top);
        maxY = std::max(maxY, top + glyph.rows);
    }
    // A text of blanks still takes its advance.
    maxX = std::max(maxX, Floor26(x));
    // Ink left of or above the origin shifts the whole line: a leftmost pixel of -2 gives xStart 2
    // and adds 2 to the width.
    line.xStart = minX < 0 ? -minX : 0;
    line.yStart = minY < 0 ? -minY : 0;
    line.width = maxX - minX;
    line.height = maxY - minY;
    return line;
}

int GlyphFont::Width(const std::string& text) {
    std::lock_guard<std::mutex> lock(_lock);
    if (auto found = _widths.find(text); found != _widths.end()) return found->second;
    // Words of labels come back again and again; a bound keeps changing texts from piling up.
    if (_widths.size() >= 4096) {
        // Both go together: TakeFrom looks up every noted text in `_widths` and would throw on one
        // that is gone.
        _widths.clear();
        _newWidths.clear();
    }
    const int width = Lay(text).width;
    _widths.emplace(text, width);
    if (_twin) _newWidths.push_back(text);
    return width;
}

// The caller owns the surface, as no pointer to it is kept. The alpha of `colour` is not used.
SDL_Surface* GlyphFont::Render(const std::string& text, SDL_Color colour) {
    std::lock_guard<std::mutex> lock(_lock);
    const Line line = Lay(text);
    if (line.width <= 0 || line.height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, line.width, line.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    const Uint32 rgb = (Uint32(colour.r) << 16) | (Uint32(colour.g) << 8) | colour.b;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int stride = surface->pitch / 4;
    // The text's colour everywhere at alpha 0, so that glyphs need only add alpha. Filled row by
    // row because the pitch may exceed the width.
    for (int row = 0; row < line.height; ++row)
        std::fill_n(pixels + static_cast<std::ptrdiff_t>(row) * stride, line.width, rgb);
    for (const Placed& placed : line.glyphs) {
        const Glyph& glyph = GlyphAt(placed.glyph);
        const int left = line.xStart + Floor26(placed.x) + glyph.imageLeft;
        const int top = line.yStart + Floor26(placed.y) - glyph.imageTop;
        // Clipped because the line was sized from the loaded bounds, while the image has its own
        // place after rendering. With left = -1, drawing starts at x 0 from the image's column 1.
        const int x0 = std::max(0, left), x1 = std::min(line.width, left + glyph.imageWidth);
        const int y0 = std::max(0, top), y1 = std::min(line.height, top + glyph.imageRows);
        for (int yy = y0; yy < y1; ++yy) {
            const std::uint8_t* from = &glyph.levels[static_cast<std::size_t>(yy - top) * glyph.imageWidth];
            Uint32* to = pixels + static_cast<std::ptrdiff_t>(yy) * stride;
            for (int xx = x0; xx < x1; ++xx)
                to[xx] |= Uint32(from[xx - left]) << 24;
        }
    }
    return surface;
}

}  // namespace hosts
