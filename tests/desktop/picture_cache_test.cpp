// The desktop renderer's textures: a picture is kept at the size and tint it is drawn with and
// remade only when one of them changes; the draw list is painted with its clips and fills.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/CaptureSink.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/PaintPlan.h"
#include "engine/resources/Texture2D.h"
#include "hosts/desktop/PictureCache.h"
#include "hosts/desktop/PngFile.h"
#include "hosts/desktop/UiRenderer.h"
#include "tests/harness/Harness.h"

namespace {

// A software renderer drawing into a small surface that the test reads back.
class PaintTest : public ::testing::Test {
  protected:
    // The 64 x 64 canvas bounds every coordinate the tests read. RGBA32 names the byte order in
    // memory whatever the machine's endianness, so At can take red, green, blue and alpha as bytes
    // 0 to 3.
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    // The renderer draws into the surface, so it goes first. googletest runs TearDown even after a
    // failed assertion in SetUp, when either pointer may still be null.
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // SDL may hold draw calls back in a batch, so they are flushed before the surface's memory is
    // read. Rows are `pitch` bytes apart and pixels 4 bytes; x and y are not checked and must lie
    // in 0 to 63.
    SDL_Color At(int x, int y) {
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Both start as null so that TearDown can tell what SetUp got round to making.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// What the renderer has drawn into the surface so far.
std::vector<Uint8> PixelsOf(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const Uint8*>(surface->pixels);
    return std::vector<Uint8>(p, p + surface->pitch * surface->h);
}

// A picture of one colour, `w` x `h`.
std::shared_ptr<engine::Texture2D> Flat(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    return std::make_shared<engine::Texture2D>("flat", w, h, std::move(rgba));
}

// Asks for the whole picture, from its first to its last pixel, to be drawn into `rect`; tests
// that need a part, a clip or a fill change the returned command. `picture` must not be null, as
// its size is read here.
engine::PictureCommand Command(const std::shared_ptr<engine::Texture2D>& picture, engine::Rect rect) {
    engine::PictureCommand command;
    command.picture = picture->GetInstanceID();
    command.texture = picture;
    command.source = {0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    command.rect = rect;
    return command;
}

// Each EndFrame closes a frame, and builds() tells a texture made or redrawn from one merely
// handed out again. The pointers alone would not do: a redrawn texture keeps its address.
TEST_F(PaintTest, SizedTextureIsRemadeOnlyWhenItsSizeOrTintChanges) {
    hosts::PictureCache cache(renderer);
    auto picture = Flat(128, 128, 200, 100, 50);
    const auto command = Command(picture, {0, 0, 16, 16});
    // `half` scales red only: 200 * 128 / 255 is about 100, while green 100 and blue 50 stay as
    // they are. Those are the values read back below.
    const SDL_Color white{255, 255, 255, 255}, half{128, 255, 255, 255};

    SDL_Texture* first = cache.Sized(command, 16, 16, white);
    ASSERT_NE(first, nullptr);
    cache.EndFrame();
    EXPECT_EQ(cache.Sized(command, 16, 16, white), first) << "the next frame draws the same texture";
    EXPECT_EQ(cache.builds(), 1u);

    cache.EndFrame();
    cache.Sized(command, 20, 16, white);
    EXPECT_EQ(cache.builds(), 2u) << "a new size";
    cache.EndFrame();
    // The white 16 x 16 texture was last asked for two frames back, since the frame before drew
    // only 20 x 16. That leaves it free to take the new tint, which still counts as a build.
    SDL_Texture* tinted = cache.Sized(command, 16, 16, half);
    EXPECT_EQ(cache.builds(), 3u) << "a new tint";
    EXPECT_EQ(tinted, first) << "the texture of the old tint, not drawn this frame, is redrawn in place";

    // Its pixels carry the tint, so a plain copy shows the tinted picture.
    SDL_Rect to{0, 0, 16, 16};
    SDL_RenderCopy(renderer, tinted, nullptr, &to);
    SDL_Color shown = At(8, 8);
    EXPECT_EQ(shown.r, 100);
    EXPECT_EQ(shown.g, 100);
    EXPECT_EQ(shown.b, 50);

    // Two tints in one frame each keep a texture.
    EXPECT_NE(cache.Sized(command, 16, 16, white), tinted);
    EXPECT_EQ(cache.builds(), 4u);
}

// A picture scaled and tinted on the decoding workers shows the very pixels the renderer makes
// of its upload, and no texture of the picture at its own size is made.
TEST_F(PaintTest, PicturesSizedAheadMatchTheRenderersScaledCopy) {
    // Odd sizes and values that change from pixel to pixel make any shift or rounding difference
    // show. The first four columns are fully transparent and the rest run from alpha 128 to 238,
    // so scaling also has to mix colours across a transparent edge.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x)
            rgba.insert(rgba.end(), {std::uint8_t(x * 7), std::uint8_t(y * 11), std::uint8_t((x ^ y) * 5),
                                     std::uint8_t(x < 4 ? 0 : 128 + y * 5)});
    }
    auto picture = std::make_shared<engine::Texture2D>("pattern", 37, 23, std::move(rgba));
    struct Case {
        engine::Rect source;
        int width, height;
        SDL_Color tint;
    };
    // The largest case, 61 x 50, still fits the 64 x 64 surface that `shown` reads back.
    const Case cases[] = {
        {{0, 0, 37, 23}, 20, 13, {255, 255, 255, 255}},  // smaller
        {{0, 0, 37, 23}, 61, 50, {200, 120, 255, 255}},  // larger, tinted
        {{5, 3, 17, 11}, 30, 9, {255, 255, 255, 100}},   // a part, see-through
        {{0, 0, 37, 23}, 37, 23, {90, 255, 30, 200}},    // its own size
    };
    // Clearing to zero and copying without blending puts the texture's own colour and alpha on the
    // surface, so the comparison covers alpha too and nothing from the previous case remains.
    auto shown = [&](SDL_Texture* texture, int w, int h) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_Rect to{0, 0, w, h};
        SDL_RenderCopy(renderer, texture, nullptr, &to);
        std::vector<std::array<int, 4>> pixels;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const SDL_Color c = At(x, y);
                pixels.push_back({c.r, c.g, c.b, c.a});
            }
        }
        return pixels;
    };
    for (const Case& c : cases) {
        auto command = Command(picture, {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
        command.source = c.source;
        // Two caches, so that the renderer's copy is really made by `direct` and not found among
        // the textures of `ahead`.
        hosts::PictureCache ahead(renderer), direct(renderer);
        // Has to come before Sized, with the same command, tint and size, for Sized to find the
        // picture already scaled. On the ordinary path a picture leaves two textures, its upload
        // and the sized one; here only the second may exist.
        ahead.DecodeAhead({{&command, c.tint, c.width, c.height}});
        SDL_Texture* made = ahead.Sized(command, c.width, c.height, c.tint);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(ahead.textureCount(), 1u) << "no upload at the picture's own size";
        EXPECT_EQ(ahead.builds(), 1u);
        SDL_Texture* drawn = direct.Sized(command, c.width, c.height, c.tint);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(shown(made, c.width, c.height), shown(drawn, c.width, c.height))
            << c.width << " x " << c.height;
        ahead.EndFrame();
        EXPECT_EQ(ahead.Sized(command, c.width, c.height, c.tint), made) << "kept for the next frame";
    }
}

TEST_F(PaintTest, TexturesOfPicturesGoneOrLongUndrawnAreDropped) {
    hosts::PictureCache cache(renderer);
    auto kept = Flat(8, 8, 255, 0, 0);
    auto dropped = Flat(8, 8, 0, 255, 0);
    cache.Sized(Command(kept, {0, 0, 4, 4}), 4, 4, {255, 255, 255, 255});
    cache.Sized(Command(dropped, {0, 0, 4, 4}), 4, 4, {255, 255, 255, 255});
    EXPECT_EQ(cache.textureCount(), 4u) << "two pictures, each at its own size and at 4 x 4";
    dropped.reset();
    cache.EndFrame();
    EXPECT_EQ(cache.textureCount(), 2u) << "the picture that is gone takes its textures along";
    for (std::uint64_t i = 0; i <= engine::PaintPlanner::kKeepFrames; ++i)
        cache.EndFrame();
    EXPECT_EQ(cache.textureCount(), 1u) << "the sized texture not drawn for a while goes; the upload stays";
}

// One 8 x 8 picture takes 8 * 8 * 4 = 256 bytes, so the budget of three is 768. The four sized
// textures alone would need 1024, hence one of them must go besides the uploads.
TEST_F(PaintTest, OverTheBudgetUploadsGoFirstThenTexturesDrawnLongestAgo) {
    constexpr std::size_t kPicture = 8 * 8 * 4;
    hosts::PictureCache cache(renderer, 3 * kPicture);
    std::vector<std::shared_ptr<engine::Texture2D>> pictures;
    for (int i = 0; i < 4; ++i)
        pictures.push_back(Flat(8, 8, static_cast<std::uint8_t>(50 * i), 0, 0));
    // `size` is the side of the texture asked for, not of the picture: 8 repeats the request made
    // before, 4 needs a texture not made yet.
    auto draw = [&](int i, int size = 8) {
        return cache.Sized(Command(pictures[static_cast<size_t>(i)], {0, 0, 8, 8}), size, size,
                           {255, 255, 255, 255});
    };
    // Picture 0 is drawn a frame before the others, which makes its texture the one drawn longest
    // ago.
    draw(0);
    cache.EndFrame();
    for (int i : {1, 2, 3})
        draw(i);
    cache.EndFrame();
    EXPECT_LE(cache.bytes(), 3 * kPicture);
    EXPECT_EQ(cache.textureCount(), 3u) << "the frame's three sized textures stay";
    // Taken after the trimming, so that any texture wrongly dropped shows as an extra build when
    // pictures 1 to 3 are drawn again.
    const std::uint64_t builds = cache.builds();
    for (int i : {1, 2, 3})
        EXPECT_NE(draw(i), nullptr);
    EXPECT_EQ(cache.builds(), builds) << "drawn from what stayed";
    EXPECT_NE(draw(3, 4), nullptr) << "a picture whose upload went is read again for a new size";
    EXPECT_EQ(cache.builds(), builds + 1);
}

// A new screen's pictures, decoded ahead, are made after the pictures of the screen left have
// gone: the textures held stay within the budget, and what is on the screen, drawn this frame or
// not, stays however far over it.
TEST_F(PaintTest, AScreenComeToMakesRoomFirstAndKeepsWhatIsShown) {
    constexpr int kSide = 16;
    constexpr std::size_t kSized = kSide * kSide * 4;
    hosts::PictureCache cache(renderer, 4 * kSized);
    const SDL_Color white{255, 255, 255, 255};
    std::vector<std::shared_ptr<engine::Texture2D>> pictures;
    std::vector<engine::PictureCommand> commands;
    for (int i = 0; i < 9; ++i) {
        pictures.push_back(Flat(8, 8, static_cast<std::uint8_t>(20 * i), 0, 0));
        commands.push_back(Command(pictures.back(), {0, 0, kSide, kSide}));
    }
    // Screen `first` to `last`: each picture decoded ahead and drawn at 16 x 16, and picture 8
    // shown (in a kept layer) without being drawn.
    auto screen = [&](int first, int last) {
        cache.Shown(commands[8], kSide, kSide, white);
        std::vector<hosts::PictureCache::Ahead> ahead;
        for (int i = first; i <= last; ++i)
            ahead.push_back({&commands[static_cast<std::size_t>(i)], white, kSide, kSide});
        cache.DecodeAhead(ahead);
        EXPECT_LE(cache.bytes(), 4 * kSized) << "screen " << first << ": the last one's went first";
        for (int i = first; i <= last; ++i)
            EXPECT_NE(cache.Sized(commands[static_cast<std::size_t>(i)], kSide, kSide, white), nullptr);
        cache.EndFrame();
    };
    cache.Sized(commands[8], kSide, kSide, white);
    cache.EndFrame();
    const std::uint64_t shownBuilds = cache.builds();
    screen(0, 2);
    screen(3, 5);
    screen(6, 7);
    EXPECT_LE(cache.bytes(), 4 * kSized);
    const std::uint64_t builds = cache.builds();
    EXPECT_NE(cache.Sized(commands[8], kSide, kSide, white), nullptr);
    EXPECT_EQ(cache.builds(), builds) << "the picture on the screen all along kept its texture";
    EXPECT_EQ(builds - shownBuilds, 8u);
}

// With a budget of 1 byte even this 256-byte upload is too much, so only its being drawn in the
// frame can keep it. The first EndFrame closes a frame that drew it, the second one that did not.
TEST_F(PaintTest, OverTheBudgetAPictureDrawnAsItIsKeepsItsUploadThatFrame) {
    hosts::PictureCache cache(renderer, 1);
    const auto command = Command(Flat(8, 8, 0, 0, 255), {0, 0, 8, 8});
    ASSERT_NE(cache.Source(command), nullptr);
    cache.EndFrame();
    EXPECT_EQ(cache.textureCount(), 1u) << "drawn this frame: kept however far over the budget";
    cache.EndFrame();
    EXPECT_EQ(cache.textureCount(), 0u) << "a frame that does not draw it lets it go";
}

// Pictures read from files and first drawn in the same frame are decoded side by side; a damaged
// one among them is reported once and leaves its place empty.
TEST_F(PaintTest, PicturesFirstDrawnTogetherShowWhatTheirFilesHold) {
    const gunsim::test::TempDir scratch;
    const std::filesystem::path& dir = scratch.path();
    const std::uint8_t colours[][3] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {200, 200, 0}};
    std::vector<std::shared_ptr<engine::Texture2D>> pictures;
    for (int i = 0; i < 4; ++i) {
        std::vector<std::uint8_t> rgba;
        for (int p = 0; p < 32 * 32; ++p)
            rgba.insert(rgba.end(), {colours[i][0], colours[i][1], colours[i][2], 255});
        const std::filesystem::path file = dir / ("picture" + std::to_string(i) + ".png");
        hosts::WritePng(file, 32, 32, rgba);
        // A PNG's signature and header chunk fill the first 33 bytes, so a file cut at 60 still
        // tells its size, which Command reads below, but can no longer give all its pixels.
        if (i == 3) std::filesystem::resize_file(file, 60);  // the header stays, the pixels go
        pictures.push_back(engine::Texture2D::LoadPng(file, "picture" + std::to_string(i)));
    }
    auto log = std::make_shared<engine::CaptureSink>();
    // Added after the files are loaded, so that the count at the end covers what painting reports.
    engine::Log::AddSink(log);
    engine::DrawList list;
    // The canvas has the surface's size, so list coordinates are the pixels At reads.
    list.width = list.height = 64;
    // The pictures stand in a 2 x 2 grid of 32-pixel cells. Each is 24 wide and high, which leaves
    // 8 pixels of background to its right and below.
    for (int i = 0; i < 4; ++i)
        list.commands.emplace_back(
            Command(pictures[static_cast<size_t>(i)],
                    {static_cast<float>(i % 2 * 32), static_cast<float>(i / 2 * 32), 24, 24}));
    hosts::UiRenderer ui(renderer);
    // The second frame shows that the good pictures stay drawn and that the damaged one is not
    // reported again.
    for (int frame = 0; frame < 2; ++frame) {
        ui.Paint(list);
        for (int i = 0; i < 3; ++i) {
            // The middle of each picture, 12 pixels into its cell: picture 2 is read at (12, 44).
            const SDL_Color shown = At(i % 2 * 32 + 12, i / 2 * 32 + 12);
            EXPECT_EQ((std::array<int, 3>{shown.r, shown.g, shown.b}),
                      (std::array<int, 3>{colours[i][0], colours[i][1], colours[i][2]}))
                << "picture " << i << ", frame " << frame;
        }
        // (44, 44) is the middle of the damaged picture's place; (60, 60) lies beyond its edge at
        // 56, where no command draws.
        const SDL_Color empty = At(44, 44), background = At(60, 60);
        EXPECT_EQ((std::array<int, 3>{empty.r, empty.g, empty.b}),
                  (std::array<int, 3>{background.r, background.g, background.b}))
            << "the damaged picture draws nothing";
    }
    engine::Log::RemoveSink(log);
    EXPECT_EQ(log->Count("cannot draw picture picture3"), 1u);
    std::filesystem::remove_all(dir);
}

// A window's frames do not wait for new pictures: each shows its places as the picture or as
// what is under it, and once the decoding is done the screen is what a frame that waited shows;
// also when the pictures are too many to start in one frame.
TEST(LatePictures, ComeInOnceDecodedAndTheScreenEndsAsAWaitingFrame) {
    const gunsim::test::TempDir scratch;
    const struct {
        int screen, drawn, count;
    } cases[] = {{64, 16, 4}, {1600, 480, 6}};
    for (const auto& c : cases) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.screen, c.screen, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        std::vector<std::shared_ptr<engine::Texture2D>> pictures;
        engine::DrawList list;
        list.width = list.height = c.screen;
        list.background = engine::Color::black();
        const int third = c.screen / 3;
        for (int i = 0; i < c.count; ++i) {
            std::vector<std::uint8_t> rgba;
            for (int p = 0; p < 256 * 256; ++p)
                rgba.insert(rgba.end(), {std::uint8_t(40 * i + 50), std::uint8_t(200 - 30 * i), 90, 255});
            const std::string name = "late" + std::to_string(c.screen) + "_" + std::to_string(i);
            hosts::WritePng(scratch.path() / (name + ".png"), 256, 256, rgba);
            pictures.push_back(engine::Texture2D::LoadPng(scratch.path() / (name + ".png"), name));
            list.commands.emplace_back(Command(pictures.back(), {static_cast<float>(i % 3 * third),
                                                                 static_cast<float>(i / 3 * third),
                                                                 static_cast<float>(c.drawn),
                                                                 static_cast<float>(c.drawn)}));
        }
        auto pixels = [&] {
            SDL_RenderFlush(renderer);
            const auto* p = static_cast<const Uint8*>(surface->pixels);
            return std::vector<Uint8>(p, p + surface->pitch * surface->h);
        };
        hosts::UiRenderer late(renderer);
        late.SetLatePictures(true);
        int frames = 0;
        do {
            late.Paint(list);
            SDL_RenderFlush(renderer);
            for (int i = 0; i < c.count; ++i) {
                const auto* p = static_cast<const Uint8*>(surface->pixels) +
                                (i / 3 * third + c.drawn / 2) * surface->pitch + (i % 3 * third + c.drawn / 2) * 4;
                const bool picture = p[0] == 40 * i + 50 && p[1] == 200 - 30 * i;
                ASSERT_TRUE(picture || (p[0] == 0 && p[1] == 0))
                    << "picture " << i << ", frame " << frames << " of " << c.screen;
            }
        } while (late.pictures().decoding() && ++frames < 100000);
        ASSERT_FALSE(late.pictures().decoding());
        late.Paint(list);
        const std::vector<Uint8> settled = pixels();
        {
            hosts::UiRenderer waiting(renderer);
            waiting.Paint(list);
            EXPECT_EQ(settled, pixels()) << c.screen << " after " << frames << " frames";
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
}

// Commands are painted in list order, the bar over the red picture. The black background makes a
// red or green of 0 mean that nothing was drawn there.
TEST_F(PaintTest, ListIsPaintedInsideItsClipsWithBarsCut) {
    hosts::UiRenderer ui(renderer);
    engine::DrawList list;
    list.width = list.height = 64;
    list.background = engine::Color::black();
    // A red picture over the whole canvas, clipped to its left half.
    auto red = Flat(32, 32, 255, 0, 0);
    auto clipped = Command(red, {0, 0, 64, 64});
    clipped.clip = {true, {0, 0, 32, 64}};
    list.commands.emplace_back(clipped);
    // A green bar along the bottom rows, a quarter full from the right.
    auto bar = Command(Flat(4, 4, 0, 255, 0), {0, 56, 64, 8});
    bar.fill = engine::DrawFill::Horizontal;
    bar.fillOrigin = 1;
    // A quarter of 64 is 16 columns, and origin 1 counts them from the right: columns 48 to 63 are
    // green. At (40, 60) neither the bar nor the clipped red picture reaches.
    bar.fillAmount = 0.25f;
    list.commands.emplace_back(bar);
    ui.Paint(list);

    EXPECT_EQ(At(10, 10).r, 255) << "inside the clip";
    EXPECT_EQ(At(40, 10).r, 0) << "outside the clip";
    EXPECT_EQ(At(60, 60).g, 255) << "the shown end of the bar";
    EXPECT_EQ(At(40, 60).g, 0) << "the empty part of the bar";
    EXPECT_EQ(At(10, 60).r, 255) << "the empty part shows what is under it";
}

// A turned picture is turned clockwise about its centre, and its corners leave what is under them.
TEST_F(PaintTest, TurnedPictureTurnsClockwiseAboutItsCentre) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            rgba.insert(rgba.end(), {std::uint8_t(x < 8 ? 255 : 0), 0, std::uint8_t(x < 8 ? 0 : 255), 255});
    }
    auto halves = std::make_shared<engine::Texture2D>("halves", 16, 16, std::move(rgba));
    const struct {
        float degrees;
        int x, y;
        std::array<int, 3> shown;
    } cases[] = {
        {0, 24, 32, {255, 0, 0}},  {0, 40, 32, {0, 0, 255}},   {90, 32, 24, {255, 0, 0}},
        {90, 32, 40, {0, 0, 255}}, {180, 24, 32, {0, 0, 255}}, {45, 18, 18, {0, 0, 0}},
        {45, 26, 26, {255, 0, 0}}, {45, 38, 38, {0, 0, 255}},
    };
    for (const auto& c : cases) {
        engine::DrawList list;
        list.width = list.height = 64;
        list.background = engine::Color::black();
        auto turned = Command(halves, {16, 16, 32, 32});
        turned.rotation = c.degrees;
        list.commands.emplace_back(turned);
        hosts::UiRenderer ui(renderer);
        ui.Paint(list);
        const SDL_Color shown = At(c.x, c.y);
        EXPECT_EQ((std::array<int, 3>{shown.r, shown.g, shown.b}), c.shown)
            << c.degrees << " degrees at " << c.x << ", " << c.y;
    }
}

// Frames that keep their lower commands draw them from the layer, and a shade over the whole
// screen is laid over it as the screen is copied out: each must still show what a renderer
// painting it afresh shows.
TEST_F(PaintTest, FramesThatChangeAboveOrBelowShowWhatAFreshPaintShows) {
    auto green = Flat(16, 16, 10, 200, 30), grey = Flat(16, 16, 90, 90, 90);
    auto frame = [&](float dim, engine::Color top, float x,
                     const std::shared_ptr<engine::Texture2D>& picture) {
        engine::DrawList list;
        list.width = list.height = 64;
        list.commands.emplace_back(Command(picture, {0, 0, 64, 64}));
        engine::PictureCommand shade;
        shade.rect = {0, 0, 64, 64};
        shade.tint = {0, 0, 0, dim};
        list.commands.emplace_back(shade);
        engine::PictureCommand mark;
        mark.rect = {x, 8, 16, 16};
        mark.tint = top;
        list.commands.emplace_back(mark);
        return list;
    };
    auto pixels = [&] { return PixelsOf(renderer, surface); };
    const engine::DrawList frames[] = {
        frame(0.5f, {1, 0, 0, 1}, 8, green),   frame(0.5f, {1, 0, 0, 1}, 8, green),
        frame(0.5f, {1, 0, 0, 1}, 30, green),  frame(0.5f, {0, 0, 1, 1}, 30, green),
        frame(0.25f, {0, 0, 1, 1}, 30, green), frame(0.5f, {1, 0, 0, 1}, 8, green),
        frame(0.5f, {1, 0, 0, 1}, 8, grey),    frame(0.25f, {1, 0, 0, 1}, 8, grey),
        // The shade gone and back, with the mark or what lies under the shade changing meanwhile.
        frame(0, {1, 0, 0, 1}, 8, grey),       frame(0, {1, 0, 0, 1}, 30, grey),
        frame(0.5f, {1, 0, 0, 1}, 30, grey),   frame(0.5f, {1, 0, 0, 1}, 8, grey),
        frame(0.5f, {1, 0, 0, 1}, 8, green),   frame(0.5f, {1, 0, 0, 1}, 8, green),
    };
    hosts::UiRenderer kept(renderer, surface);
    for (size_t i = 0; i < std::size(frames); ++i) {
        kept.Paint(frames[i]);
        const std::vector<Uint8> shown = pixels();
        hosts::UiRenderer fresh(renderer, surface);
        fresh.Paint(frames[i]);
        EXPECT_EQ(shown, pixels()) << "frame " << i;
    }
}

// A list scrolled by whole pixels has its pixels moved: rows of a panel with a see-through
// shadow and corners, each with a see-through mark and a label, over a backdrop that shades down
// the screen, show every frame what a renderer painting them afresh shows, rows partly above the
// screen's top included, with a flash over the whole screen coming and staying as it moves; so do
// steps of a part of a pixel, painted anew.
TEST(ScrolledList, ShowsWhatAFreshPaintShows) {
    constexpr int kW = 160, kH = 200;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    std::vector<std::uint8_t> shades;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
            shades.insert(shades.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255});
    }
    auto backdrop = std::make_shared<engine::Texture2D>("backdrop", kW, kH, std::move(shades));
    std::vector<std::uint8_t> card;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool corner = (x < 3 || x > 36) && (y < 3 || y > 12);
            const bool rim = x == 0 || x == 39 || y == 0 || y == 15;
            card.insert(card.end(), {200, static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 15),
                                     static_cast<std::uint8_t>(corner ? 0 : rim ? 120 : 255)});
        }
    }
    auto panel = std::make_shared<engine::Texture2D>("panel", 40, 16, std::move(card));
    const engine::DrawClip clip{true, {0, 20, kW, 160}};
    auto list = [&](float offset, bool flash) {
        engine::DrawList list;
        list.width = kW;
        list.height = kH;
        list.commands.emplace_back(Command(backdrop, {0, 0, kW, kH}));
        for (int row = 0; row < 12; ++row) {
            const float top = clip.rect.y + offset + 40 * static_cast<float>(row);
            if (top + 32 <= clip.rect.y || top >= clip.rect.yMax()) continue;
            auto back = Command(panel, {16, top, 128, 32});
            back.clip = clip;
            engine::PictureCommand mark;
            mark.rect = {22.5f, top + 6, 10, 10};
            mark.tint = {0.1f, 0.9f, 0.4f, 0.6f};
            mark.clip = clip;
            engine::TextCommand label;
            label.runs = {{"Row " + std::to_string(row), {1, 1, 1, 1}}};
            label.font = engine::TextCommand::kLatinFont;
            label.pixelSize = 14;
            label.lineHeight = 16;
            label.box = {40.5f, top + 4.5f, 100, 20};
            label.clip = clip;
            list.commands.insert(list.commands.end(), {back, mark, label});
        }
        engine::PictureCommand header;
        header.rect = {0, 0, kW, 20};
        header.tint = {0.3f, 0.3f, 0.3f, 1};
        list.commands.emplace_back(header);
        if (flash) {
            engine::PictureCommand veil;
            veil.rect = {0, 0, kW, kH};
            veil.tint = {1, 0.95f, 0.8f, 0.3f};
            list.commands.emplace_back(veil);
        }
        return list;
    };
    auto pixels = [&] { return PixelsOf(renderer, surface); };
    const float steps[] = {0, -1, -3, 0, -4, -0.5f, -2, -6, -9, -1, -14, -3, 5, 2, 0.25f, 7, -20, -8};
    {
        hosts::UiRenderer kept(renderer, surface);
        float offset = 0;
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            offset += steps[i];
            const engine::DrawList frame = list(offset, i % 4 >= 2);
            kept.Paint(frame);
            const std::vector<Uint8> shown = pixels();
            hosts::UiRenderer fresh(renderer, surface);
            fresh.Paint(frame);
            EXPECT_EQ(shown, pixels()) << "frame " << i << ", the list at " << offset;
        }
        // Every step of whole pixels after the first frame, but as the flash goes (the screen is
        // painted into the output: where the flash was, it is repainted over the layer).
        EXPECT_EQ(kept.moves(), 10u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A flash over the whole screen blended straight into the output's pixels shows what the
// renderer's own blend shows, frame after frame: as it comes, stays over a change below, changes
// its colour and goes, on a screen whose width is no multiple of four.
TEST_F(PaintTest, AFlashBlendedIntoTheOutputShowsWhatTheRenderersBlendShows) {
    auto backdrop = Flat(67, 41, 30, 160, 90);
    auto frame = [&](float markX, engine::Color flash) {
        engine::DrawList list;
        list.width = 67;
        list.height = 41;
        list.commands.emplace_back(Command(backdrop, {0, 0, 67, 41}));
        engine::PictureCommand mark;
        mark.rect = {markX, 8, 13, 9};
        mark.tint = {1, 0.2f, 0.1f, 0.8f};
        list.commands.emplace_back(mark);
        if (flash.a > 0) {
            engine::PictureCommand veil;
            veil.rect = {0, 0, 67, 41};
            veil.tint = flash;
            list.commands.emplace_back(veil);
        }
        engine::PictureCommand badge;
        badge.rect = {50, 30, 6, 5};
        badge.tint = {0.9f, 0.9f, 1, 0.7f};
        list.commands.emplace_back(badge);
        return list;
    };
    const engine::Color pale{1, 0.96f, 0.84f, 80 / 255.f};
    const engine::DrawList frames[] = {
        frame(4, {}),   frame(4, pale), frame(20, pale), frame(20, {1, 1, 1, 1 / 255.f}),
        frame(20, {0.2f, 0.5f, 1, 254 / 255.f}), frame(33, {0.5f, 0.5f, 0.5f, 0.5f}), frame(33, {}), frame(9, pale),
    };
    struct Output {
        SDL_Surface* surface;
        SDL_Renderer* renderer;
    };
    auto make = [] {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 67, 41, 32, SDL_PIXELFORMAT_RGBA32);
        return Output{surface, surface ? SDL_CreateSoftwareRenderer(surface) : nullptr};
    };
    Output direct = make(), blended = make();
    ASSERT_TRUE(direct.renderer && blended.renderer) << SDL_GetError();
    {
        hosts::UiRenderer byRenderer(direct.renderer), byHand(blended.renderer, blended.surface);
        for (std::size_t i = 0; i < std::size(frames); ++i) {
            byRenderer.Paint(frames[i]);
            byHand.Paint(frames[i]);
            SDL_RenderFlush(direct.renderer);
            SDL_RenderFlush(blended.renderer);
            for (int y = 0; y < 41; ++y) {
                const auto* a = static_cast<const Uint8*>(direct.surface->pixels) + y * direct.surface->pitch;
                const auto* b = static_cast<const Uint8*>(blended.surface->pixels) + y * blended.surface->pitch;
                ASSERT_TRUE(std::equal(a, a + 67 * 4, b)) << "frame " << i << ", row " << y;
            }
        }
    }
    for (Output o : {direct, blended}) {
        SDL_DestroyRenderer(o.renderer);
        SDL_FreeSurface(o.surface);
    }
}

// A pop-up over a see-through backdrop on an output that keeps its pixels: the screen under the
// backdrop is tinted as it is copied out and the pop-up laid over it, so that while the pop-up
// scales in, settles and a button of it changes, only the pop-up's part is painted again (a
// pixel outside it, marked, stays marked), and every frame shows what a fresh paint shows.
TEST_F(PaintTest, APopUpOverItsBackdropRepaintsOnlyItsOwnPartAsItChanges) {
    constexpr int kW = 67, kH = 41;
    auto ground = Flat(kW, kH, 30, 160, 90);
    auto panel = Flat(8, 8, 240, 230, 200);
    auto frame = [&](float scale, bool open, float pressed) {
        engine::DrawList list;
        list.width = kW;
        list.height = kH;
        list.commands.emplace_back(Command(ground, {0, 0, kW, kH}));
        engine::PictureCommand row;
        row.rect = {3, 2, 40, 7};
        row.tint = {1, 0.2f, 0.1f, 0.8f};
        list.commands.emplace_back(row);
        if (!open) return list;
        engine::PictureCommand veil;
        veil.rect = {0, 0, kW, kH};
        veil.tint = {0, 0, 0, 0.72f};
        list.commands.emplace_back(veil);
        // Scaled about the screen's centre, as a pop-up opens.
        auto scaled = [&](engine::Rect r) {
            return engine::Rect{33.5f + (r.x - 33.5f) * scale, 20.5f + (r.y - 20.5f) * scale, r.width * scale,
                                r.height * scale};
        };
        list.commands.emplace_back(Command(panel, scaled({6, 4, 55, 34})));
        for (int k = 0; k < 5; ++k) {
            engine::PictureCommand button;
            button.rect = scaled({9.f + 10 * k, 28, 8, 6});
            button.tint = {0.2f, 0.5f, 1, k == 2 ? pressed : 0.9f};
            list.commands.emplace_back(button);
        }
        return list;
    };
    struct Step {
        engine::DrawList list;
        // Whether the corner is left as it was.
        bool cornerKept;
    };
    const Step steps[] = {
        {frame(1, false, 0.9f), false}, {frame(1, false, 0.9f), true},  {frame(0.9f, true, 0.9f), false},
        {frame(0.95f, true, 0.9f), true}, {frame(1, true, 0.9f), true},  {frame(1, true, 0.9f), true},
        {frame(1, true, 0.5f), true},     {frame(1, false, 0.9f), false},
    };
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* keptRenderer = kept ? SDL_CreateSoftwareRenderer(kept) : nullptr;
    SDL_Renderer* freshRenderer = fresh ? SDL_CreateSoftwareRenderer(fresh) : nullptr;
    ASSERT_TRUE(keptRenderer && freshRenderer) << SDL_GetError();
    const Uint8 mark[4] = {1, 2, 3, 4};
    {
        hosts::UiRenderer painter(keptRenderer, kept);
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            // Marked where it is to be left as it was, and put back after (the screen is painted
            // into the output, and the layer may take in the output's own pixels); elsewhere
            // compared with the fresh paint's.
            const bool marked = steps[i].cornerKept;
            Uint8 before[4];
            std::copy_n(static_cast<const Uint8*>(kept->pixels), 4, before);
            if (marked) std::copy(mark, mark + 4, static_cast<Uint8*>(kept->pixels));
            painter.Paint(steps[i].list);
            SDL_RenderFlush(keptRenderer);
            hosts::UiRenderer once(freshRenderer);
            once.Paint(steps[i].list);
            SDL_RenderFlush(freshRenderer);
            const auto* corner = static_cast<const Uint8*>(kept->pixels);
            if (marked) {
                EXPECT_TRUE(std::equal(mark, mark + 4, corner)) << "frame " << i;
                std::copy(before, before + 4, static_cast<Uint8*>(kept->pixels));
            }
            for (int y = 0; y < kH; ++y) {
                const auto* a = static_cast<const Uint8*>(kept->pixels) + y * kept->pitch;
                const auto* b = static_cast<const Uint8*>(fresh->pixels) + y * fresh->pitch;
                const int from = y == 0 && marked ? 4 : 0;
                ASSERT_TRUE(std::equal(a + from, a + kW * 4, b + from)) << "frame " << i << ", row " << y;
            }
        }
    }
    SDL_DestroyRenderer(keptRenderer);
    SDL_DestroyRenderer(freshRenderer);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(fresh);
}

// A big picture with see-through parts is copied in runs (its opaque parts as they are, its parts
// of one see-through colour as that colour, nothing where it is wholly see-through): it shows
// what one blended copy of it shows, at sizes up and down, and as a part of a larger picture.
TEST_F(PaintTest, PicturesCopiedInRunsShowWhatOneBlendedCopyShows) {
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* wide = big ? SDL_CreateSoftwareRenderer(big) : nullptr;
    ASSERT_NE(wide, nullptr) << SDL_GetError();
    // A weapon over its shadow: a soft shadow of one colour (its rim fading), an opaque body with a
    // hole and a rim of stepped alpha, a gradient across it.
    constexpr int kW = 240, kH = 150;
    std::vector<std::uint8_t> rgba(kW * kH * 4, 0);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * kW + x) * 4];
            const bool body = x > 20 && x < 200 && y > 10 && y < 70 && !(x > 90 && x < 120 && y > 30 && y < 50);
            const bool grip = x > 30 && x < 80 && y >= 70 && y < 140;
            const bool shadow = x > 40 && x < 236 && y > 80 && y < 146;
            if (body || grip) {
                const bool rim = x < 24 || x > 196 || y < 14 || (grip && y > 136);
                p[0] = static_cast<std::uint8_t>(60 + x / 2);
                p[1] = 70;
                p[2] = static_cast<std::uint8_t>(90 + y / 2);
                p[3] = rim ? static_cast<std::uint8_t>(60 + 40 * ((x + y) % 4)) : 255;
            } else if (shadow) {
                const bool edge = x < 46 || x > 230 || y < 86 || y > 140;
                p[3] = edge ? static_cast<std::uint8_t>(20 + (x * 7 + y) % 50) : 89;
            }
        }
    }
    auto picture = std::make_shared<engine::Texture2D>("gun", kW, kH, std::move(rgba));
    const struct {
        engine::Rect source, rect;
    } cases[] = {
        {{0, 0, kW, kH}, {10, 20, kW, kH}},          // as it is
        {{0, 0, kW, kH}, {3, 7, 390, 260}},          // up, by an odd factor
        {{0, 0, kW, kH}, {-30, 40, 170, 101}},       // down, partly off the screen
        {{20, 0, 200, 150}, {12, 9, 377, 281}},      // a part of it, up
    };
    for (const auto& c : cases) {
        auto command = Command(picture, c.rect);
        command.source = c.source;
        command.tint = {1, 1, 1, 1};
        engine::DrawList list;
        list.width = 400;
        list.height = 300;
        list.background = engine::Color::FromBytes(40, 120, 200);
        list.commands.emplace_back(command);
        hosts::UiRenderer ui(wide);
        ui.Paint(list);
        SDL_RenderFlush(wide);
        const auto* p = static_cast<const Uint8*>(big->pixels);
        const std::vector<Uint8> inRuns(p, p + big->pitch * big->h);
        // The same sized picture, copied blended at once over the same background.
        hosts::PictureCache cache(wide);
        SDL_SetRenderTarget(wide, nullptr);
        SDL_SetRenderDrawColor(wide, 40, 120, 200, 255);
        SDL_RenderSetClipRect(wide, nullptr);
        SDL_RenderClear(wide);
        const int w = static_cast<int>(c.rect.width), h = static_cast<int>(c.rect.height);
        SDL_Texture* sized = cache.Sized(command, w, h, {255, 255, 255, 255});
        ASSERT_NE(sized, nullptr);
        SDL_SetTextureBlendMode(sized, SDL_BLENDMODE_BLEND);
        const SDL_Rect to{static_cast<int>(c.rect.x), static_cast<int>(c.rect.y), w, h};
        SDL_RenderCopy(wide, sized, nullptr, &to);
        SDL_RenderFlush(wide);
        const std::vector<Uint8> once(p, p + big->pitch * big->h);
        int differ = 0, most = 0;
        for (std::size_t i = 0; i < once.size(); ++i) {
            if (i % 4 == 3) continue;
            const int d = std::abs(static_cast<int>(inRuns[i]) - static_cast<int>(once[i]));
            differ += d > 0;
            most = std::max(most, d);
        }
        // A plain colour is blended with the renderer's rounding for a see-through copy, one
        // level of 255 off at most from the same pixels blended one by one.
        EXPECT_LE(most, 1) << c.rect.width << " x " << c.rect.height << ": " << differ << " channels differ";
    }
    SDL_DestroyRenderer(wide);
    SDL_FreeSurface(big);
}

// A still screen keeps its pictures however long it stays: the first change after it is painted
// from textures already made.
TEST_F(PaintTest, AStillScreenKeepsItsPicturesAndAChangeRepaintsOnlyItsPart) {
    auto backdrop = Flat(64, 64, 30, 60, 90);
    auto badge = Flat(8, 8, 250, 200, 0);
    auto list = [&](float badgeX) {
        engine::DrawList list;
        list.width = list.height = 64;
        auto back = Command(backdrop, {0, 0, 64, 64});
        back.tint = {1, 1, 1, 1};
        auto top = Command(badge, {badgeX, 20, 16, 16});
        top.tint = {1, 1, 1, 1};
        list.commands = {back, top};
        return list;
    };
    hosts::UiRenderer ui(renderer);
    for (std::uint64_t frame = 0; frame < 3 * engine::PaintPlanner::kKeepFrames; ++frame)
        ui.Paint(list(4));
    const std::uint64_t builds = ui.pictures().builds();
    ui.Paint(list(30));
    EXPECT_EQ(ui.pictures().builds(), builds) << "no picture made again after a long still";
    const SDL_Color moved = At(35, 25), left = At(6, 25);
    EXPECT_EQ(moved.r, 250);
    EXPECT_EQ(left.r, 30) << "the badge's old place shows the backdrop again";
}

}  // namespace

namespace {

// Pictures of a screen expected to show next are made on frames that paint nothing once the screen
// has been still a while, a piece at a time, and the frame that shows them makes nothing: with
// late pictures, as a window draws.
TEST(ExpectedScreen, IsMadeOnStillFramesAndItsFirstFrameMakesNothingAndShowsWhatAFreshPaintShows) {
    // Big enough that the backing is drawn over several frames.
    constexpr int kSide = 640;
    static_assert(kSide * kSide > hosts::PictureCache::kAheadPixelsPerFrame);
    struct Screen {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        ~Screen() {
            if (renderer) SDL_DestroyRenderer(renderer);
            if (surface) SDL_FreeSurface(surface);
        }
    } kept, fresh;
    ASSERT_NE(kept.renderer, nullptr);
    ASSERT_NE(fresh.renderer, nullptr);
    std::vector<std::uint8_t> stripes;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x)
            stripes.insert(stripes.end(), {std::uint8_t(10 * x), std::uint8_t(10 * y),
                                           std::uint8_t((x + y) % 2 ? 250 : 0), 255});
    }
    auto backing = std::make_shared<engine::Texture2D>("stripes", 24, 24, std::move(stripes));
    auto gun = Flat(8, 8, 0, 0, 200);
    auto icon = Flat(8, 4, 250, 200, 0);
    auto picture = [](const std::shared_ptr<engine::Texture2D>& texture, engine::Rect rect,
                      engine::Color tint) {
        auto command = Command(texture, rect);
        command.tint = tint;
        return command;
    };
    engine::DrawList firing, list;
    firing.width = firing.height = list.width = list.height = kSide;
    firing.commands = {picture(gun, {160, 160, 320, 320}, {1, 1, 1, 1})};
    list.commands = {picture(backing, {0, 0, kSide, kSide}, {0.9f, 0.8f, 1, 1}),
                     picture(icon, {80, 200, 480, 240}, {1, 1, 1, 1})};
    hosts::UiRenderer ui(kept.renderer, kept.surface);
    // The firing view shown whole first (its picture waited for, however slow the decoding
    // workers are), so that the frames after it are still ones.
    ui.Paint(firing);
    ui.SetLatePictures(true);
    // Three seconds still, told of the list now and then, as the draw list does.
    for (int frame = 0; frame < 180; ++frame) {
        engine::DrawList still = firing;
        if (frame % 30 == 0)
            for (const engine::DrawCommand& command : list.commands)
                still.ahead.push_back(std::get<engine::PictureCommand>(command));
        ui.Paint(still);
    }
    const std::uint64_t builds = ui.pictures().builds(), leftOut = ui.pictures().leftOut();
    const std::size_t textures = ui.pictures().textureCount();
    ui.Paint(list);
    EXPECT_EQ(ui.pictures().leftOut(), leftOut) << "every picture of the list was ready";
    EXPECT_EQ(ui.pictures().builds(), builds) << "no texture made on the frame that shows the list";
    EXPECT_LE(ui.pictures().textureCount(), textures);
    hosts::UiRenderer once(fresh.renderer);
    once.Paint(list);
    EXPECT_EQ(PixelsOf(kept.renderer, kept.surface), PixelsOf(fresh.renderer, fresh.surface))
        << "what was made ahead, a piece a frame, shows what a frame making it shows";
}

TEST_F(PaintTest, ExpectedPicturesAreKeptBeforeOthersNotShownAndMadeOnlyWhileTheyFit) {
    constexpr int kSide = 16;
    constexpr std::size_t kSized = kSide * kSide * 4;
    hosts::PictureCache cache(renderer, 4 * kSized);
    const SDL_Color white{255, 255, 255, 255};
    std::vector<engine::PictureCommand> commands;
    for (int i = 0; i < 7; ++i)
        commands.push_back(
            Command(Flat(8, 8, static_cast<std::uint8_t>(30 * i), 0, 0), {0, 0, kSide, kSide}));
    auto ahead = [&](std::initializer_list<int> which) {
        std::vector<hosts::PictureCache::Ahead> list;
        for (int i : which)
            list.push_back({&commands[static_cast<std::size_t>(i)], white, kSide, kSide});
        return list;
    };
    // Two pictures on screen, then three expected: two fit beside them, the third not.
    for (int i : {0, 1})
        ASSERT_NE(cache.Sized(commands[static_cast<std::size_t>(i)], kSide, kSide, white), nullptr);
    cache.EndFrame();
    cache.Expect(ahead({2, 3, 4}));
    for (int frame = 0; frame < 6; ++frame) {
        for (int i : {0, 1})
            cache.Shown(commands[static_cast<std::size_t>(i)], kSide, kSide, white);
        cache.MakeExpected();
        cache.EndFrame();
    }
    EXPECT_EQ(cache.bytes(), 4 * kSized) << "what fits the budget and no more";
    const std::uint64_t builds = cache.builds();
    // The next screen shows a new picture and one expected: room is made from the two no longer
    // shown before the expected one not shown.
    cache.DecodeAhead(ahead({5, 2}));
    EXPECT_NE(cache.Sized(commands[5], kSide, kSide, white), nullptr);
    EXPECT_NE(cache.Sized(commands[2], kSide, kSide, white), nullptr);
    EXPECT_EQ(cache.builds(), builds + 1) << "the expected picture was ready";
    cache.EndFrame();
    const std::uint64_t kept = cache.builds();
    EXPECT_NE(cache.Sized(commands[3], kSide, kSide, white), nullptr);
    EXPECT_EQ(cache.builds(), kept) << "the other expected picture was kept over those no longer shown";
    EXPECT_NE(cache.Sized(commands[0], kSide, kSide, white), nullptr);
    EXPECT_EQ(cache.builds(), kept + 1) << "one no longer shown went";
}

}  // namespace

namespace {

// A turned picture is worked out by the desktop renderer itself rather than by a turned copy
// made each time: it shows what the software renderer's turned copy shows, but for a few pixels
// along its edges where the two take a neighbouring pixel.
TEST_F(PaintTest, ATurnedPictureShowsWhatTheRenderersTurnedCopyShows) {
    constexpr int kW = 40, kH = 24;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool left = x < kW / 2, top = y < kH / 2;
            rgba.insert(rgba.end(), {std::uint8_t(left ? 250 : 20), std::uint8_t(top ? 200 : 40),
                                     std::uint8_t(left == top ? 30 : 220), std::uint8_t(x == 0 ? 0 : 255)});
        }
    }
    auto picture = std::make_shared<engine::Texture2D>("quarters", kW, kH, rgba);
    for (float degrees : {-9.f, 3.5f, 30.f, 90.f, 171.f}) {
        engine::DrawList list;
        list.width = list.height = 64;
        list.background = engine::Color::black();
        auto turned = Command(picture, {12, 20, kW, kH});
        turned.tint = {1, 1, 1, 1};
        turned.rotation = degrees;
        list.commands.emplace_back(turned);
        {
            hosts::UiRenderer ui(renderer);
            ui.Paint(list);
        }
        const std::vector<Uint8> ours = PixelsOf(renderer, surface);
        // The renderer's own turned copy of the same pixels, over the same background.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
        ASSERT_NE(texture, nullptr);
        SDL_UpdateTexture(texture, nullptr, rgba.data(), kW * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const SDL_Rect to{12, 20, kW, kH};
        SDL_RenderCopyEx(renderer, texture, nullptr, &to, degrees, nullptr, SDL_FLIP_NONE);
        const std::vector<Uint8> theirs = PixelsOf(renderer, surface);
        SDL_DestroyTexture(texture);
        int differing = 0, covered = 0;
        for (std::size_t i = 0; i + 3 < ours.size(); i += 4) {
            const bool lit = theirs[i] || theirs[i + 1] || theirs[i + 2];
            covered += lit ? 1 : 0;
            differing += std::equal(&ours[i], &ours[i] + 3, &theirs[i]) ? 0 : 1;
        }
        EXPECT_GT(covered, kW * kH * 9 / 10) << degrees << " degrees";
        EXPECT_LE(differing, covered / 10) << degrees << " degrees: " << differing << " of " << covered;
    }
}

}  // namespace
