// Input: what each fire mode makes of taps, held fingers and shakes, which controls block
// firing, and when no input is read at all.
#include "engine/ui/Image.h"
#include "tests/gameplay/GameplayWorld.h"

namespace gunsim::test {
namespace {

// The input component with actions that write what they were called for, and the phase Play.
class TouchTest : public GameplayTest {
  protected:
    // The recorders go in after Start() and hold a pointer to this fixture, so from the first
    // press they are what the component calls. The phase is set to Play last because input is read
    // in no other phase these tests try.
    void SetUp() override {
        GameplayTest::SetUp();
        Start();
        touch = game::TouchManager::Instance();
        touch->ActionOnTouchDown = [this] { calls.push_back("down"); };
        touch->ActionOnTouchMove = [this] { calls.push_back("move"); };
        touch->ActionOnTouchUp = [this] { calls.push_back("up"); };
        game::GameManager::Instance()->CurrentGamePhase = Common::GamePhase::Play;
    }
    void Mode(Common::GameMode mode) { game::GameManager::Instance()->GameMode = mode; }
    // A 100 x 100 element of the screens' canvas around (400, 500).
    engine::GameObject* Control(const std::string& tag) {
        // Nothing sets a size, so the 100 x 100 is the RectTransform's default. With both anchors
        // at the corner, the position is a plain offset from it: the control covers 350 to 450
        // across and 450 to 550 up, which leaves Down()'s default point (200, 300) outside.
        auto* control = screens->gameObject()->AddChild(engine::GameObject::CreateDetached("control"));
        auto* rect = control->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = {400, 500};
        control->AddComponent<engine::Image>();
        control->setTag(tag);
        return control;
    }
    // The press is followed by one frame, so the pull has already been handled when this returns
    // and later frames count as held ones.
    void Down(float x = 200, float y = 300) {
        engine::Input::system().PointerDown(x, y);
        Frames(1);
    }
    void Up() {
        engine::Input::system().PointerUp();
        Frames(1);
    }
    void Shake() {
        // The length is the root of 2.5² + 2² = 10.25, about 3.2, against 1 at rest. Rest is
        // restored after the frame so that the next call is a new shake, not a continued one.
        engine::Input::system().SetAcceleration(0, 2.5f, -2);  // 3.2 g
        Frames(1);
        engine::Input::system().SetAcceleration(0, 0, -1);
    }

    game::TouchManager* touch = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(TouchTest, SingleModeFiresOncePerTap) {
    Mode(Common::GameMode::Single);
    Down();
    EXPECT_EQ(calls, (Calls{"down", "up"})) << "pull and release in the press frame";
    // Half a second of holding, and then the release, must add nothing to the pair recorded in the
    // press frame.
    Frames(30);
    Up();
    EXPECT_EQ(calls, (Calls{"down", "up"}));
}

TEST_F(TouchTest, OnlyControlsTaggedUIBlockATap) {
    Mode(Common::GameMode::Single);
    auto* control = Control("UI");
    Down(400, 500);
    Up();
    EXPECT_EQ(calls, Calls{});
    // The same object stays in the same place, so the tag is the one difference between the two
    // taps. The first tap left the list empty, which is why it needs no clearing.
    control->setTag("Untagged");
    Down(400, 500);
    Up();
    EXPECT_EQ(calls, (Calls{"down", "up"}));
}

TEST_F(TouchTest, HoldModePullsHoldsEveryFrameAndReleases) {
    Mode(Common::GameMode::Hold);
    Down();
    EXPECT_EQ(calls, Calls{"down"});
    EXPECT_TRUE(touch->isFingerDownToFire);
    Frames(3);
    // The frame inside Up() reads the release and not a held finger, so three held frames give
    // three moves and no fourth.
    Up();
    EXPECT_EQ(calls, (Calls{"down", "move", "move", "move", "up"}));
    EXPECT_FALSE(touch->isFingerDownToFire);
}

TEST_F(TouchTest, APressThatStartsOnAControlNeverFires) {
    Mode(Common::GameMode::Hold);
    Control("UI");
    Down(400, 500);
    // The finger slides to a free spot while still down. Where the press began decides, so neither
    // a late pull nor a move may follow.
    engine::Input::system().PointerMove(200, 300);
    Frames(3);
    Up();
    EXPECT_EQ(calls, Calls{});
    EXPECT_FALSE(touch->isFingerDownToFire);
}

TEST_F(TouchTest, AHeldFingerOverAControlPausesTheHoldStep) {
    Mode(Common::GameMode::Hold);
    Control("UI");
    Down();
    engine::Input::system().PointerMove(400, 500);
    // Two frames over the control record nothing. The single frame back at (200, 300) gives the
    // one move, and the pull is not repeated.
    Frames(2);
    engine::Input::system().PointerMove(200, 300);
    Frames(1);
    Up();
    EXPECT_EQ(calls, (Calls{"down", "move", "up"}));
}

TEST_F(TouchTest, ShakesCloserThanTheIntervalFireOnce) {
    Mode(Common::GameMode::Shake);
    // A second of rest keeps the first shake clear of the minimum interval, so a missing shot
    // cannot be blamed on it.
    RunFor(1);
    Shake();
    // Five frames plus the one inside Shake() make 6/60 = 0.1 s.
    Frames(5);  // the next shake 0.1 s later
    Shake();
    EXPECT_EQ(calls, (Calls{"down", "up"}));
    RunFor(1);
    Shake();
    // Here it is 14 + 1 = 15 frames, 0.25 s, and both shakes fire. The two cases hold the interval
    // between 0.1 and 0.25 s.
    Frames(14);  // the next shake 0.25 s later
    Shake();
    EXPECT_EQ(calls, (Calls{"down", "up", "down", "up", "down", "up"}));

    // From here the recorders are gone, so the list must stay at its six entries and only the
    // stored shake time can be watched. The second shake comes 0.1 s after the first and must not
    // move that time.
    touch->DeleteAllAction();
    RunFor(1);
    Shake();
    const float shakenAt = touch->timeSinceLastShake;
    Frames(5);
    Shake();
    EXPECT_EQ(touch->timeSinceLastShake, shakenAt) << "a shake without actions still counts";
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(TouchTest, NothingIsReadOutOfPlayOrOffline) {
    const std::pair<const char*, std::function<void()>> conditions[] = {
        {"AmmoOut", [] { game::GameManager::Instance()->CurrentGamePhase = Common::GamePhase::AmmoOut; }},
        {"Pause", [] { game::GameManager::Instance()->CurrentGamePhase = Common::GamePhase::Pause; }},
        {"offline",
         [] { engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable); }},
    };
    // Each condition is tried alone with all three modes. The list is never cleared, so a leak
    // under one condition would also fail the names after it.
    for (const auto& [name, apply] : conditions) {
        apply();
        for (auto mode : {Common::GameMode::Single, Common::GameMode::Hold, Common::GameMode::Shake}) {
            Mode(mode);
            Down();
            Shake();
            Up();
        }
        EXPECT_EQ(calls, Calls{}) << name;
        // Phase and connection are both put back whichever was changed; otherwise the next
        // condition would pass because of the one before it.
        game::GameManager::Instance()->CurrentGamePhase = Common::GamePhase::Play;
        engine::Application::SetReachabilityOverride(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
}

TEST_F(TouchTest, TheFingerFlagStaysSetWhenTheConnectionDropsMidHold) {
    Mode(Common::GameMode::Hold);
    Down();
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    // This frame runs offline, so the release goes unread: no "up" is recorded and the flag keeps
    // the value the pull gave it.
    Up();
    EXPECT_EQ(calls, Calls{"down"});
    EXPECT_TRUE(touch->isFingerDownToFire);
}

}  // namespace
}  // namespace gunsim::test
