// The frame's draw list: what the visible UI turns into, in the order hosts paint it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistry.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Builds small canvases of images, masks, text, scroll views and particles, then checks the
// commands DrawListBuilder::Build turns them into: which graphics are listed, in what order, and
// with what rectangle, tint and clip. The fixture sets a 540 x 960 screen and a root canvas, and
// tests hang boxes below it with Box, so expected rectangles are plain sums of parent and child
// offsets. Commands are variants read by index, so each expected index depends on tree order and
// on which graphics are left out. Build reads the tree as it stands: a changed property shows in
// the next list without a frame between. Fills are also checked on hand-made commands, with no
// tree at all.
class DrawListTest : public gunsim::test::EngineTest {
  public:
    void SetUp() override {
        EngineTest::SetUp();
        // The expected numbers rest on this size: the lamp's place near the right edge, the box at
        // x 600 that counts as off screen, and the 540 x 960 boxes that cover the whole screen.
        Screen::SetResolution(540, 960);
        auto* root = GameObject::Create("canvas");
        _canvas = root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
    }
    // A box of `size` whose top-left corner is at `at` in its parent.
    static RectTransform* Box(Transform* parent, const char* name, Vector2 at, Vector2 size) {
        auto* rect =
            parent->gameObject()->AddChild(GameObject::CreateDetached(name))->AddComponent<RectTransform>();
        // With both anchors on one point, sizeDelta is the size itself and not a difference from
        // the parent's size. The pivot at zero makes anchoredPosition the place of the top-left
        // corner, with y growing downwards.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        return rect;
    }
    RectTransform* canvas() { return _canvas; }

  private:
    // Set in SetUp before each test body runs; googletest makes a fresh fixture for each test, so
    // no boxes hang over from an earlier one.
    RectTransform* _canvas = nullptr;
};

// Four bytes a pixel, all 255, give an opaque white picture; the cover test needs that opacity.
// Each call makes a new texture, so tests that expect one picture in several places must share the
// returned pointer.
std::shared_ptr<Texture2D> Picture(int w, int h) {
    return std::make_shared<Texture2D>("pic", w, h,
                                       std::vector<std::uint8_t>(static_cast<size_t>(w * h * 4), 255));
}

// Nine images and one text go in, and the lamp is asked for, yet seven commands come out. The row
// at 300 starts at screen y 400, below the viewport's end at 200; the ghost's alpha of 0.001 is
// too faint to list; the box at x 600 lies past the 540 wide screen. The fade box has no graphic,
// so it adds no command and shows only through its alpha.
TEST_F(DrawListTest, TreeBecomesCommandsInDrawingOrderWithTintsFillsAndClips) {
    auto* fade = Box(canvas(), "fade", {0, 0}, {540, 960});
    fade->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* panel = Box(fade, "panel", {0, 0}, {540, 960});
    panel->gameObject()->AddComponent<Image>()->color = {1, 0, 0, 1};
    // A 100 px tall viewport at y 100 masks a column of 60 px rows at 0, 80 and 300.
    auto* view = Box(fade, "view", {20, 100}, {200, 100});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>();
    auto picture = Picture(64, 32);
    // Rows start at screen y 100, 180 and 400. The viewport spans 100 to 200, so the first fits,
    // the second (180 to 240) is cut and the third is dropped.
    for (float y : {0.f, 80.f, 300.f}) {
        auto* row = Box(view, "row", {0, y}, {200, 60});
        row->gameObject()->AddComponent<Image>()->sprite = std::make_shared<Sprite>(picture);
    }
    auto* bar = Box(canvas(), "bar", {10, 500}, {200, 20});
    auto* fill = bar->gameObject()->AddComponent<Image>();
    fill->sprite = std::make_shared<Sprite>(picture);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->setFillAmount(0.25f);
    // Both this image and the next lie outside the faded group and under no mask, so alpha and
    // position alone keep them out of the list.
    Box(canvas(), "ghost", {0, 0}, {50, 50})->gameObject()->AddComponent<Image>()->color = {1, 1, 1, 0.001f};
    Box(canvas(), "offscreen", {600, 0}, {50, 50})->gameObject()->AddComponent<Image>();
    auto* label = Box(canvas(), "label", {10, 600}, {300, 40})->gameObject()->AddComponent<Text>();
    label->text = "ready <color=#00ff00>go</color>";
    label->fontSize = 20;
    label->alignment = TextAnchor::MiddleCenter;
    Frames(1);

    const DrawList list = DrawListBuilder::Build({.torchOn = true});
    EXPECT_EQ(list.width, 540);
    EXPECT_EQ(list.height, 960);
    // An assertion and not an expectation, since the reads by index below make sense only when the
    // count is right.
    ASSERT_EQ(list.commands.size(), 7u) << "panel, view, two rows, bar, label, torch";
    // Returns a copy of the command. A wrong index or another kind of command at that index
    // throws, which fails the test at once.
    auto picture_at = [&](size_t i) { return std::get<PictureCommand>(list.commands.at(i)); };

    PictureCommand first = picture_at(0);
    // An Image with no sprite is listed as picture 0, a plain rectangle in its tint.
    EXPECT_EQ(first.picture, 0u);
    EXPECT_EQ(first.rect, (Rect{0, 0, 540, 960}));
    EXPECT_EQ(first.tint, (Color{1, 0, 0, 0.5f})) << "the group's alpha is in the tint";
    EXPECT_FALSE(first.clip.active);
    EXPECT_FALSE(picture_at(1).clip.active) << "a mask does not clip its own graphic";
    // Both rows draw the one shared texture, so both carry its instance ID and its full 64 x 32
    // pixels as source. Their clip is the whole viewport rectangle, not the part where row and
    // viewport overlap.
    for (size_t i : {2u, 3u}) {
        PictureCommand row = picture_at(i);
        EXPECT_EQ(row.picture, picture->GetInstanceID());
        EXPECT_EQ(row.texture, picture);
        EXPECT_EQ(row.source, (Rect{0, 0, 64, 32}));
        EXPECT_TRUE(row.clip.active);
        EXPECT_EQ(row.clip.rect, (Rect{20, 100, 200, 100}));
    }
    EXPECT_EQ(picture_at(2).rect, (Rect{20, 100, 200, 60}));
    EXPECT_EQ(picture_at(3).rect, (Rect{20, 180, 200, 60})) << "partly shown: kept, the clip cuts it";

    PictureCommand barCommand = picture_at(4);
    EXPECT_EQ(barCommand.fill, DrawFill::Horizontal);
    EXPECT_EQ(barCommand.rect, (Rect{10, 500, 200, 20}));
    // A quarter of 200 px leaves 50 px on screen, and a quarter of the 64 px picture leaves 16 px
    // of source. Cutting both by the same share keeps the picture from being squeezed, while rect
    // itself stays whole.
    EXPECT_EQ(barCommand.FilledRect(), (Rect{10, 500, 50, 20}));
    EXPECT_EQ(barCommand.FilledSource(), (Rect{0, 0, 16, 32}));
    // The bar hangs from the canvas and not from the faded group, so its tint keeps full alpha.
    EXPECT_EQ(barCommand.tint, Color::white());

    const auto& text = std::get<TextCommand>(list.commands.at(5));
    // The colour tag splits the text into two runs and does not appear in either. The space before
    // the tag stays with the first run, or the words would touch.
    ASSERT_EQ(text.runs.size(), 2u);
    EXPECT_EQ(text.runs[0].text, "ready ");
    EXPECT_EQ(text.runs[1].text, "go");
    EXPECT_EQ(text.runs[1].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(text.pixelSize, 20);
    EXPECT_EQ(text.lineHeight, 24);
    EXPECT_EQ(text.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text.box, (Rect{10, 600, 300, 40}));
    EXPECT_EQ(text.font, TextCommand::kLatinFont);

    const auto& torch = std::get<TorchCommand>(list.commands.at(6));
    EXPECT_TRUE(torch.on);
    // The lamp is 24 px square, 10 px from the top and right edges: 540 - 10 - 24 = 506.
    EXPECT_EQ(torch.lamp, (Rect{506, 10, 24, 24}));
}

// A scroll view's content is drawn on whole pixels wherever the scroll view leaves it, so that it
// moves a whole number of pixels a frame; what lies beside it keeps its place.
TEST_F(DrawListTest, ScrolledContentIsDrawnOnWholePixels) {
    auto* view = Box(canvas(), "view", {20, 100}, {200, 100});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = Box(view, "content", {0, 0}, {200, 600});
    scroll->content = content;
    for (float y : {0.f, 60.5f})
        Box(content, "row", {0, y}, {200, 50})->gameObject()->AddComponent<Image>();
    Box(canvas(), "beside", {300, 10.25f}, {50, 50})->gameObject()->AddComponent<Image>();
    // One list serves all the builds, so the count of four below also shows that Build replaces
    // the old commands and does not add to them.
    DrawList list;
    // The offsets fall on both sides of a half pixel, and all of them leave both rows inside the
    // viewport, so the indices below hold. At -12.3 the first row belongs at 87.7 and should show
    // at 88; at -30.5 it belongs at 69.5, and either neighbour passes.
    for (float offset : {0.f, -0.4f, -0.6f, -12.3f, -12.7f, -30.5f}) {
        // The position is set directly and no frame runs before the build, so the scroll view has
        // no chance to move the content itself.
        content->anchoredPosition = {0, offset};
        DrawListBuilder::Build(list);
        ASSERT_EQ(list.commands.size(), 4u) << offset;
        const float shown = std::get<PictureCommand>(list.commands[1]).rect.y;
        EXPECT_EQ(shown, std::round(shown)) << offset;
        EXPECT_LE(std::abs(shown - (100 + offset)), 0.5f) << offset;
        // Only the content's offset is rounded, not each row. Rounding rows one by one would let
        // the gap of 60.5 change between 60 and 61 as the list moves.
        EXPECT_EQ(std::get<PictureCommand>(list.commands[2]).rect.y, shown + 60.5f) << "rows keep their spacing";
        // This box is outside the scroll view, so it keeps its fraction.
        EXPECT_EQ(std::get<PictureCommand>(list.commands[3]).rect.y, 10.25f);
    }
}

TEST_F(DrawListTest, BarsAndSweepsCutFromTheirOrigin) {
    struct Case {
        const char* what;
        DrawFill fill;
        int origin;
        Rect rect, source;
    };
    // A 200 x 100 picture drawn at (0, 0), a quarter shown.
    const Case cases[] = {
        {"horizontal from the left", DrawFill::Horizontal, 0, {0, 0, 50, 100}, {0, 0, 50, 100}},
        {"horizontal from the right", DrawFill::Horizontal, 1, {150, 0, 50, 100}, {150, 0, 50, 100}},
        {"vertical from the bottom", DrawFill::Vertical, 0, {0, 75, 200, 25}, {0, 75, 200, 25}},
        {"vertical from the top", DrawFill::Vertical, 1, {0, 0, 200, 25}, {0, 0, 200, 25}},
        {"a sweep keeps its whole rectangle", DrawFill::Radial360, 0, {0, 0, 200, 100}, {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        PictureCommand command;
        // Rectangle and source are equal here, so one quarter cut from either gives the same
        // numbers. From the right, 200 - 50 starts the bar at x 150; from the bottom, 100 - 25
        // starts it at y 75.
        command.rect = command.source = {0, 0, 200, 100};
        command.fill = c.fill;
        command.fillOrigin = c.origin;
        command.fillAmount = 0.25f;
        EXPECT_EQ(command.FilledRect(), c.rect) << c.what;
        EXPECT_EQ(command.FilledSource(), c.source) << c.what;
    }
}

TEST_F(DrawListTest, ParticlesAndRawImagesAreListedWhereTheyShow) {
    auto* spot = Box(canvas(), "spot", {100, 100}, {100, 100});
    auto* raw = spot->gameObject()->AddComponent<RawImage>();
    raw->texture = Picture(10, 20);
    // Here y counts up from the picture's bottom, while a command's source counts down from its
    // top. The half from 0.5 to 1 of a 20 px high picture therefore becomes source rows 0 to 10.
    raw->uvRect = {0, 0.5f, 1, 0.5f};  // the upper half
    auto* particles = spot->gameObject()->AddComponent<ParticleSystem>();
    particles->main().startSpeed = 0;
    particles->main().startSize = 8;
    particles->main().startColor = {1, 1, 0, 1};
    // With no steady emission, Emit(3) is the only source of particles and the count of dots is
    // exact.
    particles->emission().rateOverTime = 0;
    particles->Emit(3);
    spot->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;

    const DrawList list = DrawListBuilder::Build();
    ASSERT_EQ(list.commands.size(), 2u) << "no lamp while the torch is off";
    const auto& picture = std::get<PictureCommand>(list.commands[0]);
    EXPECT_EQ(picture.source, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(picture.rect, (Rect{100, 100, 100, 100}));
    const auto& dots = std::get<ParticlesCommand>(list.commands[1]).dots;
    ASSERT_EQ(dots.size(), 3u);
    // Particles take the group's alpha as pictures do: 1 x 0.5.
    EXPECT_EQ(dots[0].color, (Color{1, 1, 0, 0.5f}));

    // With the particles gone, the raw image is what alpha 0 has left to hide.
    particles->Clear();
    spot->gameObject()->GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_EQ(DrawListBuilder::Build().commands.size(), 0u) << "a group at alpha 0 hides everything below";
}

TEST_F(DrawListTest, OpaqueScreenCoverHidesWhatIsUnderIt) {
    // Siblings paint in the order they are added, so this box lies below the cover and the one
    // added last lies above it.
    Box(canvas(), "under", {10, 10}, {50, 50})->gameObject()->AddComponent<Image>()->sprite =
        std::make_shared<Sprite>(Picture(4, 4));
    auto* cover = Box(canvas(), "cover", {0, 0}, {540, 960})->gameObject()->AddComponent<Image>();
    cover->color = Color::black();
    Box(canvas(), "over", {10, 10}, {50, 50})->gameObject()->AddComponent<Image>();

    ASSERT_EQ(DrawListBuilder::Build().commands.size(), 2u) << "cover, over";
    cover->color.a = 0.9f;
    EXPECT_EQ(DrawListBuilder::Build().commands.size(), 3u) << "a see-through cover hides nothing";
    cover->color.a = 1;
    // Leaves a strip of 60 px at the bottom of the 960 px screen uncovered, enough to list the box
    // below again.
    cover->rectTransform()->sizeDelta = {540, 900};
    EXPECT_EQ(DrawListBuilder::Build().commands.size(), 3u) << "nor one short of the screen";

    // A picture over the whole screen covers as a plain rectangle does when none of its pixels
    // lets anything through; the pictures it hides are listed for a host to make ready.
    cover->rectTransform()->sizeDelta = {540, 960};
    cover->color = Color::white();
    cover->sprite = std::make_shared<Sprite>(Picture(4, 4));
    DrawList covered = DrawListBuilder::Build();
    EXPECT_EQ(covered.commands.size(), 2u) << "an opaque picture hides what is under it";
    ASSERT_EQ(covered.hidden.size(), 1u);
    EXPECT_EQ(covered.hidden[0].rect, (Rect{10, 10, 50, 50}));
    std::vector<std::uint8_t> holed(4 * 4 * 4, 255);
    // Byte 7 * 4 + 3 = 31 is the alpha of pixel 7, which is the last pixel of the second row. At
    // 254 it is one step short of opaque, so one such pixel is enough to stop the cover from
    // hiding anything.
    holed[7 * 4 + 3] = 254;
    cover->sprite = std::make_shared<Sprite>(std::make_shared<Texture2D>("holed", 4, 4, holed));
    covered = DrawListBuilder::Build();
    EXPECT_EQ(covered.commands.size(), 3u) << "a picture with a pixel not quite opaque hides nothing";
    EXPECT_TRUE(covered.hidden.empty());
}

TEST_F(DrawListTest, ScreenExpectedToShowListsItsPicturesAheadAsTheyWillBeDrawn) {
    // A list screen: a backing, a masked view with a row in it and one below it, a row's badge
    // switched off and a picture disabled; over it, while it is off, an opaque firing view.
    auto* screen = Box(canvas(), "list", {0, 0}, {540, 960});
    screen->gameObject()->AddComponent<Image>()->sprite = std::make_shared<Sprite>(Picture(8, 8));
    auto* view = Box(screen, "view", {20, 100}, {500, 300});
    view->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    auto icon = Picture(64, 32);
    // The view spans screen y 100 to 400. The first row runs from 110 to 350 and shows; the second
    // starts at 500 and does not.
    for (float y : {10.f, 400.f}) {
        auto* row = Box(view, "row", {0, y}, {440, 240});
        row->gameObject()->AddComponent<Image>()->sprite = std::make_shared<Sprite>(icon);
        Box(row, "badge", {0, 0}, {40, 40})->gameObject()->AddComponent<Image>()->sprite =
            std::make_shared<Sprite>(Picture(4, 4));
        row->transform()->GetChild(0)->gameObject()->SetActive(false);
    }
    auto* unused = Box(screen, "unused", {0, 0}, {50, 50})->gameObject()->AddComponent<Image>();
    unused->sprite = std::make_shared<Sprite>(Picture(4, 4));
    unused->setEnabled(false);
    auto* firing = Box(canvas(), "firing", {0, 0}, {540, 960})->gameObject()->AddComponent<Image>();
    firing->sprite = std::make_shared<Sprite>(Picture(4, 4));
    firing->gameObject()->SetActive(false);
    Frames(1);
    // What the screen draws while it is on becomes the yardstick for what is listed ahead once it
    // is off.
    std::vector<PictureCommand> shown;
    for (const DrawCommand& command : DrawListBuilder::Build().commands)
        shown.push_back(std::get<PictureCommand>(command));
    ASSERT_EQ(shown.size(), 2u) << "the backing and the row in view";

    // The two views change places: the list screen is now inactive and an opaque picture covers
    // the whole screen, so nothing of the list is drawn in the normal way.
    screen->gameObject()->SetActive(false);
    firing->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(DrawListBuilder::Build({.ahead = true}).ahead.empty()) << "nothing expected yet";
    UIRegistry::Current().Expect(screen->gameObject(), true);
    EXPECT_TRUE(DrawListBuilder::Build().ahead.empty()) << "listed only when asked";
    const DrawList list = DrawListBuilder::Build({.ahead = true});
    ASSERT_EQ(list.commands.size(), 1u) << "the firing view alone is drawn";
    // Two entries again, so the ahead list leaves out the row below the view, the badges and the
    // disabled picture just as drawing does. The loop below indexes both lists and needs equal
    // lengths.
    ASSERT_EQ(list.ahead.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(list.ahead[i].picture, shown[i].picture);
        EXPECT_EQ(list.ahead[i].rect, shown[i].rect);
        EXPECT_EQ(list.ahead[i].source, shown[i].source);
        EXPECT_EQ(list.ahead[i].tint, shown[i].tint);
        EXPECT_EQ(list.ahead[i].clip.active, shown[i].clip.active);
        EXPECT_EQ(list.ahead[i].clip.rect, shown[i].clip.rect);
    }
    EXPECT_TRUE(list.hidden.empty()) << "the cover over the screen does not hide what is expected";

    UIRegistry::Current().Expect(screen->gameObject(), false);
    EXPECT_TRUE(DrawListBuilder::Build({.ahead = true}).ahead.empty()) << "no longer expected";
    // Expected again before it is destroyed, so the empty list below comes from the destruction
    // and not from a withdrawn expectation.
    UIRegistry::Current().Expect(screen->gameObject(), true);
    engine::Destroy(screen->gameObject());
    Frames(1);
    EXPECT_TRUE(DrawListBuilder::Build({.ahead = true}).ahead.empty()) << "destroyed";
}

TEST_F(DrawListTest, PictureParticlesAreTurnedPicturesInTheirSpritesProportions) {
    auto* spot = Box(canvas(), "spot", {100, 100}, {10, 10});
    auto* local = spot->gameObject()->AddComponent<ParticleSystem>();
    local->main().startSpeed = 0;
    local->main().startSize = 40;
    local->main().startRotation = 30;
    local->main().startColor = {1, 0.5f, 0, 1};
    local->emission().rateOverTime = 0;
    local->renderer().sprites = {std::make_shared<Sprite>(Picture(20, 10))};
    local->Emit(1);
    auto* far = Box(canvas(), "far", {300, 400}, {10, 10});
    auto* world = far->gameObject()->AddComponent<ParticleSystem>();
    // Copies all the main settings, so the world space setting must come after it or it would be
    // overwritten. Emission is separate and has its rate set on its own.
    world->main() = local->main();
    world->main().simulationSpace = SimulationSpace::World;
    world->emission().rateOverTime = 0;
    world->renderer() = local->renderer();
    world->Emit(1);
    // Moved after Emit and with no frame between, so the second picture's centre at (300, 400) can
    // come only from where the particle was born.
    far->anchoredPosition = {0, 0};  // the emitter moves; its particle stays where it was born

    const DrawList list = DrawListBuilder::Build();
    ASSERT_EQ(list.commands.size(), 2u) << "two pictures (and no lamp while the torch is off)";
    const auto& turned = std::get<PictureCommand>(list.commands[0]);
    // Sizes come on a ladder of eighths, so that a host's copies of a picture per size serve.
    EXPECT_NEAR(turned.rect.width, 40, 40 / 16.f) << "about 40 wide";
    // The sprite is 20 x 10, so startSize sets the width and the height follows as half of it. The
    // rectangle stays upright, and the turn of 30 is carried apart from it in rotation.
    EXPECT_NEAR(turned.rect.height, turned.rect.width / 2, 0.5f) << "half as high";
    EXPECT_EQ(turned.rect.Centre(), (Vector2{100, 100})) << "centred on the emitter";
    EXPECT_EQ(turned.rotation, 30);
    EXPECT_EQ(turned.tint, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(turned.source, (Rect{0, 0, 20, 10}));
    EXPECT_EQ(std::get<PictureCommand>(list.commands[1]).rect.Centre(), (Vector2{300, 400}))
        << "where it was born";
}

}  // namespace
