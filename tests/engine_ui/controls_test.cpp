// Sliders, lists that scroll, grids and fitters.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Builds on the engine harness and adds a canvas as parent for the test's elements. Positions are
// in pixels with y growing downwards, and pointer coordinates use the same scale.
class ControlsTest : public gunsim::test::EngineTest {
  public:
    GameObject* canvas = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        canvas = GameObject::Create("canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    // An element with its top-left corner at (x, y) of its parent.
    static RectTransform* Element(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
        auto* rect = parent->AddChild(GameObject::CreateDetached(name))->AddComponent<RectTransform>();
        // With both anchors and the pivot at (0, 0), anchoredPosition is simply the offset from
        // the parent's corner and sizeDelta is the size itself. Other anchors would make both
        // depend on the parent's size.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        return rect;
    }
    // Press, move and release with frames run in between, so that the input is processed as three
    // separate steps and the effects of the release have settled on return.
    void Drag(Vector2 from, Vector2 to) {
        Input::system().PointerDown(from.x, from.y);
        Frames(1);
        Input::system().PointerMove(to.x, to.y);
        Frames(1);
        Input::system().PointerUp();
        Frames(2);
    }
};

TEST_F(ControlsTest, SliderClampsRoundsAndReportsOnlyChanges) {
    auto* bar = Element(canvas, "loading", {0, 0}, {200, 20})->gameObject();
    bar->AddComponent<Image>();
    auto* slider = bar->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 100;
    slider->fillRect = Element(slider->gameObject(), "fill", {0, 0}, {0, 0});
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // 150 is clamped to 100 and reported, -5 is clamped to 0 and reported. The silent 25 is
    // missing from `seen`, yet it moves the value and the fill, whose right anchor becomes 25 /
    // 100.
    slider->setValue(150);
    slider->setValue(100);  // no change, no event
    slider->setValue(-5);
    slider->SetValueWithoutNotify(25);
    EXPECT_EQ(seen, (std::vector<float>{100, 0}));
    EXPECT_EQ(slider->value(), 25);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);

    slider->wholeNumbers = true;
    slider->setValue(40.6f);
    EXPECT_EQ(slider->value(), 41);

    // Pressing three quarters along the bar sets the value there.
    Input::system().PointerDown(150, 10);
    // The bar is 200 px wide and starts at x 0, so x 150 gives 150 / 200 × 100 = 75. The press
    // alone is enough; no release follows.
    Frames(1);
    EXPECT_EQ(slider->value(), 75);
}

TEST_F(ControlsTest, GridPlacesEntriesRowByRowAndTheContentGrows) {
    auto* content = Element(canvas, "content", {0, 0}, {230, 0});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    // 10 px at the left and right, 5 px above and below, which leaves 210 of the 230 px for cells.
    grid->padding = {10, 10, 5, 5};
    grid->cellSize = {100, 50};
    grid->spacing = {10, 4};
    content->gameObject()->AddComponent<ContentSizeFitter>();
    std::vector<RectTransform*> entries;
    for (int i = 0; i < 5; ++i)
        entries.push_back(Element(content->gameObject(), "entry", {0, 0}, {1, 1}));
    // An inactive entry takes up no cell, so entries 0, 2, 3 and 4 fill a grid of two by two.
    // Entry 2 moves into the second column, at x 10 + 100 + 10 = 120, and entry 4 into the second
    // row, at y 5 + 50 + 4 = 59.
    entries[1]->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(grid->columns(), 2);  // 210 px inside the padding holds two 100 px cells
    EXPECT_EQ(Layout::ScreenRect(*entries[0]), (Rect{10, 5, 100, 50}));
    EXPECT_EQ(Layout::ScreenRect(*entries[2]), (Rect{120, 5, 100, 50}));
    EXPECT_EQ(Layout::ScreenRect(*entries[4]), (Rect{120, 59, 100, 50}));
    // The content began with height 0; the fitter sets it to two rows, the gap and the padding,
    // 114 px.
    EXPECT_EQ(content->rect().height, 5 + 50 + 4 + 50 + 5);

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    // Applies the new constraint at once, without running a frame. Entry 4 is the fourth active
    // entry, so three steps of 50 + 4 px lie above it.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_EQ(Layout::ScreenRect(*entries[4]), (Rect{10, 5 + 3 * 54, 100, 50}));
}

TEST_F(ControlsTest, AspectRatioFitterFitsInsideOrCoversItsParent) {
    auto* holder = Element(canvas, "holder", {0, 0}, {300, 300});
    auto* image = Element(holder->gameObject(), "image", {0, 0}, {1, 1});
    auto* fitter = image->gameObject()->AddComponent<AspectRatioFitter>();
    image->pivot = {0.5f, 0.5f};
    // The ratio is about 1.91. Fitted into 300 × 300 the width is the limit and the height becomes
    // 300 / 1.91 = 157; to cover the parent, the height is 300 and the width overflows. No frame
    // runs in this test, so the setters must take effect immediately.
    fitter->setAspectRatio(1200.f / 628.f);
    fitter->setAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    EXPECT_FLOAT_EQ(image->rect().width, 300);
    EXPECT_NEAR(image->rect().height, 157, 0.1);
    EXPECT_NEAR(Layout::ScreenRect(*image).y, (300 - 157) / 2.f, 0.1);
    fitter->setAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    EXPECT_FLOAT_EQ(image->rect().height, 300);
    fitter->setAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    // A ratio of 0 must yield an empty rectangle and not a division by zero.
    fitter->setAspectRatio(0);
    EXPECT_EQ(image->rect().width, 0);
}

TEST_F(ControlsTest, DraggingAListScrollsItWithinBoundsAndClicksNoEntry) {
    auto* view = Element(canvas, "list", {0, 0}, {200, 300});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = Element(view->gameObject(), "content", {0, 0}, {200, 1000});
    // 1000 px of content in a 300 px viewport can travel 700 px, so anchoredPosition.y stays
    // between -700 and 0.
    scroll->content = content;
    auto* entry = Element(content->gameObject(), "entry", {0, 0}, {200, 100});
    entry->gameObject()->AddComponent<Image>();
    int clicks = 0;
    entry->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    Drag({100, 250}, {100, 50});  // finger moves up 200 px: the list shows further entries
    EXPECT_EQ(content->anchoredPosition.y, -200);
    EXPECT_EQ(clicks, 0);
    // The normalized position is 1 at the top and 0 at the bottom, so 200 of 700 px scrolled
    // leaves about 0.71.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1 - 200.f / 700.f);

    Drag({100, 290}, {100, 0});
    EXPECT_EQ(content->anchoredPosition.y, -490);
    // Another 290 px would reach -780, and the limit holds it at -700.
    Drag({100, 290}, {100, 0});  // past the end: stops with the content's bottom at the viewport's
    EXPECT_EQ(content->anchoredPosition.y, -700);
    for (int i = 0; i < 3; ++i)
        Drag({100, 10}, {100, 290});  // 840 px down: past the top
    EXPECT_EQ(content->anchoredPosition.y, 0);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_EQ(content->anchoredPosition.y, -700);

    scroll->setVerticalNormalizedPosition(1);
    Drag({100, 50}, {100, 55});  // under the drag threshold: a tap on the entry
    // The count covers the whole test, so it also confirms that none of the drags before this tap
    // clicked the entry.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
