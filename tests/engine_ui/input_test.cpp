// What game code sees of the pointer, fingers, keys and accelerometer, frame by frame.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Feeds raw events to the InputSystem, steps frames and checks what the static Input calls then
// report. Events wait until the next frame applies them, and game code sees one settled state per
// frame. When a press and its release, or a release and a new press, come between two frames, they
// are spread over successive frames so that neither is lost. Wheel turns are summed instead. Tests
// must therefore step a frame after feeding and before reading.
class InputTest : public gunsim::test::EngineTest {
  public:
    struct PointerFrame {
        bool down, held, up;
        friend bool operator==(const PointerFrame&, const PointerFrame&) = default;
    };
    // Steps one frame before it reads, so two calls in a row describe two different frames, and
    // events must be fed before the call that should show them.
    PointerFrame Pointer() {
        Frames(1);
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    }
    InputSystem& feed() { return Input::system(); }
};

TEST_F(InputTest, PressHoldReleaseEachShowForOneFrame) {
    feed().PointerDown(10, 20);
    EXPECT_EQ(Pointer(), (PointerFrame{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
    feed().PointerMove(15, 25);
    EXPECT_EQ(Pointer(), (PointerFrame{false, true, false}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{15, 25}));
    feed().PointerUp();
    EXPECT_EQ(Pointer(), (PointerFrame{false, false, true}));
    EXPECT_EQ(Pointer(), (PointerFrame{false, false, false}));
    // The pointer drives button 0 alone.
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, TapBetweenTwoFramesGivesADownFrameThenAnUpFrame) {
    // Four events in one gap take four frames to play out: down, up, down, up. The position moves
    // to (2, 2) only with the second press.
    feed().PointerDown(1, 1);
    feed().PointerUp();
    feed().PointerDown(2, 2);
    feed().PointerUp();
    EXPECT_EQ(Pointer(), (PointerFrame{true, true, false}));
    EXPECT_EQ(Pointer(), (PointerFrame{false, false, true}));
    EXPECT_EQ(Pointer(), (PointerFrame{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{2, 2}));
    EXPECT_EQ(Pointer(), (PointerFrame{false, false, true}));
    EXPECT_EQ(Pointer(), (PointerFrame{false, false, false}));
}

TEST_F(InputTest, FingersGoThroughTheirPhasesAndTheFirstDrivesThePointer) {
    feed().FingerDown(7, 100, 100);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // Touches are listed in the order the fingers landed, not by the ids 7 and 8. The second
    // finger's x of 400 must not show in mousePosition, which follows the first finger to 110.
    feed().FingerDown(8, 400, 100);
    feed().FingerMove(7, 110, 100);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector2{110, 100}));

    feed().FingerUp(8);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);  // still listed in the frame it ended
    EXPECT_TRUE(Input::GetMouseButton(0));                   // the second finger is not the pointer

    // A cancelled finger releases the pointer like a lifted one, and only the touch's phase tells
    // them apart. Finger 8, which ended a frame earlier, has left the list, so the count is 1.
    feed().FingerCancel(7);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, AQuickFingerTapStillShowsItsEndedFrame) {
    feed().FingerDown(1, 5, 5);
    // Lifted before any frame has seen the finger, so the end has to wait one frame for Began to
    // show.
    feed().FingerUp(1);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysAndAccelerationApplyAtTheNextFrame) {
    feed().KeyDown(KeyCode::Escape);
    feed().SetAcceleration(0, 3, -1);
    // No frame has run since the key went down, so it must not show yet.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::acceleration(), (Vector3{0, 3, -1}));
    // Release and new press fall in one gap: the next frame shows only the release, and the press
    // follows a frame later.
    feed().KeyUp(KeyCode::Escape);
    feed().KeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, WheelTurnsFedBeforeAFrameAddUpAndLastThatFrame) {
    feed().Scroll(0, 1);
    feed().PointerDown(5, 5);
    feed().Scroll(0.5f, -3);  // behind a press, yet it never waits: turns are not presses
    Frames(1);
    // Each axis adds up by itself: 0 + 0.5 across and 1 - 3 = -2 along the wheel.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0.5f, -2}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames(1);
    // The sum starts again from zero each frame, so an idle wheel reads as no movement.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{}));
}

}  // namespace
