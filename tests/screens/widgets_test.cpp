// The small widgets: the rising notice, the spinner, the touch blocker, the value bar and the
// app-state base.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Services.h"
#include "platform/nativeads/FakeNativeAdService.h"
#include "screens/AdPopUpMoving.h"
#include "screens/AppStateChange.h"
#include "screens/ProcessBarComponent.h"
#include "screens/RotateEffect.h"
#include "screens/TouchBlocker.h"
#include "tests/harness/Harness.h"

namespace gunsim::test {
namespace {

// Every test starts in a loaded scene whose builder adds nothing, so the scene holds only what the
// test puts in through Live.
class WidgetsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::RegisterScene(0, "Game", [](engine::Scene&) {});
        // Live attaches its canvas to the active scene, so a scene must be loaded before a test
        // calls it.
        engine::SceneManager::LoadScene(0);
    }

    // A UI element on a canvas, prepared by `fill` before it goes live.
    engine::GameObject* Live(const std::function<void(engine::GameObject&)>& fill) {
        // The tree is built detached and given to the scene last. This lets `fill` add components
        // and set their fields before anything runs. The raw element pointer stays good after the
        // move, because the canvas still owns its child.
        auto canvas = engine::GameObject::CreateDetached("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* element = canvas->AddChild(engine::GameObject::CreateDetached("element"));
        element->AddComponent<engine::RectTransform>();
        fill(*element);
        engine::SceneManager::GetActiveScene()->AddRootGameObject(std::move(canvas));
        return element;
    }
};

TEST_F(WidgetsTest, TheNoticeRisesFadesAndHidesAfterAbout179FramesThenStartsOverWhenShownAgain) {
    engine::GameObject* notice = Live([](engine::GameObject& element) {
        element.AddComponent<engine::Image>();
        engine::GameObject* label = element.AddChild(engine::GameObject::CreateDetached("text"));
        label->AddComponent<engine::RectTransform>();
        label->AddComponent<engine::Text>();
        element.AddComponent<game::AdPopUpMoving>();
    });
    auto* text = notice->GetComponentInChildren<engine::Text>();
    int frames = 0;
    // The limit of 400 frames ends the loop if the notice never hides itself; the upper bound
    // below then fails instead of the test hanging.
    while (notice->activeSelf() && frames < 400) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 178);
    EXPECT_LE(frames, 180);
    // Up is negative y here, so a risen notice has a local y below -100.
    EXPECT_LT(notice->transform()->localPosition.y, -100) << "it rose towards the top of the screen";
    EXPECT_LT(text->color.a, 0.02f);

    // Showing the notice again must reset its position and both alphas, the label's and the
    // image's. Otherwise a second notice would start displaced and almost invisible.
    notice->SetActive(true);
    EXPECT_EQ(notice->transform()->localPosition, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(text->color.a, 1);
    EXPECT_EQ(notice->GetComponent<engine::Image>()->color.a, 1);
}

TEST_F(WidgetsTest, TheSpinnerKeepsItsAngleBetween0And360OnTheScreen) {
    game::RotateEffect* spinner = nullptr;
    engine::GameObject* element = Live([&](engine::GameObject& e) {
        spinner = e.AddComponent<game::RotateEffect>();
        spinner->setSpeedRotZ(-50);
    });
    // The parent is turned by 30 degrees so that the angle on the screen and the local angle
    // differ.
    element->transform()->parent()->localEulerAngles = {0, 0, 30};
    RunFor(1);
    // One second at -50 degrees a second gives -50, which wraps to 310. The local angle must then
    // be 280, and adding the parent's 30 gives 310 again.
    EXPECT_NEAR(spinner->Rota(), 310, 0.01);
    EXPECT_NEAR(element->transform()->localEulerAngles.z + 30, 310, 0.01);
    element->SetActive(false);
    element->SetActive(true);
    EXPECT_EQ(spinner->Rota(), 0);
}

TEST_F(WidgetsTest, TheBlockerShowsAndSwallowsTouchesOnlyWhilePressed) {
    game::TouchBlocker* blocker = nullptr;
    Live([&](engine::GameObject& e) {
        e.AddComponent<engine::CanvasGroup>();
        blocker = e.AddComponent<game::TouchBlocker>();
    });
    engine::PointerEventData press;
    // The test never sets canvasGroup, so the component must find the group itself and hide it
    // before the first press.
    EXPECT_EQ(blocker->canvasGroup->alpha, 0);
    EXPECT_FALSE(blocker->canvasGroup->blocksRaycasts);
    blocker->OnPointerDown(press);
    EXPECT_EQ(blocker->canvasGroup->alpha, 1);
    EXPECT_TRUE(blocker->canvasGroup->blocksRaycasts);
    blocker->OnPointerUp(press);
    EXPECT_EQ(blocker->canvasGroup->alpha, 0);
    EXPECT_FALSE(blocker->canvasGroup->blocksRaycasts);
}

TEST_F(WidgetsTest, TheBarScalesItsFillByTheValuesShareAndKeepsItsOwnOtherAxis) {
    game::ProcessBarComponent* bar = nullptr;
    engine::GameObject* element = Live([&](engine::GameObject& e) {
        // The bar's own y scale of 0.5 differs from the fill's 1, which shows later which of the
        // two the untouched axis takes.
        e.transform()->localScale = {1, 0.5f, 1};
        engine::GameObject* fill = e.AddChild(engine::GameObject::CreateDetached("fill"));
        engine::GameObject* label = e.AddChild(engine::GameObject::CreateDetached("label"));
        bar = e.AddComponent<game::ProcessBarComponent>();
        bar->tfHp = fill->transform();
        bar->txHp = label->AddComponent<engine::Text>();
    });
    engine::Transform* fill = element->transform()->GetChild(0);

    // Until a maximum is set, a value changes neither the fill nor the label.
    bar->SetProcessBarValue(50.f);
    EXPECT_EQ(fill->localScale, engine::Vector3::one()) << "no maximum yet";
    EXPECT_EQ(bar->txHp->text, "");

    bar->SetMaxValue(200.f);
    EXPECT_EQ(bar->txHp->text, "200");
    struct Case {
        float value;
        float fill;
        const char* label;
    };
    // With a maximum of 200, 50 gives 0.25. The fill is clamped, so 250 gives 1 and -10 gives 0,
    // while the label keeps the raw value. The label drops the fraction: 99.9 reads "99", not
    // "100".
    for (const Case& c :
         std::vector<Case>{{50, 0.25f, "50"}, {250, 1, "250"}, {-10, 0, "-10"}, {99.9f, 0.4995f, "99"}}) {
        bar->SetProcessBarValue(c.value);
        EXPECT_FLOAT_EQ(fill->localScale.x, c.fill) << c.value;
        EXPECT_FLOAT_EQ(fill->localScale.y, 0.5f) << c.value;
        EXPECT_EQ(bar->txHp->text, c.label) << c.value;
    }
    // The share now goes to y, 50 / 200 = 0.25, and x returns from the last case's 0.4995 to the
    // bar's own 1.
    bar->scaleY = true;
    bar->SetProcessBarValue(50.f);
    EXPECT_EQ(fill->localScale, (engine::Vector3{1, 0.25f, 1}));

    // The bar's own transform when none is set.
    game::ProcessBarComponent* own = nullptr;
    // Neither tfHp nor txHp is set, so the bar must also work without a label.
    Live([&](engine::GameObject& e) { own = e.AddComponent<game::ProcessBarComponent>(); });
    own->SetMaxValue(10.f);
    own->SetProcessBarValue(5.f);
    EXPECT_FLOAT_EQ(own->transform()->localScale.x, 0.5f);
}

class AppStateWatcher : public game::AppStateChange {
  public:
    void OnAppStateChanged(platform::AppState state) override { seen->push_back(state); }
    // Shared ownership lets a test keep the record after the component that fills it is destroyed.
    std::shared_ptr<std::vector<platform::AppState>> seen =
        std::make_shared<std::vector<platform::AppState>>();
};

TEST_F(WidgetsTest, AppStateComponentsHearTheSdkWhileTheyLive) {
    auto sdk = std::make_shared<platform::FakeNativeAdService>();
    // The fake is provided before the watcher goes live, so the component meets this service when
    // it starts listening.
    platform::Services::Provide<platform::NativeAdService>(sdk);
    AppStateWatcher* watcher = nullptr;
    engine::GameObject* element =
        Live([&](engine::GameObject& e) { watcher = e.AddComponent<AppStateWatcher>(); });
    auto seen = watcher->seen;
    sdk->appStateChanged.Invoke(platform::AppState::Background);
    sdk->appStateChanged.Invoke(platform::AppState::Foreground);
    EXPECT_EQ(*seen, (std::vector<platform::AppState>{platform::AppState::Background,
                                                      platform::AppState::Foreground}));

    // The frame lets the destruction take effect. The state sent afterwards must not be recorded,
    // so the count stays at two.
    engine::Destroy(element);
    Frames(1);
    sdk->appStateChanged.Invoke(platform::AppState::Background);
    EXPECT_EQ(seen->size(), 2u);
}

}  // namespace
}  // namespace gunsim::test
