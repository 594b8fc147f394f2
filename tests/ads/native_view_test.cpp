// The native-ad view: image holders, click areas sized after the layout, the canvas warning.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "tests/ads/NativeViewBuilder.h"
#include "tests/harness/Harness.h"

namespace gunsim::test {
namespace {

// Tests the native ad view by itself, without the ads facade or an SDK. Each test places a freshly
// built view under a root object, usually with a camera canvas, and calls the view directly.
// setAdBG spreads the images over holders and returns the objects to register, while FitCollider
// does its work at the end of the frame, so its results can be checked only after a frame has run.
constexpr const char* kNotClickable =
    "[Brasq3rdLib]====>If native object doesnt on canvas OR canvas using RenderMode.ScreenSpaceOverlay, then "
    "native AD not clickable which make your impression not record eventhought you saw native AD show up on "
    "editor/device!!! <====";

class NativeViewTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::RegisterScene(0, "Start", [](engine::Scene&) {});
        engine::SceneManager::LoadScene(0);
    }

    // A view under a root canvas of the mode, or under no canvas at all.
    ZELK::AdNativeObject* PlaceView(std::optional<engine::RenderMode> mode) {
        auto* root = engine::GameObject::Create("Root");
        root->AddComponent<engine::RectTransform>()->sizeDelta = {540, 960};
        if (mode) root->AddComponent<engine::Canvas>()->renderMode = *mode;
        // The root takes ownership of the built view, so destroying the root removes the view as
        // well; the returned pointer owns nothing.
        return root->AddChild(BuildNativeView())->GetComponent<ZELK::AdNativeObject>();
    }

    static engine::GameObject* Holder(ZELK::AdNativeObject* view, std::size_t k) {
        return view->adBGManager()->children().at(k).get();
    }
    static engine::RawImage* ShownImage(engine::GameObject* holder) {
        return holder->GetComponentInChildren<engine::RawImage>(true);
    }
};

TEST_F(NativeViewTest, ThreeImagesReuseTheOneHolderAndCopyItTwice) {
    auto* view = PlaceView(engine::RenderMode::ScreenSpaceCamera);
    // Tilts only the original holder, to show further down that a copy starts with no rotation
    // instead of taking over the 30 degrees.
    view->adBGFitter->transform()->localEulerAngles = {0, 0, 30};
    const auto textures =
        std::vector{MakePicture("a", 1200, 628), MakePicture("b", 100, 100), MakePicture("c", 50, 100)};

    const auto registered = view->setAdBG(textures);

    ASSERT_EQ(view->adBGManager()->children().size(), 3u);
    EXPECT_EQ(Holder(view, 0), view->adBGFitter.get());
    ASSERT_EQ(registered.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        // The result follows the order of the textures: entry k is the first child of holder k.
        EXPECT_EQ(registered[k], Holder(view, k)->children().front().get());
        EXPECT_EQ(ShownImage(Holder(view, k))->texture, textures[k]);
    }
    EXPECT_EQ(Holder(view, 1)->transform()->localEulerAngles, (engine::Vector3{}));
    const auto ratio = [&](std::size_t k) {
        return Holder(view, k)->GetComponentInChildren<engine::AspectRatioFitter>(true)->aspectRatio();
    };
    // The ratio is width by height of each picture: 1200 / 628 is about 1.9108, 100 / 100 is 1 and
    // 50 / 100 is 0.5. The tight tolerance tells a computed ratio from a fixed 1.91.
    EXPECT_NEAR(ratio(0), 1200.0 / 628.0, 1e-5);
    EXPECT_NEAR(ratio(0), 1.91, 0.01);
    EXPECT_FLOAT_EQ(ratio(1), 1);
    EXPECT_FLOAT_EQ(ratio(2), 0.5);
    EXPECT_EQ(Holder(view, 0)->GetComponentInChildren<engine::AspectRatioFitter>(true)->aspectMode(),
              engine::AspectRatioFitter::AspectMode::FitInParent);
}

TEST_F(NativeViewTest, AHolderBeyondTheNewImagesKeepsTheOlderImage) {
    auto* view = PlaceView(engine::RenderMode::ScreenSpaceCamera);
    const auto first = std::vector{MakePicture("first-0", 10, 5), MakePicture("first-1", 10, 5)};
    view->setAdBG(first);
    const auto second = std::vector{MakePicture("second-0", 10, 5)};
    // One image after two: holder 0 takes the new picture, while holder 1 is neither cleared nor
    // hidden and goes on showing first-1.
    view->setAdBG(second);
    EXPECT_EQ(ShownImage(Holder(view, 0))->texture, second[0]);
    EXPECT_EQ(ShownImage(Holder(view, 1))->texture, first[1]);
    EXPECT_TRUE(Holder(view, 1)->activeSelf());
}

TEST_F(NativeViewTest, ClickAreasTakeTheirSizeFromTheLayoutAtTheEndOfTheFrame) {
    auto* view = PlaceView(engine::RenderMode::ScreenSpaceCamera);
    Frames(1);
    auto* headline = view->headLine->gameObject();
    view->FitCollider();
    // Set after FitCollider on purpose. The click area is still 1 by 1 right after the call and
    // takes 250 by 44 at the end of the frame, so a late layout change still counts.
    headline->GetComponent<engine::RectTransform>()->sizeDelta = {250, 44};
    EXPECT_EQ(headline->GetComponent<engine::BoxCollider2D>()->size, (engine::Vector2{1, 1}));

    Frames(1);
    EXPECT_EQ(headline->GetComponent<engine::BoxCollider2D>()->size, (engine::Vector2{250, 44}));
    EXPECT_EQ(view->adIcon->gameObject()->GetComponent<engine::BoxCollider2D>()->size,
              (engine::Vector2{48, 48}));
    EXPECT_EQ(view->adBGFitter->children().front()->GetComponent<engine::BoxCollider2D>()->size,
              (engine::Vector2{400, 200}));
}

TEST_F(NativeViewTest, OutsideACameraCanvasTheViewWarnsInRed) {
    struct Case {
        std::optional<engine::RenderMode> mode;
        bool warns;
    };
    // No canvas at all is treated like an overlay canvas; only the camera canvas passes without a
    // warning.
    for (Case c : {Case{engine::RenderMode::ScreenSpaceOverlay, true}, Case{std::nullopt, true},
                   Case{engine::RenderMode::ScreenSpaceCamera, false}}) {
        // Cleared for each case, so that the count below is exactly 1 or 0 and not a running
        // total.
        log().Clear();
        auto* view = PlaceView(c.mode);
        view->headLine->text = "Reef Match";
        view->FitCollider();
        Frames(1);
        EXPECT_EQ(log().Count(kNotClickable), c.warns ? 1u : 0u);
        // The warning replaces the text of these four labels and turns them red. The price label
        // is left out, as the check after the loop shows.
        for (const auto& label : {view->callToAction, view->advertiser, view->headLine, view->body}) {
            EXPECT_EQ(label->text == kNotClickable, c.warns);
            EXPECT_EQ(label->color == (engine::Color{1, 0, 0, 1}), c.warns);
        }
        EXPECT_NE(view->price->text, kNotClickable);
        // Removes the root together with its view, and the frame lets that finish before the next
        // case builds its own.
        engine::Destroy(view->gameObject()->parent());
        Frames(1);
    }
}

TEST_F(NativeViewTest, TheViewFindsItsOwnRectangleAndMask) {
    auto* view = PlaceView(engine::RenderMode::ScreenSpaceCamera);
    // The root has a RectTransform too, so this also makes sure that the view didn't pick up its
    // parent's.
    EXPECT_EQ(view->rectTransform.get(), view->GetComponent<engine::RectTransform>());
    EXPECT_EQ(view->mask.get(), view->GetComponent<engine::Mask>());
}

}  // namespace
}  // namespace gunsim::test
