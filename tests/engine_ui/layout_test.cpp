// Where UI elements land on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Builds elements under a canvas and compares the screen rectangles Layout works out for them.
// Child leaves a new element at its defaults, 100 x 100 and centred in its parent, and some tests
// count on that.
class LayoutTest : public gunsim::test::EngineTest {
  public:
    RectTransform* Canvas() {
        auto* root = GameObject::Create("canvas");
        auto* rect = root->AddComponent<RectTransform>();
        // Qualified because the helper's own name hides the component type inside this class.
        root->AddComponent<engine::Canvas>();
        return rect;
    }
    static RectTransform* Child(Transform* parent, const char* name = "child") {
        auto* object = parent->gameObject()->AddChild(GameObject::CreateDetached(name));
        return object->AddComponent<RectTransform>();
    }
};

// Anchors and pivot are fractions, with 0 at the left or top and 1 at the right or bottom. The
// size is the anchor box plus sizeDelta, so sizeDelta is the full size for a point anchor and a
// difference for a stretched one.
struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

TEST_F(LayoutTest, ElementsArePlacedInTheirParentsRectangle) {
    // Parent: a 200 x 100 box at (100, 200) on a 540 x 960 screen.
    const Case cases[] = {
        {"centred point anchor", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {20, 10}, {190, 245, 20, 10}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {20, 10}, {100, 200, 20, 10}},
        {"bottom-right, pivot at its own corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {20, 10},
         {280, 290, 20, 10}},
        {"offset moves right and down", {0, 0}, {0, 0}, {0, 0}, {5, 7}, {20, 10}, {105, 207, 20, 10}},
        {"stretched fills the parent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 200, 200, 100}},
        {"stretched with a 10 px margin",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -20},
         {110, 210, 180, 80}},
        {"stretched across, fixed height at top",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 0},
         {0, 30},
         {100, 200, 200, 30}},
    };
    Screen::SetResolution(540, 960);
    auto* canvas = Canvas();
    auto* parent = Child(canvas, "parent");
    parent->anchorMin = parent->anchorMax = parent->pivot = {0, 0};
    parent->anchoredPosition = {100, 200};
    parent->sizeDelta = {200, 100};
    for (const Case& c : cases) {
        auto* child = Child(parent);
        child->anchorMin = c.anchorMin;
        child->anchorMax = c.anchorMax;
        child->pivot = c.pivot;
        child->anchoredPosition = c.anchoredPosition;
        child->sizeDelta = c.sizeDelta;
        // For the centred case the anchor point is (100 + 0.5 * 200, 200 + 0.5 * 100) = (200,
        // 250); taking off half of 20 x 10 gives the corner (190, 245). With the margin, the size
        // is 200 - 20 = 180 by 100 - 20 = 80.
        EXPECT_EQ(Layout::ScreenRect(*child), c.expected) << c.what;
        EXPECT_EQ(child->rect().width, c.expected.width) << c.what;
    }
}

TEST_F(LayoutTest, ScaleAppliesAboutThePivotAndDownTheTree) {
    auto* canvas = Canvas();
    auto* panel = Child(canvas, "panel");  // 100 x 100 centred at (270, 480)
    // Half the panel's size grows from 50 to 100 around its centre, so the corner moves to (270 -
    // 100, 480 - 100) = (170, 380).
    panel->localScale = {2, 2, 1};
    auto* inner = Child(panel, "inner");
    inner->anchorMin = inner->anchorMax = inner->pivot = {0, 0};
    inner->anchoredPosition = {10, 10};
    inner->sizeDelta = {10, 20};
    EXPECT_EQ(Layout::ScreenRect(*panel), (Rect{170, 380, 200, 200}));
    // Inner's corner is 10 units into the panel, which is 20 screen pixels at scale 2.
    EXPECT_EQ(Layout::ScreenRect(*inner), (Rect{190, 400, 20, 40}));
    // In the element's own units, measured from its pivot, so the panel's scale does not show.
    EXPECT_EQ(inner->rect(), (Rect{0, 0, 10, 20}));
}

TEST_F(LayoutTest, ScreenCanvasFollowsTheScreenAndItsScaleFactor) {
    auto* canvas = Canvas();
    auto* full = Child(canvas);
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};
    Screen::SetResolution(1080, 1920);
    EXPECT_EQ(Layout::ScreenRect(*canvas), (Rect{0, 0, 1080, 1920}));
    canvas->gameObject()->GetComponent<engine::Canvas>()->scaleFactor = 2;
    // 1080 screen pixels at factor 2 are 540 canvas units; the stretched child takes those 540
    // units and covers 1080 pixels again.
    EXPECT_EQ(canvas->rect().width, 540);
    EXPECT_EQ(Layout::ScreenRect(*full), (Rect{0, 0, 1080, 1920}));
}

TEST_F(LayoutTest, SizeWithCurrentAnchorsAccountsForTheAnchorBox) {
    auto* canvas = Canvas();
    auto* bar = Child(canvas);
    bar->anchorMin = {0.25f, 0.5f};
    bar->anchorMax = {0.75f, 0.5f};  // 270 px wide anchor box
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40);
    // Across, 300 less the 270 of the anchor box leaves 30. The anchors meet at one height, so the
    // full 40 remains.
    EXPECT_EQ(bar->sizeDelta, (Vector2{30, 40}));
    EXPECT_EQ(bar->rect().width, 300);
    EXPECT_EQ(bar->rect().height, 40);
}

TEST_F(LayoutTest, LocalPositionMovesAnElementFromItsAnchoredPlace) {
    auto* canvas = Canvas();
    auto* notice = Child(canvas);
    notice->anchoredPosition = {0, 100};
    notice->localPosition = {0, -30, 5};
    // The anchored place is centred at (270, 580), corner (220, 530); localPosition lifts it by 30
    // to 500, and its z of 5 changes nothing on screen.
    EXPECT_EQ(Layout::ScreenRect(*notice), (Rect{220, 500, 100, 100}));
}

// Placements are remembered; whatever an element's place depends on must show in the answer at
// once, and a grid must lay its children out again after any of them moved or changed.
TEST_F(LayoutTest, PlacesFollowEveryChangeAndAGridRebuildsWhenAChildMoves) {
    auto* canvas = Canvas();
    auto* list = Child(canvas, "list");
    list->anchorMin = list->anchorMax = list->pivot = {0, 0};
    list->sizeDelta = {250, 0};
    auto* grid = list->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    list->gameObject()->AddComponent<ContentSizeFitter>();
    // In order of creation, which stays fixed when siblings are reordered; the expectations below
    // go by this index.
    std::vector<RectTransform*> cells;
    for (const char* name : {"a", "b", "c"})
        cells.push_back(Child(list, name));
    auto at = [](RectTransform* cell) {
        Rect box = Layout::ScreenRect(*cell);
        return Vector2{box.x, box.y};
    };
    Frames(1);
    // Two columns fit in 250 px: a b / c.
    EXPECT_EQ(at(cells[0]), (Vector2{0, 0}));
    EXPECT_EQ(at(cells[1]), (Vector2{110, 0}));
    EXPECT_EQ(at(cells[2]), (Vector2{0, 60}));
    EXPECT_EQ(list->rect().height, 110);

    // Moving the list moves what is in it, asked at once.
    list->anchoredPosition = {5, 7};
    EXPECT_EQ(at(cells[2]), (Vector2{5, 67}));
    // Back to the origin, so that the expected places below are offsets inside the list.
    list->anchoredPosition = {0, 0};

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<Vector2> expected;  // a, b, c
    };
    // Run in order on the same list, each on what the step before left: c stays first and hidden
    // from the fourth step on, keeping its last place {0, 0}.
    const Step steps[] = {
        {"a child moved by hand goes back to its cell",
         [&] {
             cells[1]->anchoredPosition = {300, 300};
         },
         {{0, 0}, {110, 0}, {0, 60}}},
        {"a child resized by hand gets the cell's size back",
         [&] {
             cells[0]->sizeDelta = {7, 7};
         },
         {{0, 0}, {110, 0}, {0, 60}}},
        {"reordered children swap cells",
         [&] { cells[2]->SetAsFirstSibling(); },
         {{110, 0}, {0, 60}, {0, 0}}},
        {"a hidden child gives its cell up",
         [&] { cells[2]->gameObject()->SetActive(false); },
         {{0, 0}, {110, 0}, {0, 0}}},
        {"a narrower list takes one column",
         [&] {
             // Two columns need 210 px, more than the 150 there now.
             list->sizeDelta = {150, 0};
         },
         {{0, 0}, {0, 60}, {0, 0}}},
        {"a new child takes the next cell",
         [&] { cells.push_back(Child(list, "d")); },
         {{0, 0}, {0, 60}, {0, 0}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Frames(1);
        // Goes by the expected places, as the last step leaves four cells and d is checked after
        // the loop.
        for (size_t i = 0; i < step.expected.size(); ++i)
            EXPECT_EQ(at(cells[i]), step.expected[i]) << "cell " << i;
    }
    EXPECT_EQ(at(cells[3]), (Vector2{0, 120}));
    // Three shown entries: 3 * 50 + 2 * 10 = 170.
    EXPECT_EQ(list->rect().height, 170) << "the content grows with its entries";
}

}  // namespace
