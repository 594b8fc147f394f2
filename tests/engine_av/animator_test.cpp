// The animator: trigger and exit-time transitions, clip lengths by name, and animation events
// fired at their times, loop after loop, while a state is held.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Writes down each event with the game time of the frame it came in.
class EventLog : public Component, public IAnimationEventReceiver {
  public:
    struct Call {
        std::string function;
        float time;
    };
    void OnAnimationEvent(const std::string& function) override {
        // Thrown before the call is recorded, so a failing event leaves no entry in the list.
        if (function == "Explode") throw std::runtime_error("boom");
        calls.push_back({function, Time::time()});
    }
    // Drops the times, for tests that compare only which events came and in what order.
    std::vector<std::string> Functions() const {
        std::vector<std::string> names;
        for (const auto& call : calls)
            names.push_back(call.function);
        return names;
    }
    std::vector<Call> calls;
};

// A firearm's controller: idle, a looping shoot state that fires at its end while the trigger
// is held, and a reload reachable from anywhere that goes back to idle when its clip ends.
std::shared_ptr<AnimatorController> GunController() {
    auto idle = std::make_shared<AnimationClip>("idle", 1.f, true);
    auto shoot = std::make_shared<AnimationClip>("shoot", 0.25f, true);
    // The events are added out of time order on purpose or not, it makes no difference: they fire
    // by time, EffectOff at 0.1 s and then EffectOn at 0.25 s, the very end of the loop.
    shoot->AddEvent(0.25f, "EffectOn").AddEvent(0.1f, "EffectOff");
    auto reload = std::make_shared<AnimationClip>("r_reload", 1.5f);
    auto c = std::make_shared<AnimatorController>("gun");
    c->AddState("idle", idle);
    c->AddState("shoot", shoot);
    c->AddState("reload", reload);
    // Without an exit time the transition does not wait for the idle clip to end; the next frame
    // takes it.
    c->AddTransition("idle", "shoot").AddCondition(AnimatorConditionMode::Trigger, "shoot");
    c->AddTransition("shoot", "idle").AddCondition(AnimatorConditionMode::Trigger, "idle");
    c->AddAnyStateTransition("reload").AddCondition(AnimatorConditionMode::Trigger, "reload");
    // Exit time is a share of the clip, so 1 means the full 1.5 s. There is no condition, so
    // reload always leaves by itself.
    c->AddTransition("reload", "idle").ExitTime(1.f);
    return c;
}

class AnimatorTest : public gunsim::test::EngineTest {
  public:
    // The log sits on the same object as the animator, which is how it comes to receive the
    // animation events. Tests that need another controller replace the one set here.
    void SetUp() override {
        EngineTest::SetUp();
        auto* gun = GameObject::Create("gun");
        animator = gun->AddComponent<Animator>();
        events = gun->AddComponent<EventLog>();
        animator->setRuntimeAnimatorController(GunController());
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }

    Animator* animator = nullptr;
    EventLog* events = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndAreUsedUp) {
    EXPECT_EQ(State(), "idle");
    animator->SetTrigger("idle");  // no way out of idle on it: it waits
    animator->SetTrigger("shoot");
    Frames(1);
    // The waiting "idle" would already allow the way out of shoot, yet this frame takes only one
    // of the two transitions.
    EXPECT_EQ(State(), "shoot");
    EXPECT_FALSE(animator->GetTrigger("shoot"));
    Frames(1);
    EXPECT_EQ(State(), "idle");  // the waiting "idle" was taken next
    EXPECT_FALSE(animator->GetTrigger("idle"));

    animator->SetTrigger("shoot");
    // Withdrawn before a frame could see it, so it must not start a shot later.
    animator->ResetTrigger("shoot");
    Frames(5);
    EXPECT_EQ(State(), "idle");
}

TEST_F(AnimatorTest, ATapSetsShootAndIdleInOneFrameAndFiresNoFurtherShot) {
    animator->SetTrigger("shoot");
    animator->SetTrigger("idle");
    // Shoot is entered in this frame and left in the next, far earlier than its first event at 0.1
    // s.
    Frames(1);
    EXPECT_EQ(State(), "shoot");
    Frames(1);
    EXPECT_EQ(State(), "idle");
    RunFor(2.0);
    EXPECT_EQ(std::count(events->Functions().begin(), events->Functions().end(), "EffectOn"), 0);
}

TEST_F(AnimatorTest, AHeldShootFiresOncePerLoopAtItsTimesUntilReleased) {
    animator->SetTrigger("shoot");
    RunFor(1.1);
    std::vector<float> shots;
    for (const auto& call : events->calls) {
        if (call.function == "EffectOn") shots.push_back(call.time);
    }
    // 1.1 s holds four full loops of 0.25 s; the fifth shot would be due at 1.25 s.
    ASSERT_EQ(shots.size(), 4u);
    // Shots are due at 0.25, 0.5, 0.75 and 1.0 s. The log holds the time of the frame, not of the
    // event, so each may be off by up to one frame.
    for (size_t i = 0; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i], 0.25f * static_cast<float>(i + 1), 1.f / 60);
    // Normalized time keeps counting across loops: 1.1 / 0.25 is 4.4, not 0.4.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.1f / 0.25f, 0.1f);

    animator->SetTrigger("idle");
    // Counted before the next frame, so that the frame which leaves shoot is also held to firing
    // nothing.
    const size_t before = events->calls.size();
    RunFor(2.0);
    EXPECT_EQ(events->calls.size(), before);
}

TEST_F(AnimatorTest, ALongFrameFiresEveryEventItCoversInOrder) {
    animator->SetTrigger("shoot");
    // A short step first, to enter shoot before the long one.
    engine().Step(1.0 / 60);
    engine().Step(0.6);  // from 1/60 s to 0.617 s into the shoot loop
    // The span covers EffectOff at 0.1, 0.35 and 0.6 s and EffectOn at 0.25 and 0.5 s, so the two
    // alternate across the loop ends.
    EXPECT_EQ(events->Functions(),
              (std::vector<std::string>{"EffectOff", "EffectOn", "EffectOff", "EffectOn", "EffectOff"}));
}

TEST_F(AnimatorTest, ReloadRunsItsClipThenGoesOnInIdleWithTheRestOfTheFrame) {
    animator->SetTrigger("shoot");
    // Reload is asked for from within shoot, which has no transition of its own to it; the
    // any-state one has to serve.
    Frames(3);
    animator->SetTrigger("reload");
    Frames(1);
    const auto info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("reload"));
    EXPECT_EQ(info.length, 1.5f);
    EXPECT_FALSE(info.loop);

    engine().Step(2.0);  // 1/60 s into reload before; the clip ends 1.483 s into this frame
    EXPECT_EQ(State(), "idle");
    // Of 2 s plus 1/60 s, the reload clip uses 1.5 s, and the remaining 0.517 s is played in idle.
    // The idle clip lasts 1 s, so its normalized time equals the seconds.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2.0 + 1.0 / 60 - 1.5, 1e-4);
}

TEST_F(AnimatorTest, TheControllerListsItsClipsWithTheirLengths) {
    // The search goes by the clip's name, r_reload, which differs from the name of its state,
    // reload.
    const auto clips = animator->runtimeAnimatorController()->animationClips();
    auto reload =
        std::find_if(clips.begin(), clips.end(), [](const auto& c) { return c->name() == "r_reload"; });
    ASSERT_NE(reload, clips.end());
    EXPECT_EQ((*reload)->length(), 1.5f);
}

TEST_F(AnimatorTest, AShotThatRepeatsOnlyWhenTheTriggerIsSetAgainBeforeTheClipEnds) {
    auto shot = std::make_shared<AnimationClip>("single_shot", 0.2f);
    // The event lies exactly at the clip's end, the same moment at which the exit time opens, and
    // must still fire before the state is left.
    shot->AddEvent(0.2f, "EffectOn");
    auto c = std::make_shared<AnimatorController>("pistol");
    c->AddState("idle", std::make_shared<AnimationClip>("idle", 1.f, true));
    c->AddState("shoot", shot);
    c->AddTransition("idle", "shoot").AddCondition(AnimatorConditionMode::Trigger, "shoot");
    // Both ways out of shoot open at the clip's end. The one that needs the trigger is added ahead
    // of the unconditional one and has to win while the trigger is set.
    c->AddTransition("shoot", "shoot").ExitTime(1.f).AddCondition(AnimatorConditionMode::Trigger, "shoot");
    c->AddTransition("shoot", "idle").ExitTime(1.f);
    animator->setRuntimeAnimatorController(c);

    animator->SetTrigger("shoot");
    Frames(1);
    animator->SetTrigger("shoot");  // pressed again during the shot
    RunFor(1.0);
    // The second press waits until the first shot ends at 0.2 s and starts another. That uses it
    // up, so the second shot ends in idle.
    EXPECT_EQ(events->Functions(), (std::vector<std::string>{"EffectOn", "EffectOn"}));
    EXPECT_EQ(State(), "idle");
}

TEST_F(AnimatorTest, ABoolHoldsALoopingState) {
    auto c = std::make_shared<AnimatorController>("stun");
    c->AddState("idle", std::make_shared<AnimationClip>("idle", 1.f, true));
    c->AddState("spark", std::make_shared<AnimationClip>("spark", 0.5f, true));
    // Unlike a trigger, a bool is not used up by the transition: spark goes on looping, six times
    // in the 3 s below, until the value is changed.
    c->AddTransition("idle", "spark").AddCondition(AnimatorConditionMode::If, "firing");
    c->AddTransition("spark", "idle").AddCondition(AnimatorConditionMode::IfNot, "firing");
    animator->setRuntimeAnimatorController(c);

    animator->SetBool("firing", true);
    RunFor(3.0);
    EXPECT_EQ(State(), "spark");
    animator->SetBool("firing", false);
    Frames(1);
    EXPECT_EQ(State(), "idle");
}

TEST_F(AnimatorTest, AFailingReceiverIsReportedAndTheOthersStillRun) {
    auto clip = std::make_shared<AnimationClip>("burst", 1.f);
    clip->AddEvent(0.1f, "Explode").AddEvent(0.2f, "EffectOn");
    auto c = std::make_shared<AnimatorController>("burst");
    // The only state, without transitions, so the animator starts in it with no trigger needed.
    c->AddState("burst", clip);
    animator->setRuntimeAnimatorController(c);
    RunFor(0.5);
    // Both events fall within the 0.5 s. The exception from the one at 0.1 s must not keep the one
    // at 0.2 s from arriving.
    EXPECT_EQ(events->Functions(), std::vector<std::string>{"EffectOn"});
    EXPECT_EQ(log().Count(LogLevel::Error), 1u);
}

TEST_F(AnimatorTest, CopiesShareTheControllerAndPlayOnTheirOwn) {
    auto copy = Instantiate(animator->gameObject())->GetComponent<Animator>();
    // The same controller object, not an equal one. Triggers and the current state belong to each
    // animator, as the checks below show.
    EXPECT_EQ(copy->runtimeAnimatorController(), animator->runtimeAnimatorController());
    copy->SetTrigger("shoot");
    Frames(1);
    EXPECT_EQ(copy->GetCurrentAnimatorStateInfo().name, "shoot");
    EXPECT_EQ(State(), "idle");
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStill) {
    animator->SetTrigger("shoot");
    Frames(1);
    animator->setEnabled(false);
    RunFor(1.0);
    // The one frame in shoot ended before the event at 0.1 s; the second spent disabled would have
    // covered four loops.
    EXPECT_TRUE(events->calls.empty());
    animator->setEnabled(true);  // back to the default state; the trigger was used already
    EXPECT_EQ(State(), "idle");
}

}  // namespace
