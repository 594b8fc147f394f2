// The shipped data files and the generated pictures and sounds: everything the content refers to
// exists, decodes, has its size and format, and is not blank or silent; the data cover what the
// app needs in all four languages.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/harness/Harness.h"

namespace {

using nlohmann::json;

// Checks the shipped data files against the generated pictures and sounds by reading both straight
// from disk, without starting the app. The generator's manifest is parsed once and shared through
// Manifest(); names found in the weapon catalogue, the ad network and the cross-promotion list are
// looked up in it, while DecodePng and ReadWav turn the files it names into plain pixels and
// samples to be measured. The tests keep no other state between them, so they can run in any
// order. One test runs the generator again into a temporary folder and compares the bytes.
const std::string kSource = GUNSIM_SOURCE_ASSETS;
const std::string kGenerated = GUNSIM_GENERATED_ASSETS;

// Opened in binary so that pictures and sounds arrive byte for byte. A file that cannot be opened
// gives an empty string rather than an error, and the callers notice that later: JSON parsing
// throws on it and ReadWav answers an invalid sound.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Throws on malformed or empty text, which fails the calling test; there is no fallback value.
json ReadJson(const std::string& path) {
    return json::parse(ReadFile(path));
}

// Manifest entries keyed by their name, which has no file extension, such as
// "Textures/Guns/special_1_icon". The value is the whole entry, with its file, size or length.
// Should a name occur twice, the later entry replaces the earlier one.
struct Generated {
    std::map<std::string, json> pictures;
    std::map<std::string, json> sounds;
};

// Built on the first call and kept until the program ends, so references into it stay valid across
// tests. The manifest's "weapons" list is not kept here; tests that need it read the file again.
const Generated& Manifest() {
    static const Generated generated = [] {
        Generated g;
        const json doc = ReadJson(kGenerated + "/manifest.json");
        for (const json& p : doc.at("pictures"))
            g.pictures[p.at("name")] = p;
        for (const json& s : doc.at("sounds"))
            g.sounds[s.at("name")] = s;
        return g;
    }();
    return generated;
}

// Keeps the catalogue's order, which the test for gaps in the numbering depends on. The prefix
// must stand at the very start: "special_" takes "special_12" and leaves "stun_1".
std::vector<std::string> CatalogueIds(const std::string& prefix) {
    const json catalogue = ReadJson(kSource + "/Data/GunInfo/data_guns_info.json");
    std::vector<std::string> ids;
    for (const json& e : catalogue.at("data")) {
        const std::string id = e.at("gunId");
        if (id.rfind(prefix, 0) == 0) ids.push_back(id);
    }
    return ids;
}

// Four bytes a pixel, row after row without padding, so pixel (x, y) starts at (y * width + x) *
// 4. A width of 0 means that the picture could not be decoded.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads in libpng's two steps: the header first, then the pixels converted to the format asked
// for, so grey, palette and true-colour files all come out as 8-bit RGBA. Either step failing
// gives an empty 0 x 0 result, which callers catch by checking the size.
Decoded DecodePng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Decoded d;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return d;
    // Must come before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: 2 x 2
    // pixels in RGBA take 16 bytes.
    image.format = PNG_FORMAT_RGBA;
    d.rgba.resize(PNG_IMAGE_SIZE(image));
    // The row stride of 0 means tightly packed rows, and no background is needed because alpha is
    // kept. On failure a fresh empty result is returned, not the partly filled buffer.
    if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) return {};
    d.width = static_cast<int>(image.width);
    d.height = static_cast<int>(image.height);
    return d;
}

// Spread of brightness over the visible pixels and the share of visible pixels: a blank, flat or
// fully transparent picture has next to none of either.
void Measure(const Decoded& d, double& spread, double& visibleShare) {
    // Running sums give the standard deviation in one pass over the pixels. The picture must have
    // at least one pixel, since both results are divided by the pixel count.
    double sum = 0, sumSq = 0, weight = 0;
    std::size_t visible = 0;
    for (std::size_t i = 0; i + 3 < d.rgba.size(); i += 4) {
        const double a = d.rgba[i + 3] / 255.0;
        // Brightness is scaled by alpha, so a colour hidden in a transparent pixel counts as
        // black. A white pixel with alpha 128 gives about 0.5.
        const double luma = (0.3 * d.rgba[i] + 0.59 * d.rgba[i + 1] + 0.11 * d.rgba[i + 2]) / 255.0 * a;
        sum += luma;
        sumSq += luma * luma;
        // Every pixel weighs the same, transparent ones included, so both results are relative to
        // the whole picture.
        weight += 1;
        // Alpha of 8 or less, about 3 percent, is too faint to count as visible.
        if (d.rgba[i + 3] > 8) ++visible;
    }
    const double mean = sum / weight;
    // Mean of the squares less the square of the mean. Half black and half white, all opaque,
    // gives 0.5 - 0.25 = 0.25 and a spread of 0.5. For a flat picture rounding can leave the
    // difference just below zero, where the square root would be NaN, hence the clamp.
    spread = std::sqrt(std::max(0.0, sumSq / weight - mean * mean));
    visibleShare = static_cast<double>(visible) / weight;
}

// The flag turns true only when a data chunk lying wholly inside the file has been read. The
// format fields are filled independently of it, so a test has to check them separately.
struct Pcm {
    bool valid = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// Walks the chunks of a RIFF file from byte 12, after "RIFF", the file size and "WAVE", and skips
// the kinds it does not need. Numbers are put together byte by byte, lowest first, so the result
// does not depend on the machine's byte order.
Pcm ReadWav(const std::string& path) {
    const std::string bytes = ReadFile(path);
    // Each byte goes through unsigned char first; a signed char of 0x80 or more would otherwise
    // spread its sign over the higher bits. The bytes 44 AC 00 00 give 44100.
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    auto u16 = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(bytes[at]) |
                                static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    Pcm pcm;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return pcm;
    // Goes on only while a whole 8-byte chunk header, name and size, is left.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = u32(at + 4);
        if (id == "fmt ") {
            // Offsets count from the chunk's start, so its body begins at 8. Between the rate at
            // 12 and the bit depth at 22 lie the byte rate and the block size, which are not read.
            pcm.format = u16(at + 8);
            pcm.channels = u16(at + 10);
            pcm.rate = static_cast<int>(u32(at + 12));
            pcm.bits = u16(at + 22);
        } else if (id == "data" && at + 8 + size <= bytes.size()) {
            // Two bytes a sample, whatever the bit depth says, so the samples mean something only
            // when bits is 16. A chunk claiming more bytes than the file holds never gets here and
            // leaves the sound invalid.
            pcm.samples.resize(size / 2);
            for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
                // The cast brings back the sign: FF FF is read as 65535 and becomes -1.
                pcm.samples[i] = static_cast<std::int16_t>(u16(at + 8 + 2 * i));
            }
            pcm.valid = true;
        }
        // RIFF pads chunks to an even length without counting the pad byte in the size: a chunk of
        // 5 bytes moves on by 8 + 5 + 1 = 14. Without this, each chunk after an odd one would be
        // misread.
        at += 8 + size + (size & 1);
    }
    return pcm;
}

// Devanagari letters are U+0900 to U+097F, in UTF-8 E0 A4 xx and E0 A5 xx.
bool HasDevanagari(const std::string& text) {
    // Two bytes are enough to tell the block, since the third only picks the letter: U+0905 is E0
    // A4 85. One such letter anywhere makes the answer true.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // Where plain char is signed, it could never equal 0xE0 without the cast.
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead == 0xE0 && (next == 0xA4 || next == 0xA5)) return true;
    }
    return false;
}

TEST(GeneratedAssets, EveryPictureDecodesAtItsSizeAndShowsSomething) {
    // An empty manifest would let the loop below pass without looking at anything.
    ASSERT_FALSE(Manifest().pictures.empty());
    for (const auto& [name, entry] : Manifest().pictures) {
        SCOPED_TRACE(name);
        const Decoded d = DecodePng(kGenerated + "/" + entry.at("file").get<std::string>());
        // A picture that failed to decode is 0 x 0 and ends the test here, before Measure would
        // divide by its pixel count.
        ASSERT_EQ(d.width, entry.at("width").get<int>());
        ASSERT_EQ(d.height, entry.at("height").get<int>());
        double spread = 0, visible = 0;
        Measure(d, spread, visible);
        // A weapon's drop shadow is one dark colour by nature.
        if (!name.ends_with("_shadow")) {
            // A spread of 0.02 on the scale from 0 to 1 is little, but a single flat colour
            // filling the picture stays at about 0.
            EXPECT_GT(spread, 0.02);
        }
        EXPECT_GT(visible, 0.02);
    }
}

TEST(GeneratedAssets, EverySoundIsSixteenBitMonoPcmOfItsLengthAndAudible) {
    ASSERT_FALSE(Manifest().sounds.empty());
    for (const auto& [name, entry] : Manifest().sounds) {
        SCOPED_TRACE(name);
        const Pcm pcm = ReadWav(kGenerated + "/" + entry.at("file").get<std::string>());
        ASSERT_TRUE(pcm.valid);
        // Format 1 in a WAV header is uncompressed integer PCM.
        EXPECT_EQ(pcm.format, 1);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.bits, 16);
        EXPECT_EQ(pcm.rate, entry.at("rate").get<int>());
        ASSERT_EQ(pcm.samples.size(), entry.at("samples").get<std::size_t>());
        // Longer than a twentieth of a second: at 44100 samples a second, more than 2205 samples.
        EXPECT_GT(pcm.samples.size(), static_cast<std::size_t>(pcm.rate) / 20);
        double energy = 0;
        int peak = 0;
        for (std::int16_t s : pcm.samples) {
            energy += static_cast<double>(s) * s;
            // Widened to int because the lowest sample, -32768, has no positive counterpart in 16
            // bits.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        // The root mean square as a share of full scale; 0.01 is a level of about 328.
        EXPECT_GT(std::sqrt(energy / pcm.samples.size()) / 32768.0, 0.01);
        // The loudest sample must also pass a quarter of full scale, 8192, so a steady faint hum
        // is not enough.
        EXPECT_GT(peak, 32768 / 4);
        if (!entry.at("loops").get<bool>()) {
            // One-shot sounds end in silence, so they can be cut off or overlapped without a click.
            EXPECT_LT(std::abs(static_cast<int>(pcm.samples.back())), 64);
        }
    }
}

TEST(GeneratedAssets, EveryWeaponHasItsIconPictureAndSound) {
    const auto& m = Manifest();
    const std::vector<std::string> specials = CatalogueIds("special_");
    // A lower bound, so that a catalogue that lost its entries cannot pass by giving the loop
    // nothing to do.
    ASSERT_GE(specials.size(), 27u);
    for (const std::string& id : specials) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(m.pictures.count("Textures/Guns/" + id + "_icon"));
        EXPECT_TRUE(m.pictures.count("Textures/Guns/" + id + "_hand"));
        // Asserted, not just expected, because the next line's at() throws when the name is
        // missing.
        ASSERT_TRUE(m.sounds.count("Sounds/Guns/" + id + "_shot"));
        EXPECT_FALSE(m.sounds.at("Sounds/Guns/" + id + "_shot").at("loops").get<bool>());
    }
    const std::vector<std::string> stuns = CatalogueIds("stun_");
    ASSERT_GE(stuns.size(), 7u);
    for (const std::string& id : stuns) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(m.pictures.count("Textures/Guns/" + id + "_icon"));
        EXPECT_TRUE(m.pictures.count("Textures/Guns/" + id + "_hand"));
        ASSERT_TRUE(m.sounds.count("Sounds/Guns/" + id + "_crackle"));
        // A crackle has to loop, whereas a shot plays once.
        EXPECT_TRUE(m.sounds.at("Sounds/Guns/" + id + "_crackle").at("loops").get<bool>());
    }
    // Shot sounds differ from weapon to weapon, not one file copied.
    std::set<std::string> distinct;
    // The set holds whole file contents, so two identical sounds fall together: 27 weapons with
    // one copied file would give 26.
    for (const std::string& id : specials)
        distinct.insert(ReadFile(kGenerated + "/Sounds/Guns/" + id + "_shot.wav"));
    EXPECT_EQ(distinct.size(), specials.size());
}

// The muzzle is where the drawn weapon ends along its barrel, the ejection port on its body.
TEST(GeneratedAssets, EveryFirearmsMuzzleAndPortLieOnItsPictureInHand) {
    const json doc = ReadJson(kGenerated + "/manifest.json");
    std::map<std::string, json> weapons;
    for (const json& w : doc.at("weapons"))
        weapons[w.at("id")] = w;
    for (const std::string& id : CatalogueIds("special_")) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(weapons.count(id));
        const json& w = weapons.at(id);
        EXPECT_EQ(w.at("picture"), "Textures/Guns/" + id + "_hand");
        const Decoded d = DecodePng(kGenerated + "/Textures/Guns/" + id + "_hand.png");
        ASSERT_GT(d.width, 0);
        // Coordinates are cut to whole pixels and held inside the picture, so a point past the
        // border reads the nearest edge pixel. The picture must not be empty, which the assertion
        // on its width ensures.
        auto alpha = [&](double x, double y) {
            const int px = std::clamp(static_cast<int>(x), 0, d.width - 1);
            const int py = std::clamp(static_cast<int>(y), 0, d.height - 1);
            return static_cast<int>(d.rgba[(static_cast<std::size_t>(py) * d.width + px) * 4 + 3]);
        };
        const double mx = w.at("muzzle")[0], my = w.at("muzzle")[1];
        // Barrels point to the right. With the muzzle at x = 500, the pixel at 494 must be nearly
        // opaque and the one at 524 nearly clear.
        EXPECT_GT(alpha(mx - 6, my), 200) << "the barrel's end is drawn just behind the muzzle";
        EXPECT_LT(alpha(mx + 24, my), 60) << "nothing is drawn ahead of the muzzle";
        if (w.contains("ejection")) {
            EXPECT_GT(alpha(w.at("ejection")[0], w.at("ejection")[1]), 200);
        }
    }
    // Revolvers and energy weapons throw no cases; automatics do.
    EXPECT_FALSE(weapons.at("special_4").contains("ejection"));
    EXPECT_FALSE(weapons.at("special_14").contains("ejection"));
    EXPECT_TRUE(weapons.at("special_8").contains("ejection"));
}

// The frame with each moving part laid over it (or under it) at its place is the picture in hand
// again: the weapon built from its parts looks, at rest, as it always did.
TEST(GeneratedAssets, EveryFirearmsFrameAndPartsMakeUpItsPictureInHand) {
    const json doc = ReadJson(kGenerated + "/manifest.json");
    for (const json& w : doc.at("weapons")) {
        SCOPED_TRACE(w.at("id").get<std::string>());
        const Decoded hand = DecodePng(kGenerated + "/" + w.at("picture").get<std::string>() + ".png");
        ASSERT_FALSE(w.at("parts").empty());
        // Only gives the canvas size; the layers are gathered in the array of doubles below, so
        // that rounding does not add up from one layer to the next.
        Decoded built{hand.width, hand.height, {}};
        // Straight (not premultiplied) "over", in floating point, of a picture stretched over the
        // rectangle [x0, y0, width, height] (sampled between its pixels, as a texture is drawn).
        std::vector<double> rgba(hand.rgba.size(), 0.0);
        auto overAt = [&](const Decoded& part, const json& rect) {
            const int x0 = rect[0].get<int>(), y0 = rect[1].get<int>();
            const int width = rect[2].get<int>(), height = rect[3].get<int>();
            // Source pixels per drawn pixel: a part 200 wide in a rectangle 100 wide gives 2.
            const double sx = static_cast<double>(part.width) / width, sy = static_cast<double>(part.height) / height;
            // Holding the coordinates to the border repeats the edge pixel there, so the blend of
            // four neighbours never reads outside the part.
            auto texel = [&](int x, int y, int c) {
                x = std::clamp(x, 0, part.width - 1), y = std::clamp(y, 0, part.height - 1);
                return static_cast<double>(part.rgba[(static_cast<std::size_t>(y) * part.width + x) * 4 + c]);
            };
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const int tx = x0 + x, ty = y0 + y;
                    // What lies beyond the canvas is cut off, as a part's rectangle may reach past
                    // it.
                    if (tx < 0 || ty < 0 || tx >= built.width || ty >= built.height) continue;
                    // Maps pixel centre to pixel centre. Unscaled, x = 0 gives u = 0 exactly and
                    // the part is copied without blur; at a scale of 0.5 it gives -0.25.
                    const double u = (x + 0.5) * sx - 0.5, v = (y + 0.5) * sy - 0.5;
                    // Rounds down, not towards zero: -0.25 must become -1 with a fraction of 0.75,
                    // where a plain cast would give 0 and a negative fraction.
                    const int ux = static_cast<int>(std::floor(u)), vy = static_cast<int>(std::floor(v));
                    const double fu = u - ux, fv = v - vy;
                    double s[4];
                    for (int c = 0; c < 4; ++c) {
                        // Blends two neighbours along the upper row and two along the lower, then
                        // the two rows, for each channel including alpha.
                        s[c] = (texel(ux, vy, c) * (1 - fu) + texel(ux + 1, vy, c) * fu) * (1 - fv) +
                               (texel(ux, vy + 1, c) * (1 - fu) + texel(ux + 1, vy + 1, c) * fu) * fv;
                    }
                    double* d = &rgba[(static_cast<std::size_t>(ty) * built.width + tx) * 4];
                    const double top[4] = {s[0], s[1], s[2], s[3] / 255.0};
                    const double low[4] = {d[0], d[1], d[2], d[3] / 255.0};
                    // Colours stay on 0 to 255 while alpha runs from 0 to 1. White at alpha 0.5
                    // over black at 0.5 gives alpha 0.75 and colour 255 * 0.5 / 0.75 = 170. Where
                    // both are fully clear the colour is set to 0 to avoid dividing by zero.
                    const double a = top[3] + low[3] * (1 - top[3]);
                    for (int c = 0; c < 3; ++c)
                        d[c] = a > 0 ? (top[c] * top[3] + low[c] * low[3] * (1 - top[3])) / a : 0;
                    d[3] = a * 255;
                }
            }
        };
        auto picture = [&](const json& name) { return DecodePng(kGenerated + "/" + name.get<std::string>() + ".png"); };
        // The shadow, then over it the parts behind the frame, the frame, the other parts.
        overAt(picture(w.at("shadow")), w.at("shadow_rect"));
        const json& parts = w.at("parts");
        // A part must be as wide as its rectangle, so that it is laid down unstretched in width;
        // the frame is held to the same below. The shadow has no such check and may be scaled.
        auto lay = [&](const json& part) {
            const Decoded drawn = picture(part.at("picture"));
            EXPECT_EQ(drawn.width, part.at("rect")[2].get<int>());
            overAt(drawn, part.at("rect"));
        };
        // Both passes follow the manifest's order, so among parts on the same side of the frame a
        // later one covers an earlier one.
        for (const json& part : parts) {
            if (part.at("behind").get<bool>()) lay(part);
        }
        const Decoded frame = picture(w.at("frame"));
        EXPECT_EQ(frame.width, w.at("frame_rect")[2].get<int>());
        overAt(frame, w.at("frame_rect"));
        for (const json& part : parts) {
            if (!part.at("behind").get<bool>()) lay(part);
        }
        // Compared as drawn on a mid-grey background; the seams where a part's outline meets
        // the frame differ by a line, nothing more.
        double sum = 0;
        std::size_t far = 0;
        const std::size_t pixels = hand.rgba.size() / 4;
        for (std::size_t i = 0; i < pixels; ++i) {
            for (int c = 0; c < 3; ++c) {
                // Over grey, a clear pixel comes out as 128 whatever colour it hides, while a
                // difference in alpha alone still shows.
                const double ha = hand.rgba[i * 4 + 3] / 255.0, ba = rgba[i * 4 + 3] / 255.0;
                const double h = hand.rgba[i * 4 + c] * ha + 128 * (1 - ha);
                const double b = rgba[i * 4 + c] * ba + 128 * (1 - ba);
                sum += std::abs(h - b);
                // Adds 1 for each colour value that is off by more than 48 of 255.
                far += std::abs(h - b) > 48;
            }
        }
        // Two limits, because a small misplaced part could vanish in the average. In a 100 x 100
        // picture there are 30000 colour values: they may differ by less than 1 on average, and
        // fewer than 300 may be far off.
        EXPECT_LT(sum / (pixels * 3), 1.0);
        EXPECT_LT(static_cast<double>(far) / (pixels * 3), 0.01);
    }
}

// Each shot sound carries its action: a sharp click when the slide, bolt, pump or cylinder is
// home again, at the moment the manifest gives the weapon in hand for it.
TEST(GeneratedAssets, EveryShotSoundCarriesItsActionWhenTheWeaponShowsIt) {
    const json doc = ReadJson(kGenerated + "/manifest.json");
    int heard = 0;
    for (const json& w : doc.at("weapons")) {
        // A weapon whose entry gives no action has nothing to listen for.
        if (!w.contains("action")) continue;
        const std::string id = w.at("id");
        SCOPED_TRACE(id);
        const Pcm pcm = ReadWav(kGenerated + "/Sounds/Guns/" + id + "_shot.wav");
        ASSERT_TRUE(pcm.valid);
        // The energy of the sample-to-sample change (clicks are all high notes) in a window.
        auto sharp = [&](double from, double to) {
            // Starts at sample 1 at the earliest, since each step looks back at the sample before.
            const auto a = static_cast<std::size_t>(std::max(1.0, from * pcm.rate));
            const auto b = std::min(pcm.samples.size(), static_cast<std::size_t>(to * pcm.rate));
            double e = 0;
            for (std::size_t i = a; i < b; ++i) {
                const double d = pcm.samples[i] - pcm.samples[i - 1];
                e += d * d;
            }
            // An average per sample, so windows of different lengths can be compared; an empty
            // window gives 0.
            return b > a ? e / static_cast<double>(b - a) : 0.0;
        };
        // An automatic's bolt is home within the report itself, as on the range.
        const double home = w.at("action")[1];
        if (home < 0.1) continue;
        // For an action home at 0.3 s, the stretch from 0.299 to 0.306 must be more than twice as
        // sharp as the one from 0.288 to 0.297. The gap between them keeps the start of the click
        // out of the quiet side. Two silent windows fail, as 0 is not greater than 0.
        EXPECT_GT(sharp(home - 0.001, home + 0.006), 2 * sharp(home - 0.012, home - 0.003))
            << "a click when the action is home at " << home << " s";
        ++heard;
    }
    // Counts the weapons really compared, so that the skips above cannot leave the test with
    // nothing checked.
    EXPECT_GE(heard, 10);
}

TEST(GeneratedAssets, NamedEffectsMusicAndScreenPiecesExist) {
    const auto& m = Manifest();
    // Looks only for the names in the manifest, upper and lower case included; the files behind
    // them are decoded by the tests over all pictures and sounds.
    for (const char* effect : {"button_click", "Button_X", "empty", "bullet_drop", "reload"}) {
        EXPECT_TRUE(m.sounds.count(std::string("Sounds/Effects/") + effect)) << effect;
    }
    ASSERT_TRUE(m.sounds.count("Sounds/Music/lobby_theme"));
    EXPECT_TRUE(m.sounds.at("Sounds/Music/lobby_theme").at("loops").get<bool>());
    for (const char* picture : {"Effects/Shot/flash_1",
                                "Effects/Shot/flash_wide_1",
                                "Effects/Shot/smoke_1",
                                "Effects/Shot/casing_brass",
                                "Effects/Shot/casing_shell",
                                "Effects/spark",
                                "Effects/color_wheel",
                                "UI/check_mark",
                                "UI/lock",
                                "UI/ad_badge",
                                "UI/bullet_icon",
                                "UI/energy_bar_frame",
                                "UI/energy_bar_fill",
                                "UI/star_empty",
                                "UI/star_full",
                                "UI/language_normal",
                                "UI/language_selected",
                                "UI/toggle_on",
                                "UI/toggle_off",
                                "UI/sound_on",
                                "UI/sound_off",
                                "UI/vibrate_on",
                                "UI/vibrate_off",
                                "UI/flash_on",
                                "UI/flash_off",
                                "UI/shake_on",
                                "UI/shake_off",
                                "UI/back_arrow",
                                "UI/reload_icon",
                                "UI/card_special",
                                "UI/card_stun",
                                "UI/ui_show",
                                "UI/ui_hide",
                                "UI/logo",
                                "UI/loading_background"}) {
        EXPECT_TRUE(m.pictures.count(std::string("Textures/") + picture)) << picture;
    }
}

TEST(GeneratedAssets, GeneratorRebuildsTheSameFilesByteForByte) {
    // Fixed seeds and our own random numbers: a fresh run must give the build's files exactly.
    const gunsim::test::TempDir out;
    // Both paths are quoted because the command goes through a shell, which would split them at
    // spaces.
    const std::string command = std::string("\"") + GUNSIM_ASSETGEN + "\" \"" + out.path().string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole files, many of them
    // binary. Equal manifests also mean that both runs list the same files, so walking the build's
    // list below covers the new run too.
    EXPECT_TRUE(ReadFile(out.path().string() + "/manifest.json") == ReadFile(kGenerated + "/manifest.json"));
    // Goes over pointers to the two maps, which avoids copying them.
    for (const auto* entries : {&Manifest().pictures, &Manifest().sounds}) {
        for (const auto& [name, entry] : *entries) {
            const std::string file = "/" + entry.at("file").get<std::string>();
            EXPECT_TRUE(ReadFile(out.path().string() + file) == ReadFile(kGenerated + file)) << name;
        }
    }
}

TEST(GeneratedAssets, ColourWheelOffersTheWholeHueCircle) {
    const Decoded d = DecodePng(kGenerated + "/Textures/Effects/color_wheel.png");
    ASSERT_GT(d.width, 0);
    // The stun gun's spark takes its colour from these pixels: red, green and blue must all be there.
    bool red = false, green = false, blue = false;
    for (std::size_t i = 0; i + 3 < d.rgba.size(); i += 4) {
        const int r = d.rgba[i], g = d.rgba[i + 1], b = d.rgba[i + 2], a = d.rgba[i + 3];
        // Only nearly opaque pixels count; a soft edge is no proof that a colour is on offer.
        if (a < 250) continue;
        // Each flag stays set once any pixel matches. (230, 40, 30) counts as red, while (230,
        // 120, 30) counts as none of the three.
        red |= r > 220 && g < 60 && b < 60;
        green |= g > 220 && r < 60 && b < 60;
        blue |= b > 220 && r < 60 && g < 60;
    }
    EXPECT_TRUE(red && green && blue);
}

TEST(ShippedData, CatalogueGivesEverySpecialWeaponItsOwnNameDescriptionAndMagazine) {
    const json doc = ReadJson(kSource + "/Data/GunInfo/data_guns_info.json");
    std::set<std::string> ids, names;
    for (const json& e : doc.at("data")) {
        const std::string id = e.at("gunId");
        SCOPED_TRACE(id);
        // The insertion reports false when the id is already there, so this line finds duplicates;
        // names are checked in the same way below.
        EXPECT_TRUE(ids.insert(id).second);
        EXPECT_FALSE(e.at("gunName").get<std::string>().empty());
        EXPECT_TRUE(names.insert(e.at("gunName")).second);
        EXPECT_GT(e.at("gunDes").get<std::string>().size(), 20u);
        // The type is checked by itself because get<int>() would quietly turn 7.5 into 7.
        EXPECT_TRUE(e.at("bulletTape").is_number_integer());
        EXPECT_GT(e.at("bulletTape").get<int>(), 0);
    }
    // Ids run without gaps in list order, so the default lock lists name real weapons.
    for (const std::string& prefix : {std::string("special_"), std::string("stun_")}) {
        const std::vector<std::string> found = CatalogueIds(prefix);
        EXPECT_GE(found.size(), 7u);
        // The position decides the number: the entry at index 2 must be "special_3". If that one
        // were left out, "special_4" would stand there and fail.
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i], prefix + std::to_string(i + 1));
    }
    for (const char* locked : {"special_4", "special_5", "stun_2", "stun_4"})
        EXPECT_TRUE(ids.count(locked));
}

TEST(ShippedData, TranslationTableHasEveryKeyInAllFourLanguages) {
    // Despite its name, this one file holds the texts of all four languages, as an object under
    // each key.
    const json table = ReadJson(kSource + "/Languages/EN.json");
    ASSERT_TRUE(table.is_object());
    for (const auto& [key, texts] : table.items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(texts.is_object());
        for (const char* language : {"EN", "PO", "HI", "SP"}) {
            ASSERT_TRUE(texts.contains(language)) << language;
            EXPECT_FALSE(texts.at(language).get<std::string>().empty()) << language;
        }
        // Finds a Hindi entry that was filled with Latin text and would pass the check for
        // emptiness.
        EXPECT_TRUE(HasDevanagari(texts.at("HI").get<std::string>()));
    }
    EXPECT_TRUE(table.contains("OUT OF AMMO"));
    EXPECT_TRUE(table.contains("OUT OF ENERGY"));
}

TEST(ShippedData, ReadmeListsExactlyTheTranslationKeys) {
    // Content developers bind texts from the README's list, so it must match the table.
    std::istringstream readme(ReadFile(kSource + "/README.md"));
    std::set<std::string> listed;
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        // Each second-level heading decides anew, so bullets after the next heading are no longer
        // taken as keys.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Translation keys";
        // Takes what stands between the quotes: in - "OUT OF AMMO" the text starts at 3 and the
        // closing quote is at 14, which gives 11 characters.
        if (inSection && line.rfind("- \"", 0) == 0) listed.insert(line.substr(3, line.find('"', 3) - 3));
    }
    const json table = ReadJson(kSource + "/Languages/EN.json");
    std::set<std::string> keys;
    for (const auto& [key, texts] : table.items())
        keys.insert(key);
    // Equality works both ways: a key missing from the README fails, and so does a listed key that
    // the table lacks.
    EXPECT_EQ(listed, keys);
}

TEST(ShippedData, KitRecordNamesAdUnitsTheLocalNetworkServes) {
    const json record = ReadJson(kSource + "/ZELK_Data.json");
    const json network = ReadJson(kSource + "/ads/local_ad_network.json");
    const json& units = network.at("units");
    for (const char* text : {"LinkGoogleSheet", "Adjust_token", "EventsToken_AdValue",
                             "EventsToken_LevelAchives", "Google_Android_AppID", "Google_Event_Paid_AD",
                             "Facebook_AppID", "Facebook_ClientToken", "AppLovin_SDK_Key"}) {
        // Only presence and type are checked here; an empty string passes.
        EXPECT_TRUE(record.at(text).is_string()) << text;
    }
    EXPECT_EQ(record.at("Google_Event_Paid_AD"), "paid_ad_impression_value");
    EXPECT_EQ(record.at("AdjustMode"), 0);
    EXPECT_EQ(record.at("CHEAT_BUILD"), false);
    // The network maps a unit id to its format. An id it does not know makes at() throw, which
    // fails the test as well.
    EXPECT_EQ(units.at(record.at("AppLovin_BannerID").get<std::string>()), "banner");
    EXPECT_EQ(units.at(record.at("AppLovin_InterID").get<std::string>()), "interstitial");
    EXPECT_EQ(units.at(record.at("AppLovin_RewardID").get<std::string>()), "rewarded");
    // Checked first, since the loop below would pass on an empty list.
    EXPECT_FALSE(record.at("AppLovin_ADOpenIDs").empty());
    for (const json& id : record.at("AppLovin_ADOpenIDs"))
        EXPECT_EQ(units.at(id.get<std::string>()), "app_open");
    // Native slots 0 to 7: the language pop-up, five places in the special list, two in the stun list.
    ASSERT_EQ(record.at("AppLovin_NativeAdIDs").size(), 8u);
    for (const json& id : record.at("AppLovin_NativeAdIDs"))
        EXPECT_EQ(units.at(id.get<std::string>()), "native");
}

TEST(ShippedData, AdNetworkFormatsAreWithinRangeAndServeGeneratedPictures) {
    const json network = ReadJson(kSource + "/ads/local_ad_network.json");
    const auto& pictures = Manifest().pictures;
    for (const char* format : {"banner", "interstitial", "rewarded", "app_open", "native"}) {
        SCOPED_TRACE(format);
        const json& f = network.at("formats").at(format);
        // Rates are shares from 0 to 1, not percentages, and both ends are allowed.
        EXPECT_GE(f.at("fill_rate").get<double>(), 0.0);
        EXPECT_LE(f.at("fill_rate").get<double>(), 1.0);
        EXPECT_GE(f.at("display_failure_rate").get<double>(), 0.0);
        EXPECT_LE(f.at("display_failure_rate").get<double>(), 1.0);
        EXPECT_GE(f.at("load_latency_ms").get<int>(), 0);
        EXPECT_GE(f.at("revenue_per_impression").get<double>(), 0.0);
        ASSERT_FALSE(f.at("creatives").empty());
        for (const json& c : f.at("creatives")) {
            EXPECT_EQ(c.at("link").get<std::string>().rfind("https://", 0), 0u);
            for (const char* part : {"picture", "icon", "image", "ad_choices"}) {
                // Picture fields are optional, but one that is given must name a generated
                // picture. The texts of a native ad are all required.
                if (c.contains(part)) {
                    EXPECT_TRUE(pictures.count(c.at(part))) << c.at(part);
                }
            }
            // Turned into a string so that the letters are compared and not two pointers.
            if (std::string(format) == "native") {
                for (const char* text :
                     {"headline", "body", "call_to_action", "advertiser", "price", "store"}) {
                    EXPECT_FALSE(c.at(text).get<std::string>().empty()) << text;
                }
            }
        }
    }
}

TEST(ShippedData, CrossPromotionEntriesHaveWeightsPicturesAndLinks) {
    const json doc = ReadJson(kSource + "/CrossTraffic/cross_traffic.json");
    int total = 0;
    ASSERT_GE(doc.at("entries").size(), 3u);
    for (const json& e : doc.at("entries")) {
        // Added up over all entries and checked after the loop, so changing one weight means
        // adjusting another.
        total += e.at("weight").get<int>();
        EXPECT_FALSE(e.at("name").get<std::string>().empty());
        // These fields hold manifest names without an extension, not file paths.
        EXPECT_TRUE(Manifest().pictures.count(e.at("ctBannerSprite"))) << e.at("ctBannerSprite");
        EXPECT_TRUE(Manifest().pictures.count(e.at("ctSquareSprite"))) << e.at("ctSquareSprite");
        EXPECT_EQ(e.at("ctLink").get<std::string>().rfind("https://", 0), 0u);
    }
    // Weights are percentages: together they cover every draw from 0 to 99.
    EXPECT_EQ(total, 100);
}

}  // namespace
