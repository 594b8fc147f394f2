// Sliders, lists that scroll, grids and fitters.
#include <gtest/gtest.h>

#include <cmath>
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
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        return rect;
    }
    void Drag(Vector2 from, Vector2 to) {
        Input::system().PointerDown(from.x, from.y);
        Frames(1);
        Input::system().PointerMove(to.x, to.y);
        Frames(1);
        Input::system().PointerUp();
        Frames(2);
    }
    // A list 200 x 300 over content 3000 high, its top showing.
    struct LongList {
        ScrollRect* scroll;
        RectTransform* content;
    };
    LongList MakeLongList() {
        auto* view = Element(canvas, "list", {0, 0}, {200, 300});
        view->gameObject()->AddComponent<Image>();
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = Element(view->gameObject(), "content", {0, 0}, {200, 3000});
        return {scroll, scroll->content.get()};
    }
    // A finger that presses at y = 280 and moves up `step` pixels in each of `frames` frames.
    void Fling(float step, int frames) {
        Input::system().PointerDown(100, 280);
        Frames(1);
        for (int frame = 1; frame <= frames; ++frame) {
            Input::system().PointerMove(100, 280 - step * static_cast<float>(frame));
            Frames(1);
        }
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
    grid->padding = {10, 10, 5, 5};
    grid->cellSize = {100, 50};
    grid->spacing = {10, 4};
    content->gameObject()->AddComponent<ContentSizeFitter>();
    std::vector<RectTransform*> entries;
    for (int i = 0; i < 5; ++i)
        entries.push_back(Element(content->gameObject(), "entry", {0, 0}, {1, 1}));
    entries[1]->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(grid->columns(), 2);  // 210 px inside the padding holds two 100 px cells
    EXPECT_EQ(Layout::ScreenRect(*entries[0]), (Rect{10, 5, 100, 50}));
    EXPECT_EQ(Layout::ScreenRect(*entries[2]), (Rect{120, 5, 100, 50}));
    EXPECT_EQ(Layout::ScreenRect(*entries[4]), (Rect{120, 59, 100, 50}));
    EXPECT_EQ(content->rect().height, 5 + 50 + 4 + 50 + 5);

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_EQ(Layout::ScreenRect(*entries[4]), (Rect{10, 5 + 3 * 54, 100, 50}));

    // Entries for rows further down only: they start at their cell, and room stays for all.
    grid->firstCell = 10;
    grid->reservedCells = 20;
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_EQ(Layout::ScreenRect(*entries[0]), (Rect{10, 5 + 10 * 54, 100, 50}));
    EXPECT_EQ(content->rect().height, 5 + 20 * 54 - 4 + 5);
    grid->reservedCells = 0;  // the entries past the reserved cells still get room
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_EQ(content->rect().height, 5 + 14 * 54 - 4 + 5);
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
    scroll->inertia = false;  // each drag stops where the finger lifts
    auto* content = Element(view->gameObject(), "content", {0, 0}, {200, 1000});
    scroll->content = content;
    auto* entry = Element(content->gameObject(), "entry", {0, 0}, {200, 100});
    entry->gameObject()->AddComponent<Image>();
    int clicks = 0;
    entry->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    Drag({100, 250}, {100, 50});  // finger moves up 200 px: the list shows further entries
    EXPECT_EQ(content->anchoredPosition.y, -200);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1 - 200.f / 700.f);

    Drag({100, 290}, {100, 0});
    EXPECT_EQ(content->anchoredPosition.y, -490);
    Drag({100, 290}, {100, 0});  // past the end: stops with the content's bottom at the viewport's
    EXPECT_EQ(content->anchoredPosition.y, -700);
    for (int i = 0; i < 3; ++i)
        Drag({100, 10}, {100, 290});  // 840 px down: past the top
    EXPECT_EQ(content->anchoredPosition.y, 0);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_EQ(content->anchoredPosition.y, -700);

    scroll->setVerticalNormalizedPosition(1);
    Drag({100, 50}, {100, 55});  // under the drag threshold: a tap on the entry
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AFlungListCoastsSlowerEachFrameAndStops) {
    LongList list = MakeLongList();
    Fling(5, 20);  // 300 px a second, steady
    Input::system().PointerUp();
    Frames(1);
    const float letGo = list.content->anchoredPosition.y;
    EXPECT_LT(list.scroll->velocity().y, -200);  // moving up the screen, near the finger's speed
    std::vector<float> steps;
    float last = letGo;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        steps.push_back(last - list.content->anchoredPosition.y);
        last = list.content->anchoredPosition.y;
    }
    EXPECT_GT(steps.front(), 3);  // it goes on the way it was flung
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_LT(steps[i], steps[i - 1]) << "frame " << i;
    // After a second it keeps about decelerationRate of its speed.
    EXPECT_NEAR(steps.back() / steps.front(), 0.135f, 0.02f);
    Frames(600);
    EXPECT_EQ(list.scroll->velocity(), (Vector2{}));
    const float rest = list.content->anchoredPosition.y;
    Frames(5);
    EXPECT_EQ(list.content->anchoredPosition.y, rest);
    // In all it coasted about speed / ln(1 / rate) beyond where it was let go.
    EXPECT_NEAR(letGo - rest, 300 / std::log(1 / 0.135f), 40);
}

TEST_F(ControlsTest, CoastingStopsAtTheEndsOnAPressAndAfterAStillFinger) {
    LongList list = MakeLongList();
    Fling(60, 20);  // a hard fling: 3600 px a second, far past the end
    Input::system().PointerUp();
    Frames(240);
    EXPECT_EQ(list.content->anchoredPosition.y, -2700);  // the content's bottom at the viewport's
    EXPECT_EQ(list.scroll->velocity(), (Vector2{}));

    list.scroll->setVerticalNormalizedPosition(1);
    Fling(8, 20);
    Input::system().PointerUp();
    Frames(10);
    ASSERT_LT(list.scroll->velocity().y, 0);
    Input::system().PointerDown(100, 150);  // a finger lands on the coasting list
    Frames(1);
    const float caught = list.content->anchoredPosition.y;
    Frames(30);
    EXPECT_EQ(list.content->anchoredPosition.y, caught);
    Input::system().PointerUp();
    Frames(1);

    Fling(8, 20);
    Frames(30);  // the finger rests before it lifts: nothing to coast with
    Input::system().PointerUp();
    Frames(1);
    const float lifted = list.content->anchoredPosition.y;
    Frames(30);
    EXPECT_NEAR(list.content->anchoredPosition.y, lifted, 1);
}

TEST_F(ControlsTest, TheMouseWheelScrollsTheListUnderThePointerWithinBounds) {
    LongList list = MakeLongList();
    Element(canvas, "beside", {250, 0}, {100, 100})->gameObject()->AddComponent<Image>();
    Input::system().PointerMove(100, 150);
    Input::system().Scroll(0, -2);  // two notches towards the user: further down the list
    Frames(1);
    EXPECT_EQ(list.content->anchoredPosition.y, -2 * list.scroll->scrollSensitivity);
    Input::system().Scroll(0, 10);  // far back up: it stops at the top
    Frames(1);
    EXPECT_EQ(list.content->anchoredPosition.y, 0);
    Input::system().PointerMove(300, 50);  // over something else
    Input::system().Scroll(0, -2);
    Frames(1);
    EXPECT_EQ(list.content->anchoredPosition.y, 0);
}

}  // namespace
