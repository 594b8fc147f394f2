// Motion curves: keys and easing, clips sampled looping or held at their end, properties put
// back to rest when the state no longer moves them, a layer that plays a kick whole while the
// base layer's states and events go on as before, and transitions that mix without a jump.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

class Shots : public Component, public IAnimationEventReceiver {
  public:
    void OnAnimationEvent(const std::string& function) override {
        if (function == "EffectOn") ++count;
    }
    int count = 0;
};

TEST(AnimationCurveTest, KeysAndEasings) {
    struct Case {
        Ease ease;
        float t;  // share of the way from 0 to 10
        float low, high;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 4.99f, 5.01f},
        {Ease::EaseOut, 0.5f, 8.7f, 8.8f},  // fast at first: most of the way by the middle
        {Ease::Spring, 0.3f, 10.5f, 13.f},  // past the target...
        {Ease::Spring, 0.7f, 9.5f, 9.9f},   // ...back under it...
        {Ease::Hold, 0.99f, 0.f, 0.f},      // ...or not moving until the next key
    };
    for (const Case& c : cases) {
        AnimationCurve curve;
        curve.AddKey(1, 0, c.ease).AddKey(2, 10);
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0) << "before the first key";
        EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
        EXPECT_FLOAT_EQ(curve.Evaluate(2), 10) << "every easing lands on its key";
        EXPECT_FLOAT_EQ(curve.Evaluate(3), 10) << "after the last key";
        const float v = curve.Evaluate(1 + c.t);
        EXPECT_GE(v, c.low);
        EXPECT_LE(v, c.high);
    }
    AnimationCurve replaced;
    replaced.AddKey(0, 1).AddKey(0, 4);
    EXPECT_EQ(replaced.keys().size(), 1u);
    EXPECT_FLOAT_EQ(replaced.Evaluate(0), 4);
    EXPECT_THROW(replaced.AddKey(-1, 0), std::invalid_argument);
    EXPECT_THROW(replaced.AddKey(0, NAN), std::invalid_argument);
    AnimationClip clip("c", 1);
    EXPECT_THROW(clip.SetCurve("", AnimatedProperty::PositionX, AnimationCurve{}), std::invalid_argument);
}

AnimationCurve Line(float from, float to, float length) {
    AnimationCurve c;
    c.AddKey(0, from).AddKey(length, to);
    return c;
}

class MotionTest : public gunsim::test::EngineTest {
  public:
    void SetUp() override {
        EngineTest::SetUp();
        gun = GameObject::Create("gun");
        gun->AddComponent<RectTransform>();
        slide = gun->AddChild(GameObject::CreateDetached("slide"));
        slide->AddComponent<RectTransform>();
        picture = slide->AddComponent<Image>();
        slide->transform()->localPosition = {5, 7, 0};
        animator = gun->AddComponent<Animator>();
        shots = gun->AddComponent<Shots>();
    }
    float SlideX() const { return slide->transform()->localPosition.x; }

    GameObject* gun = nullptr;
    GameObject* slide = nullptr;
    Image* picture = nullptr;
    Animator* animator = nullptr;
    Shots* shots = nullptr;
};

TEST_F(MotionTest, AStateMovesItsObjectAndChildrenAndPutsThemBackAtRestAfterwards) {
    auto idle = std::make_shared<AnimationClip>("idle", 1.f, true);
    auto cycle = std::make_shared<AnimationClip>("cycle", 0.5f, true);
    cycle->SetCurve("slide", AnimatedProperty::PositionX, Line(0, -20, 0.5f));
    cycle->SetCurve("", AnimatedProperty::Rotation, Line(0, 8, 0.5f));
    cycle->SetCurve("slide", AnimatedProperty::ColorA, Line(1, 0, 0.5f));
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("idle", idle);
    c->AddState("cycle", cycle);
    c->AddTransition("idle", "cycle").AddCondition(AnimatorConditionMode::Trigger, "go");
    c->AddTransition("cycle", "idle").AddCondition(AnimatorConditionMode::Trigger, "stop");
    animator->setRuntimeAnimatorController(c);
    Frames(1);
    EXPECT_FLOAT_EQ(SlideX(), 5) << "nothing moves before a state with curves";

    animator->SetTrigger("go");
    RunFor(0.25);  // halfway through the first pass
    EXPECT_NEAR(SlideX(), -10, 0.7f);
    EXPECT_NEAR(gun->transform()->localEulerAngles.z, 4, 0.3f);
    EXPECT_NEAR(picture->color.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(slide->transform()->localPosition.y, 7) << "properties without a curve stay";
    RunFor(0.5);  // a whole pass later: the loop wrapped to the same point
    EXPECT_NEAR(SlideX(), -10, 0.7f);

    animator->SetTrigger("stop");
    Frames(1);
    EXPECT_FLOAT_EQ(SlideX(), 5) << "back at rest";
    EXPECT_FLOAT_EQ(gun->transform()->localEulerAngles.z, 0);
    EXPECT_FLOAT_EQ(picture->color.a, 1);
}

TEST_F(MotionTest, AOneShotClipStopsAtItsEnd) {
    auto kick = std::make_shared<AnimationClip>("kick", 0.2f);
    AnimationCurve back;
    back.AddKey(0, 0, Ease::EaseOut).AddKey(0.05f, -12, Ease::Spring).AddKey(0.2f, -3);
    kick->SetCurve("slide", AnimatedProperty::PositionX, back);
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("kick", kick);
    animator->setRuntimeAnimatorController(c);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(SlideX(), -3) << "held at the last key once the clip has played";
}

// The base layer keeps the firearm's timing: a looping shoot state that fires at the end of
// each pass. A kick layer moved by its own trigger plays its whole motion even when the
// trigger is released in the very next frame, and adds no shot.
TEST_F(MotionTest, AKickLayerPlaysWholeWhileTheBaseLayerKeepsItsTiming) {
    auto shoot = std::make_shared<AnimationClip>("shoot", 0.25f, true);
    shoot->AddEvent(0.25f, "EffectOn");
    auto base = std::make_shared<AnimatorController>("gun");
    base->AddState("idle", std::make_shared<AnimationClip>("idle", 1.f, true));
    base->AddState("shoot", shoot);
    base->AddTransition("idle", "shoot").AddCondition(AnimatorConditionMode::Trigger, "shoot");
    base->AddTransition("shoot", "idle").AddCondition(AnimatorConditionMode::Trigger, "idle");

    auto kickClip = std::make_shared<AnimationClip>("kick", 0.2f);
    AnimationCurve back;
    back.AddKey(0, 0, Ease::EaseOut).AddKey(0.04f, -20, Ease::EaseOut).AddKey(0.2f, 0);
    kickClip->SetCurve("slide", AnimatedProperty::PositionX, back);
    auto layer = std::make_shared<AnimatorController>("kick");
    layer->AddState("rest", std::make_shared<AnimationClip>("rest", 1.f, true));
    layer->AddState("kick", kickClip);
    layer->AddAnyStateTransition("kick").AddCondition(AnimatorConditionMode::Trigger, "kick");
    layer->AddTransition("kick", "rest").ExitTime(1.f);
    base->AddLayer(layer);
    animator->setRuntimeAnimatorController(base);

    animator->SetTrigger("shoot");
    animator->SetTrigger("kick");
    Frames(1);
    animator->SetTrigger("idle");
    Frames(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "idle");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "kick");
    EXPECT_LT(SlideX(), 5 - 10) << "the kick goes on after the release";
    RunFor(0.3);
    EXPECT_FLOAT_EQ(SlideX(), 5);
    EXPECT_EQ(shots->count, 0);

    // Held: one EffectOn per pass, as without any motion.
    animator->SetTrigger("shoot");
    RunFor(1.1);
    EXPECT_EQ(shots->count, 4);
}

// Leaving a state part way through its motion with a duration mixes from where the motion
// was into the next state: no frame jumps by more than the motion moves on its own.
TEST_F(MotionTest, ATransitionWithADurationMixesWithoutAJump) {
    auto spin = std::make_shared<AnimationClip>("spin", 0.5f, true);
    spin->SetCurve("slide", AnimatedProperty::Rotation, Line(0, 180, 0.5f));
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("idle", std::make_shared<AnimationClip>("idle", 1.f, true));
    c->AddState("spin", spin);
    c->AddTransition("idle", "spin").AddCondition(AnimatorConditionMode::Trigger, "go");
    c->AddTransition("spin", "idle").AddCondition(AnimatorConditionMode::Trigger, "stop").Duration(0.2f);
    animator->setRuntimeAnimatorController(c);
    animator->SetTrigger("go");
    RunFor(0.2);
    animator->SetTrigger("stop");
    float last = slide->transform()->localEulerAngles.z;
    ASSERT_GT(last, 50);
    float largest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        const float now = slide->transform()->localEulerAngles.z;
        largest = std::max(largest, std::abs(now - last));
        last = now;
    }
    EXPECT_LT(largest, 20.f) << "a spin of 6 degrees a frame mixed out over 12 frames";
    EXPECT_FLOAT_EQ(last, 0);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "idle") << "the state changed at once";
}

TEST_F(MotionTest, ACopyMovesItsOwnChildren) {
    auto cycle = std::make_shared<AnimationClip>("cycle", 0.5f);
    cycle->SetCurve("slide", AnimatedProperty::PositionX, Line(0, -20, 0.5f));
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("cycle", cycle);
    animator->setRuntimeAnimatorController(c);
    gun->SetActive(false);
    GameObject* copy = Instantiate(gun);
    copy->SetActive(true);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(copy->transform()->Find("slide")->localPosition.x, -20);
    EXPECT_FLOAT_EQ(SlideX(), 5) << "the inactive original stays";
}

}  // namespace
