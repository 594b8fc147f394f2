/*
 * Checks how Resources finds, caches and decodes files planted in two temporary roots, and what it
 * logs when it cannot. Small helpers build PNG and WAV files, some byte by byte, so that a test
 * can plant a wrong checksum or a missing chunk as easily as a good file. Roots, cached results
 * and host callbacks belong to the process, not to the fixture: SetUp and TearDown handle the
 * roots, and a test that installs a callback removes it before its captured locals die. Order
 * matters within a test, because loaded results and failures are remembered, and a file changed
 * later normally goes unseen until UnloadAll.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/log/CaptureSink.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonResources.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Weapon {
    std::string gunId;
    int bulletTape = 0;
};
// Lists the fields that LoadData fills from JSON keys of the same names.
ENGINE_RECORD(Weapon, gunId, bulletTape)

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps the bytes as given, zeros and line ends included. The unnamed stream
    // closes at the end of the statement, so the file is complete when the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A picture of width × height pixels, top row first, 4 bytes each.
void WritePng(const fs::path& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    fs::create_directories(path.parent_path());
    // libpng's simplified interface needs the structure zeroed and its version set before any
    // other use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means tightly packed rows, here width × 4 bytes. A failing ASSERT returns
    // from this helper only; the calling test records the failure and goes on.
    ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr), 0) << image.message;
}

// A PNG file whose header declares width × height pixels of RGBA and whose data is cut short.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // PNG stores its numbers with the highest byte first, the reverse of LE below.
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // Builds length, type, body and checksum. The length counts the body alone, while the CRC-32
    // covers type and body.
    auto chunk = [&](const std::string& type, const std::string& body) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char byte : type + body) {
            // CRC-32 one bit at a time: 0u - (crc & 1u) is all ones when the lowest bit is set and
            // zero otherwise, so the polynomial is applied only for a set bit. The final inversion
            // happens where the chunk is put together.
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return be(static_cast<std::uint32_t>(body.size())) + type + body + be(~crc);
    };
    // The thirteen header bytes: both sides, 8 bits per channel, colour type 6 for RGBA, then
    // three zeros for the default compression, filter and no interlacing.
    const std::string header = be(width) + be(height) + std::string{8, 6, 0, 0, 0};
    // The checksums are right, so the header is accepted and the fault shows only in the pixel
    // data. The explicit length 4 keeps the final zero byte, which would otherwise end the string.
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", std::string("\x78\x9c\x03\x00", 4)) +
           chunk("IEND", "");
}

// Writes the lowest byte first, as WAV files need: LE(8000, 4) gives 40 1F 00 00 in hex. Bits
// above the requested bytes are dropped.
std::string LE(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// RIFF chunks start at even offsets, so an odd body gets a zero byte that the size does not count:
// "odd" is stored with size 3 but takes 4 bytes after the size field.
std::string Chunk(const std::string& id, const std::string& body) {
    return id + LE(static_cast<std::uint32_t>(body.size()), 4) + body +
           (body.size() % 2 ? std::string(1, '\0') : "");
}

// The fourth and fifth numbers are bytes per second and bytes per frame, derived from the others:
// 2 channels at 8000 Hz and 16 bits give 32000 and 4.
std::string FmtChunk(int format, int channels, int rate, int bits) {
    return Chunk("fmt ", LE(format, 2) + LE(channels, 2) + LE(rate, 4) + LE(rate * channels * bits / 8, 4) +
                             LE(channels * bits / 8, 2) + LE(bits, 2));
}

// The size covers "WAVE" and the chunks but not the 8 bytes of "RIFF" and the size itself, hence
// the 4.
std::string Wav(const std::string& chunks) {
    return "RIFF" + LE(4 + chunks.size(), 4) + "WAVE" + chunks;
}

class ResourcesTest : public testing::Test {
  protected:
    void SetUp() override {
        // The name holds only the process id, so tests in one run use the same directory in turn.
        // Removing it at both ends keeps one test's files from the next.
        base = fs::path(testing::TempDir()) / ("resources-" + std::to_string(::getpid()));
        fs::remove_all(base);
        // The order is the search order. Neither directory exists yet; each comes into being when
        // a test writes its first file there.
        Resources::SetRoots({base / "first", base / "second"});
        Log::AddSink(log);
    }
    void TearDown() override {
        Log::RemoveSink(log);
        Resources::ResetRoots();
        fs::remove_all(base);
    }

    fs::path base;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
};

TEST_F(ResourcesTest, TextIsFoundRootByRootAndServedOnce) {
    WriteFile(base / "second/Data/GunInfo/data_guns_info.json", "[1]");
    WriteFile(base / "first/Languages/EN.txt", "first");
    WriteFile(base / "second/Languages/EN.txt", "second");

    // The name carries no extension and the file lies only in the second root, so the search must
    // go on past the first. The asset's own name is just the last part.
    auto catalogue = Resources::LoadText("Data/GunInfo/data_guns_info");
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->name, "data_guns_info");
    EXPECT_EQ(catalogue->text, "[1]");
    EXPECT_EQ(Resources::LoadText("Languages/EN")->text, "first");

    // The text loaded above stays cached, so the new content must not show until UnloadAll.
    WriteFile(base / "first/Languages/EN.txt", "changed");
    EXPECT_EQ(Resources::LoadText("Languages/EN")->text, "first");
    Resources::UnloadAll();
    EXPECT_EQ(Resources::LoadText("Languages/EN")->text, "changed");
    // Passing over the first root on the way to the second must not be logged as a miss.
    EXPECT_EQ(log->Count(LogLevel::Warning) + log->Count(LogLevel::Error), 0u);
}

// A host whose files arrive late (the browser) lists them empty and fills one in when it is
// about to be read: the read sees the bytes it brought, and a file served from memory is not
// asked for again.
TEST_F(ResourcesTest, TheHostBringsAFileInBeforeItIsRead) {
    // The empty file stands for one the host has listed but not yet delivered; the search needs it
    // to exist in order to choose a path.
    WriteFile(base / "second/Languages/EN.txt", "");
    std::vector<fs::path> asked;
    Resources::SetBeforeRead([&](const fs::path& path) {
        asked.push_back(path);
        WriteFile(path, "arrived");
    });
    EXPECT_EQ(Resources::LoadText("Languages/EN")->text, "arrived");
    EXPECT_EQ(Resources::LoadText("Languages/EN")->text, "arrived");
    // The callback refers to the local vector, so it must be gone before the test returns.
    Resources::SetBeforeRead(nullptr);
    EXPECT_EQ(asked, std::vector<fs::path>{base / "second/Languages/EN.txt"});
}

// A host whose files come in the background: the app asks ahead, and what waits on files runs
// once the last of them is in, in the order asked, while a missing resource does not hold it up.
TEST_F(ResourcesTest, WhatWaitsOnFilesStillComingRunsOnceTheyAreIn) {
    WriteFile(base / "first/Guns/ak_hand.png", "");
    WriteFile(base / "second/Guns/ak_shot.wav", "");
    WriteFile(base / "first/Music/theme.wav", "");
    // The files the pretend host reports as delivered. Its fetch callback only records the
    // request, so the test itself decides when each one arrives.
    std::set<fs::path> in;
    std::vector<fs::path> fetched;
    Resources::SetFileArrival({.arrived = [&](const fs::path& path) { return in.contains(path); },
                               .fetch = [&](const fs::path& path) { fetched.push_back(path); }});
    const std::vector<Resources::Wanted> ak = {{"Guns/ak_hand", ResourceKind::Texture},
                                               {"Guns/ak_shot", ResourceKind::Audio},
                                               {"Guns/none", ResourceKind::Audio}};
    // False because two files are still on their way. The name without a file is left out of the
    // requests.
    EXPECT_FALSE(Resources::Prefetch(ak));
    EXPECT_EQ(fetched, (std::vector<fs::path>{base / "first/Guns/ak_hand.png", base / "second/Guns/ak_shot.wav"}));

    std::vector<std::string> ran;
    Resources::WhenReady(ak, [&] { ran.push_back("ak"); });
    Resources::WhenReady({{"Music/theme", ResourceKind::Audio}}, [&] { ran.push_back("theme"); });
    // Only one of the two ak files is in, so that callback must keep waiting, and it must not
    // block the theme, which was asked for later but is complete.
    in.insert(base / "first/Guns/ak_hand.png");
    in.insert(base / "first/Music/theme.wav");
    Resources::RunArrived();
    EXPECT_EQ(ran, std::vector<std::string>{"theme"});
    in.insert(base / "second/Guns/ak_shot.wav");
    Resources::RunArrived();
    // The second call finds nothing left to do: a callback that has run must not run again.
    Resources::RunArrived();
    EXPECT_EQ(ran, (std::vector<std::string>{"theme", "ak"}));
    // Already in: at once.
    Resources::WhenReady(ak, [&] { ran.push_back("again"); });
    EXPECT_EQ(ran.back(), "again");
    Resources::SetFileArrival({});
    // Without a host that fetches, every file is in.
    EXPECT_TRUE(Resources::Prefetch({{"Music/theme", ResourceKind::Audio}}));
}

// Pictures nothing holds any more stay cached up to a budget (8 MiB), the most recently asked
// first; a picture still held stays whatever its age.
TEST_F(ResourcesTest, UnusedPicturesPastTheBudgetAreLetGoAndHeldOnesStay) {
    const std::vector<std::uint8_t> pixels(1024 * 1024 * 4, 0);  // 4 MiB each
    for (const char* name : {"held", "a", "b", "c", "d"}) WritePng(base / "first" / (std::string(name) + ".png"), 1024, 1024, pixels);
    const std::shared_ptr<Texture2D> held = Resources::LoadTexture("held");
    std::map<std::string, std::weak_ptr<Texture2D>> loaded;
    // Only weak pointers are kept, and the returned shared pointer dies with the statement. From
    // then on the cache alone can keep a picture alive, so expired() tells whether it let go.
    for (const char* name : {"a", "b", "c"}) loaded[name] = Resources::LoadTexture(name);
    // As c loads (c still in hand then) a and b are unused: 8 MiB, within the budget.
    EXPECT_FALSE(loaded["a"].expired());
    Resources::LoadTexture("b");  // b asked again: more recent than a and c
    loaded["d"] = Resources::LoadTexture("d");
    // Unused as d loads: b, c, a from the most recently asked; 8 MiB keep b and c.
    EXPECT_TRUE(loaded["a"].expired()) << "the least recently asked unused picture is let go";
    EXPECT_FALSE(loaded["b"].expired());
    EXPECT_FALSE(loaded["c"].expired());
    // The same pointer as before shows that the held picture was never dropped and read again.
    EXPECT_EQ(Resources::LoadTexture("held"), held);
    EXPECT_NE(Resources::LoadTexture("a"), nullptr) << "asked again, it is read again";
}

TEST_F(ResourcesTest, DataAssetsMapOntoRecords) {
    WriteFile(base / "first/ZELK_Data.json", R"({"gunId": "ak", "bulletTape": 30, "other": true})");
    auto weapon = Resources::LoadData<Weapon>("ZELK_Data");
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->gunId, "ak");
    EXPECT_EQ(weapon->bulletTape, 30);
    // The record ignores "other", but the plain JSON keeps it, with the keys in file order.
    EXPECT_EQ(Resources::LoadJson("ZELK_Data")->dump(), R"({"gunId":"ak","bulletTape":30,"other":true})");
}

TEST_F(ResourcesTest, MissingResourceWarnsWithNameAndRoots) {
    // The name exists only as a picture, and a text lookup must not settle for that.
    WriteFile(base / "first/item_ad.png", "a picture under the wrong kind");
    EXPECT_FALSE(Resources::LoadText("item_ad"));
    EXPECT_FALSE(Resources::LoadData<Weapon>("nothing"));
    EXPECT_EQ(Resources::LoadTexture("Icons/none"), nullptr);
    // A different name from the texture above, since a miss is reported only once per resource and
    // the count below expects one warning for each of the five loads.
    EXPECT_EQ(Resources::LoadSprite("Icons/nothing"), nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("Sounds/none"), nullptr);

    EXPECT_EQ(log->Count(LogLevel::Warning), 5u);
    auto warning = log->Find("\"item_ad\"");
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->level, LogLevel::Warning);
    EXPECT_NE(warning->message.find((base / "first").string()), std::string::npos) << warning->message;
    EXPECT_NE(warning->message.find((base / "second").string()), std::string::npos) << warning->message;
}

TEST_F(ResourcesTest, MalformedFilesLogTheirPathAndFault) {
    struct Case {
        const char* file;
        // A std::string with its own length, because WAV and PNG bytes contain zeros that would
        // cut a C string short.
        std::string bytes;
        bool (*load)();
        const char* fault;
    };
    // Each file reaches a different check. Sounds/short.wav, for example, declares 100 bytes of
    // data and holds 2, while Sounds/nodata.wav has a valid format but no samples at all.
    const Case cases[] = {
        {"Data/bad.json", "{\"a\": ", [] { return Resources::LoadJson("Data/bad").has_value(); },
         "parse error"},
        {"Icons/bad.png", "not a png", [] { return Resources::LoadTexture("Icons/bad") != nullptr; }, "PNG"},
        // A header chunk whose check sum does not match (one bit of the width flipped), or
        // that gives a picture no pixels.
        {"Icons/flipped.png",
         [] {
             std::string png = PngHeaderOnly(2, 2);
             // The width fills bytes 16 to 19, after 8 of signature, 4 of length and 4 of type.
             // Flipping the lowest bit of byte 19 makes the width 3, while the checksum still
             // belongs to 2.
             png[19] ^= 1;
             return png;
         }(),
         [] { return Resources::LoadTexture("Icons/flipped") != nullptr; }, "PNG"},
        {"Icons/empty.png", PngHeaderOnly(0, 2),
         [] { return Resources::LoadTexture("Icons/empty") != nullptr; }, "PNG"},
        {"Sounds/text.wav", "hello", [] { return Resources::LoadAudioClip("Sounds/text") != nullptr; },
         "not a RIFF WAVE file"},
        {"Sounds/eight.wav", Wav(FmtChunk(1, 1, 8000, 8) + Chunk("data", "ab")),
         [] { return Resources::LoadAudioClip("Sounds/eight") != nullptr; }, "8-bit"},
        {"Sounds/float.wav", Wav(FmtChunk(3, 1, 8000, 32) + Chunk("data", "abcd")),
         [] { return Resources::LoadAudioClip("Sounds/float") != nullptr; }, "not PCM"},
        {"Sounds/nodata.wav", Wav(FmtChunk(1, 1, 8000, 16)),
         [] { return Resources::LoadAudioClip("Sounds/nodata") != nullptr; }, "no data chunk"},
        {"Sounds/short.wav", Wav(FmtChunk(1, 1, 8000, 16) + "data" + LE(100, 4) + "ab"),
         [] { return Resources::LoadAudioClip("Sounds/short") != nullptr; }, "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(base / "first" / c.file, c.bytes);
        // Clearing for each file keeps an error from an earlier case from being matched.
        log->Clear();
        EXPECT_FALSE(c.load());
        auto error = log->Find((base / "first" / c.file).string());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->level, LogLevel::Error);
        EXPECT_NE(error->message.find(c.fault), std::string::npos) << error->message;
    }
}

TEST_F(ResourcesTest, PicturesReadPixelsFromTheLowerLeftCorner) {
    // Two rows of three: top row red, green, blue; bottom row white, black, half-transparent grey.
    WritePng(base / "second/Icons/colors.png", 3, 2, {255, 0,   0,   255, 0, 255, 0, 255, 0,  0,  255, 255,
                                                      255, 255, 255, 255, 0, 0,   0, 255, 51, 51, 51,  102});
    auto texture = Resources::LoadTexture("Icons/colors");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture, Resources::LoadTexture("Icons/colors"));
    EXPECT_EQ(texture->name(), "colors");
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    struct Case {
        int x, y;
        Color expected;
    };
    // Rows count up from the bottom, so (0, 0) is white, the first pixel of the file's second row.
    // Channels are divided by 255: 51 gives 0.2 and 102 gives 0.4. Outside coordinates wrap
    // around: x = 3 becomes 0, x = -1 becomes 2, and (1, -1) is the green pixel at (1, 1).
    const Case repeat[] = {
        {0, 0, Color::white()},
        {1, 0, Color::black()},
        {2, 0, {0.2f, 0.2f, 0.2f, 0.4f}},
        {0, 1, Color::red()},
        {2, 1, {0, 0, 1, 1}},
        {3, 1, Color::red()},
        {-1, 0, {0.2f, 0.2f, 0.2f, 0.4f}},
        {1, 2, Color::black()},
        {1, -1, {0, 1, 0, 1}},
    };
    for (const Case& c : repeat) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(texture->GetPixel(c.x, c.y), c.expected);
    }
    texture->setWrapMode(TextureWrapMode::Clamp);
    // Clamping takes the nearest edge pixel instead: (5, 9) becomes (2, 1), the blue upper right
    // corner.
    EXPECT_EQ(texture->GetPixel(5, 9), (Color{0, 0, 1, 1}));
    EXPECT_EQ(texture->GetPixel(-4, -4), Color::white());

    auto sprite = Resources::LoadSprite("Icons/colors");
    ASSERT_TRUE(sprite);
    // The sprite shares the cached texture and covers the whole of it.
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect(), (Rect{0, 0, 3, 2}));
}

TEST_F(ResourcesTest, SoundsReadAsScaledInterleavedSamples) {
    auto sample = [](std::int16_t v) { return LE(static_cast<std::uint16_t>(v), 2); };
    // The unknown LIST chunk has an odd length, so the reader must skip its padding byte as well,
    // or it would look for the data chunk one byte too early.
    WriteFile(base / "first/Sounds/shot.wav",
              Wav(FmtChunk(1, 2, 8000, 16) + Chunk("LIST", "odd") +
                  Chunk("data", sample(0) + sample(16384) + sample(-32768) + sample(32767) + sample(-16384) +
                                    sample(8192))));
    auto clip = Resources::LoadAudioClip("Sounds/shot");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, Resources::LoadAudioClip("Sounds/shot"));
    EXPECT_EQ(clip->name(), "shot");
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 3u);
    EXPECT_FLOAT_EQ(clip->length(), 3.f / 8000);
    // Samples are divided by 32768, so -32768 gives exactly -1 while the largest value, 32767,
    // stays just below 1. The six values alternate between the channels and make 3 frames.
    EXPECT_EQ(clip->samples(), (std::vector<float>{0, 0.5f, -1, 32767 / 32768.f, -0.5f, 0.25f}));

    AudioClip made("tone", 100, 1, std::vector<float>(50, 0.1f));
    EXPECT_FLOAT_EQ(made.length(), 0.5f);
    // Three samples cannot be split evenly between two channels.
    EXPECT_THROW(AudioClip("odd", 100, 2, std::vector<float>(3)), std::invalid_argument);
}

TEST_F(ResourcesTest, ListNamesAFolderAcrossRoots) {
    WriteFile(base / "first/Data/GunInfo/data_guns_info.json", "[]");
    // The same resource in both roots must be listed once.
    WriteFile(base / "second/Data/GunInfo/data_guns_info.json", "[]");
    WriteFile(base / "second/Data/GunInfo/extra.txt", "[]");
    WriteFile(base / "second/Data/GunInfo/Old/legacy.json", "[]");
    WriteFile(base / "first/Data/GunInfo/notes.md", "not a resource");
    WritePng(base / "first/Data/GunInfo/icon.png", 1, 1, {0, 0, 0, 255});
    WriteFile(base / "first/Data/other.json", "[]");

    // Names are full resource names without extensions, sorted with capitals first, so Old comes
    // before data_guns_info. Subfolders are included; the .md file and the file outside the folder
    // are not.
    EXPECT_EQ(Resources::List("Data/GunInfo"),
              (std::vector<std::string>{"Data/GunInfo/Old/legacy", "Data/GunInfo/data_guns_info",
                                        "Data/GunInfo/extra", "Data/GunInfo/icon"}));
    EXPECT_EQ(Resources::List("Data/GunInfo", ResourceKind::Texture),
              (std::vector<std::string>{"Data/GunInfo/icon"}));
    EXPECT_TRUE(Resources::List("Nowhere").empty());
}

TEST_F(ResourcesTest, PicturesLargerThanTheLimitAreRefusedFromTheirHeader) {
    // One pixel past the limit in a single row, which keeps the test file small.
    std::vector<std::uint8_t> wide(4 * (Texture2D::kMaxSide + 1), 255);
    WritePng(base / "first/Icons/wide.png", Texture2D::kMaxSide + 1, 1, wide);
    WritePng(base / "first/Icons/widest.png", Texture2D::kMaxSide, 1,
             std::vector<std::uint8_t>(4 * Texture2D::kMaxSide, 255));
    // At 4 bytes a pixel this would need 14.4 GB, so the refusal has to come before any memory is
    // set aside for the pixels.
    WriteFile(base / "first/Icons/huge.png", PngHeaderOnly(60000, 60000));

    // The limit itself is still allowed.
    EXPECT_NE(Resources::LoadTexture("Icons/widest"), nullptr);
    struct Case {
        const char* name;
        const char* size;
    };
    for (const Case& c : {Case{"Icons/wide", "4097 x 1"}, Case{"Icons/huge", "60000 x 60000"}}) {
        SCOPED_TRACE(c.name);
        log->Clear();
        EXPECT_EQ(Resources::LoadTexture(c.name), nullptr);
        auto error = log->Find(c.size);
        ASSERT_TRUE(error) << "nothing logged names the size";
        EXPECT_NE(error->message.find("at most 4096"), std::string::npos) << error->message;
    }
    const std::string huge = PngHeaderOnly(60000, 60000);
    // LoadTexture answers a failure with null and a log entry, whereas DecodePng throws, so here
    // the size is looked for in the exception's text.
    try {
        Texture2D::DecodePng({reinterpret_cast<const std::uint8_t*>(huge.data()), huge.size()}, "huge");
        ADD_FAILURE() << "a 60000 x 60000 picture was read";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("60000 x 60000"), std::string::npos) << error.what();
    }
}

TEST_F(ResourcesTest, PicturesDecodeFromMemory) {
    const std::vector<std::uint8_t> rgba{255, 0, 0, 255, 0, 0, 255, 128};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> png(1024);
    // Holds the buffer's capacity going in and the number of bytes written coming out, hence the
    // resize afterwards.
    png_alloc_size_t size = png.size();
    ASSERT_NE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr), 0);
    png.resize(size);

    auto texture = Texture2D::DecodePng(png, "pair");
    EXPECT_EQ(texture->name(), "pair");
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->pixels(), rgba);
    // Nothing at all, the 8-byte signature alone, and a file that stops halfway.
    for (std::size_t cut : {std::size_t{0}, std::size_t{8}, png.size() / 2}) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(Texture2D::DecodePng(std::span(png).first(cut), "cut"), std::runtime_error);
    }
}

TEST_F(ResourcesTest, AFailedLoadIsReportedOnceAndNotRetried) {
    WriteFile(base / "first/Icons/bad.png", "not a png");
    WriteFile(base / "first/Data/bad.json", "{");
    // Repeats the loads as a game asking every frame would. The two broken files and the two
    // missing ones must each be logged in the first round only.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Resources::LoadSprite("Icons/bad"), nullptr);
        EXPECT_FALSE(Resources::LoadJson("Data/bad"));
        EXPECT_EQ(Resources::LoadTexture("Icons/missing"), nullptr);
        EXPECT_EQ(Resources::LoadAudioClip("Sounds/missing"), nullptr);
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 2u);
    EXPECT_EQ(log->Count(LogLevel::Warning), 2u);

    // A picture whose header reads but whose data does not fails when its pixels are asked
    // for, and again at once on every later ask, without reading the file again.
    WriteFile(base / "first/Icons/torn.png", PngHeaderOnly(2, 2));
    auto torn = Resources::LoadTexture("Icons/torn");
    ASSERT_NE(torn, nullptr);
    EXPECT_THROW(torn->pixels(), std::runtime_error);
    // The file is now good, but the texture object remembers its failure and must not go back to
    // the disk.
    WritePng(base / "first/Icons/torn.png", 2, 2, std::vector<std::uint8_t>(16, 255));
    EXPECT_THROW(torn->GetPixel(0, 0), std::runtime_error);

    // Repairing the file is seen once what was loaded is forgotten.
    WritePng(base / "first/Icons/bad.png", 1, 1, {0, 0, 0, 255});
    // Still null although the file is repaired, because the failed load is remembered like a
    // successful one.
    EXPECT_EQ(Resources::LoadSprite("Icons/bad"), nullptr);
    Resources::UnloadAll();
    EXPECT_NE(Resources::LoadSprite("Icons/bad"), nullptr);
}

TEST_F(ResourcesTest, NamesStayBelowTheRoots) {
    // Lies one level above both roots, so a name that climbs out of a root could reach it.
    WriteFile(base / "secret.json", R"({"token": 1})");
    WriteFile(base / "first/Data/inside.json", R"({"ok": 1})");
    // The second name goes down one folder and up two, ending outside. The absolute names matter
    // because joining a root with an absolute path yields that path alone and drops the root.
    const std::string names[] = {"../secret", "Data/../../secret", (base / "secret").string(), "/"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        log->Clear();
        EXPECT_FALSE(Resources::LoadJson(name));
        auto error = log->Find("refused the name");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->level, LogLevel::Error);
    }
    EXPECT_TRUE(Resources::List("..").empty());
    EXPECT_TRUE(Resources::List(base.string()).empty());
    // A single dot does not leave the root, so the name is accepted.
    EXPECT_TRUE(Resources::LoadJson("Data/./inside"));
}

}  // namespace
}  // namespace engine
