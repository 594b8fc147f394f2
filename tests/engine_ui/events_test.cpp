// What the pointer hits and what a press on it does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Records the press events it is sent, as a touch blocker would react to them.
class PressLog : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    // Events in the order they arrived. Tests compare the whole list, so a missing, repeated or
    // misplaced event shows.
    std::vector<std::string> seen;
    void OnPointerDown(PointerEventData& data) override {
        // Names the object that was hit, which may lie below the object this component sits on:
        // with the log on a panel and the press on its icon, the entry reads "down on icon".
        seen.push_back("down on " + data.pointerPressRaycast->name());
    }
    void OnPointerUp(PointerEventData&) override { seen.push_back("up"); }
};

// Builds small scenes of canvases and boxes, then checks them in one of two ways: NamesAt asks the
// event system directly and needs no frame, while Tap feeds the input queue and runs frames so
// that handlers and listeners get called.
class EventsTest : public gunsim::test::EngineTest {
  public:
    GameObject* NewCanvas(const char* name, int sortingOrder = 0) {
        auto* root = GameObject::Create(name);
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return root;
    }
    // A 100 x 100 image with its top-left corner at (x, y).
    static GameObject* Box(GameObject* parent, const char* name, float x, float y) {
        auto* object = parent->AddChild(GameObject::CreateDetached(name));
        auto* rect = object->AddComponent<RectTransform>();
        // With both anchors and the pivot in the parent's top-left corner, anchoredPosition is the
        // offset of the box's own corner. The size is left at the RectTransform's default, which
        // gives the 100 x 100.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {x, y};
        object->AddComponent<Image>();
        return object;
    }
    static std::vector<std::string> NamesAt(float x, float y) {
        std::vector<std::string> names;
        for (auto& hit : EventSystem::current()->RaycastAll({x, y}))
            names.push_back(hit.gameObject->name());
        return names;
    }
    void Tap(float x, float y) {
        Input::system().PointerDown(x, y);
        Input::system().PointerUp();
        // Press and release are both queued before a frame runs, and they take effect in
        // successive frames; after one frame the button would still be held and no click could
        // have come.
        Frames(2);
    }
    using Names = std::vector<std::string>;
};

TEST_F(EventsTest, HitsListTopMostFirst) {
    auto* low = NewCanvas("low", 0);
    auto* high = NewCanvas("high", 5);
    auto* back = Box(low, "back", 0, 0);
    Box(back, "backChild", 50, 50);
    Box(low, "front", 20, 20);
    // At (60, 60) all four boxes overlap: back spans 0 to 100 on both axes, backChild 50 to 150,
    // front 20 to 120 and popup 40 to 140.
    Box(high, "popup", 40, 40);
    // The higher canvas first, then later siblings and children over earlier ones.
    EXPECT_EQ(NamesAt(60, 60), (Names{"popup", "front", "backChild", "back"}));
    EXPECT_EQ(NamesAt(10, 10), (Names{"back"}));
    EXPECT_EQ(NamesAt(300, 300), (Names{}));

    // Overlay canvases lie over camera canvases whatever their sorting order.
    auto* world = NewCanvas("camera", 100);
    // Order 100 would beat the 5 of "high" if the two kinds of canvas were sorted together, yet
    // "ad" is expected last.
    world->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
    Box(world, "ad", 40, 40);
    EXPECT_EQ(NamesAt(60, 60), (Names{"popup", "front", "backChild", "back", "ad"}));
}

TEST_F(EventsTest, OnlyLiveRaycastTargetsAreHit) {
    auto* canvas = NewCanvas("canvas");
    // The boxes that follow cover the same area and come later among the siblings, so one that
    // still counted would stand before "back" in the list.
    auto* back = Box(canvas, "back", 0, 0);
    Box(canvas, "noTarget", 0, 0)->GetComponent<Image>()->raycastTarget = false;
    Box(canvas, "hidden", 0, 0)->SetActive(false);
    Box(canvas, "disabled", 0, 0)->GetComponent<Image>()->setEnabled(false);
    auto* grouped = Box(canvas, "grouped", 0, 0);
    Box(grouped, "groupChild", 0, 0);
    grouped->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(NamesAt(50, 50), (Names{"back"}));
    grouped->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    EXPECT_EQ(NamesAt(50, 50), (Names{"groupChild", "grouped", "back"}));
    canvas->GetComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(NamesAt(50, 50), (Names{}));
    (void)back;
}

TEST_F(EventsTest, MasksClipTheirChildren) {
    auto* canvas = NewCanvas("canvas");
    auto* viewport = Box(canvas, "viewport", 0, 0);
    auto* mask = viewport->AddComponent<Mask>();
    Box(viewport, "entry", 60, 60);  // reaches out to (160, 160), the mask ends at (100, 100)
    EXPECT_EQ(NamesAt(80, 80), (Names{"entry", "viewport"}));
    EXPECT_EQ(NamesAt(120, 120), (Names{}));
    mask->setEnabled(false);
    EXPECT_EQ(NamesAt(120, 120), (Names{"entry"}));

    // A click area scrolled out of the mask takes no taps meant for what is drawn there.
    mask->setEnabled(true);
    auto* part = Box(viewport, "adPart", 60, 60);
    part->GetComponent<Image>()->raycastTarget = false;
    // Centred on the part's corner at (60, 60), the collider spans -40 to 160, so (120, 120) lies
    // inside it and the mask is what keeps the hit away.
    part->AddComponent<BoxCollider2D>()->size = {200, 200};
    EXPECT_EQ(NamesAt(80, 80), (Names{"adPart", "entry", "viewport"}));
    EXPECT_EQ(NamesAt(120, 120), (Names{}));
}

TEST_F(EventsTest, CollidersAreHitOnCanvasesAndOffThem) {
    auto* canvas = NewCanvas("canvas");
    auto* part = Box(canvas, "part", 0, 0);
    part->GetComponent<Image>()->raycastTarget = false;
    auto* collider = part->AddComponent<BoxCollider2D>();
    collider->size = {40, 40};  // centred on the pivot, the top-left corner
    EXPECT_EQ(NamesAt(10, 10), (Names{"part"}));
    // The collider spans -20 to 20 on both axes, so (30, 30) misses it although the image still
    // covers that point.
    EXPECT_EQ(NamesAt(30, 30), (Names{}));
    collider->offset = {20, 20};
    EXPECT_EQ(NamesAt(30, 30), (Names{"part"}));
    collider->setEnabled(false);
    EXPECT_EQ(NamesAt(30, 30), (Names{}));

    auto* world = GameObject::Create("world");
    world->transform()->localPosition = {300, 300, 0};
    // No canvas above this one: its position is taken as screen pixels and the collider spans 295
    // to 305, so (302, 298) is inside. The canvas image over the same point is listed first.
    world->AddComponent<BoxCollider2D>()->size = {10, 10};
    Box(canvas, "cover", 250, 250);
    EXPECT_EQ(NamesAt(302, 298), (Names{"cover", "world"}));
}

// Pointer targets and their places are kept between frames; every change to the tree shows
// in the next hit test without a frame in between.
TEST_F(EventsTest, HitsFollowTheTreeAsItChangesBeforeAnyFrame) {
    auto* low = NewCanvas("low", 0);
    auto* high = NewCanvas("high", 1);
    auto* a = Box(low, "a", 0, 0);
    auto* b = Box(low, "b", 50, 50);
    auto* c = Box(high, "c", 500, 500);
    // The one frame in this test. It comes before the steps so that there are kept places for them
    // to outdate.
    Frames(1);
    auto rect = [](GameObject* object) { return object->GetComponent<RectTransform>(); };
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector2 at;
        Names expected;
    };
    // Steps build on each other: each starts from the tree the one before left, so their order
    // matters.
    const Step steps[] = {
        {"as built", [] {}, {75, 75}, {"b", "a"}},
        {"a moved away",
         [&] {
             rect(a)->anchoredPosition = {200, 0};
         },
         {75, 75},
         {"b"}},
        {"and found where it went", [] {}, {250, 50}, {"a"}},
        {"a back and drawn last",
         [&] {
             rect(a)->anchoredPosition = {0, 0};
             a->transform()->SetAsLastSibling();
         },
         {75, 75},
         {"a", "b"}},
        {"b moved under a, drawn over it",
         [&] { b->transform()->SetParent(a->transform()); },
         {75, 75},
         {"b", "a"}},
        {"the parent scaled takes its child along",
         [&] {
             // Scaling about the top-left pivot makes a span 0 to 200 and b 100 to 300. Unscaled
             // they end at 100 and 150, so (190, 190) is hit through the scale alone.
             rect(a)->localScale = {2, 2, 1};
         },
         {190, 190},
         {"b", "a"}},
        {"the parent hidden hides its child", [&] { a->SetActive(false); }, {75, 75}, {}},
        {"shown again",
         [&] {
             a->SetActive(true);
             // At scale 2, b would start at 100 and miss (75, 75).
             rect(a)->localScale = {1, 1, 1};
         },
         {75, 75},
         {"b", "a"}},
        {"a group that lets rays through",
         [&] { a->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         {75, 75},
         {}},
        {"c's canvas moved under the lower one",
         [&] {
             // Undoes the step before, without which a and b would stay out of the hits.
             a->GetComponent<CanvasGroup>()->blocksRaycasts = true;
             rect(c)->anchoredPosition = {0, 0};
             high->GetComponent<Canvas>()->sortingOrder = -1;
         },
         {75, 75},
         {"b", "a", "c"}},
        {"c's picture no longer a target",
         [&] { c->GetComponent<Image>()->raycastTarget = false; },
         {75, 75},
         {"b", "a"}},
        {"b's image taken away", [&] { DestroyImmediate(b->GetComponent<Image>()); }, {75, 75}, {"a"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(NamesAt(step.at.x, step.at.y), step.expected);
    }
}

TEST_F(EventsTest, ClickReachesTheButtonUnderThePointer) {
    auto* canvas = NewCanvas("canvas");
    auto* object = Box(canvas, "button", 0, 0);
    Box(object, "label", 10, 10);  // a child image over the button passes the click up
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Tap(50, 50);
    EXPECT_EQ(clicks, 1);
    Tap(150, 150);
    EXPECT_EQ(clicks, 1);

    // Press on the button, release elsewhere: no click.
    Input::system().PointerDown(50, 50);
    // Lets the press land on the button before the pointer moves away.
    Frames(1);
    Input::system().PointerMove(150, 150);
    Input::system().PointerUp();
    Frames(2);
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    Tap(50, 50);
    EXPECT_EQ(clicks, 1);
    // Restored first, so that in the next tap the group is the one thing holding the click back.
    button->interactable = true;
    object->AddComponent<CanvasGroup>()->interactable = false;
    Tap(50, 50);
    EXPECT_EQ(clicks, 1);
    object->GetComponent<CanvasGroup>()->interactable = true;
    Tap(50, 50);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventsTest, PressEventsGoToTheNearestHandlerAboveTheHitAndBackOnRelease) {
    auto* canvas = NewCanvas("canvas");
    auto* panel = Box(canvas, "panel", 0, 0);
    auto* presses = panel->AddComponent<PressLog>();
    Box(panel, "icon", 0, 0);
    Input::system().PointerDown(50, 50);
    Frames(1);
    Input::system().PointerMove(400, 400);  // released far away
    Input::system().PointerUp();
    Frames(2);
    // The release goes to the object that took the press, though (400, 400) is outside the panel.
    EXPECT_EQ(presses->seen, (Names{"down on icon", "up"}));
    presses->setEnabled(false);
    Tap(50, 50);
    EXPECT_EQ(presses->seen.size(), 2u);
}

TEST_F(EventsTest, ACoveringGraphicWithoutHandlersSwallowsTheClick) {
    auto* canvas = NewCanvas("canvas");
    auto* button = Box(canvas, "button", 0, 0)->AddComponent<Button>();
    // A sibling of the button rather than its child: climbing from the blocker leads to the canvas
    // and passes the button by.
    Box(canvas, "blocker", 0, 0);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap(50, 50);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventsTest, AThrowingListenerIsReportedAndTheFrameGoesOn) {
    auto* canvas = NewCanvas("canvas");
    auto* button = Box(canvas, "button", 0, 0)->AddComponent<Button>();
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    Tap(50, 50);
    // Tap has returned, so the exception did not leave the frame, and the two frames logged it a
    // single time.
    EXPECT_EQ(log().Count("boom"), 1u);
}

}  // namespace
