// Routines and tasks on the simulated clock.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/harness/Harness.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Runs routines and tasks on a simulated clock, so waits can be checked to the frame. Routines are
// started on a component and end with its object, which is why even an empty component is needed
// as an owner. Tasks have no such owner: they run on when their result is dropped, and either a
// task or a routine can await them.
class Runner : public Component {};

class TimeTest : public gunsim::test::EngineTest {};

// Writes through pointers to the caller's locals after each wait, so those must outlive the
// routine. The three waits of 0.5 s put doneAt at 1.5.
Coroutine Ticker(int* ticks, float* doneAt) {
    for (int i = 0; i < 3; ++i) {
        co_await WaitForSeconds{0.5f};
        ++*ticks;
    }
    *doneAt = Time::time();
}

TEST_F(TimeTest, RoutinesWaitScaledTimeAndNestedRoutinesRunFirst) {
    auto* runner = GameObject::Create("runner")->AddComponent<Runner>();
    int ticks = 0;
    float doneAt = -1;
    std::vector<std::string> order;
    // Everything is passed as a parameter, which the coroutine keeps in its own frame. Captures
    // would live in this temporary lambda, gone at the end of the statement while the routine is
    // still waiting.
    runner->StartCoroutine([](std::vector<std::string>* out, int* t, float* d) -> Coroutine {
        out->push_back("outer begins");
        co_await Ticker(t, d);
        out->push_back("outer ends");
    }(&order, &ticks, &doneAt));
    // StartCoroutine runs the body up to its first wait before it returns, so the first entry is
    // there without any frame.
    EXPECT_EQ(order, std::vector<std::string>{"outer begins"});
    RunFor(1.0);
    EXPECT_EQ(ticks, 2);
    RunFor(1.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(doneAt, 1.5f, 1e-4);
    EXPECT_EQ(order.back(), "outer ends");
}

TEST_F(TimeTest, RoutinesStopWithTheirObject) {
    struct Waiter : Component {
        int* resumed = nullptr;
        Coroutine Wait() {
            co_await WaitForSeconds{1.f};
            ++*resumed;
        }
    };
    int resumed = 0;
    auto* deactivated = GameObject::Create("deactivated")->AddComponent<Waiter>();
    auto* destroyed = GameObject::Create("destroyed")->AddComponent<Waiter>();
    auto* disabledOnly = GameObject::Create("disabled")->AddComponent<Waiter>();
    for (auto* w : {deactivated, destroyed, disabledOnly}) {
        w->resumed = &resumed;
        w->StartCoroutine(w->Wait());
    }
    deactivated->gameObject()->SetActive(false);
    Destroy(destroyed->gameObject());
    disabledOnly->setEnabled(false);  // disabling a component does not stop its routines
    RunFor(2.0);
    // The three waiters share one counter, so 1 means that only the routine of the disabled
    // component finished.
    EXPECT_EQ(resumed, 1);
}

TEST_F(TimeTest, InvokeCallsAfterTheDelayUnlessCancelled) {
    auto* runner = GameObject::Create("runner")->AddComponent<Runner>();
    int called = 0;
    runner->Invoke("Hide", 0.5f, [&] { ++called; });
    // Adds 10 rather than 1, so the total tells which of the two calls ran.
    runner->Invoke("Other", 0.5f, [&] { called += 10; });
    EXPECT_TRUE(runner->IsInvoking("Hide"));
    runner->CancelInvoke("Other");
    // 0.5 s is 30 frames at 60 per second: after 29 the call is still due, and the next one makes
    // it.
    Frames(29);
    EXPECT_EQ(called, 0);
    Frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(runner->IsInvoking("Hide"));
}

// Adds up the requested delays rather than reading the clock, so the loop takes 240000 / 500 = 480
// turns however long each wait lasts. Any drift shows in the caller's frame count instead.
Task<int> PollFor240Seconds(int* waits) {
    double countTime = 0;
    while (countTime < 240000) {
        countTime += 500;
        ++*waits;
        co_await Delay(500ms);
    }
    co_return *waits;
}

TEST_F(TimeTest, A240SecondLoopOf500msDelaysTakesExactly480Waits) {
    int waits = 0;
    auto task = PollFor240Seconds(&waits);
    int frames = 0;
    // The limit lies above the 14400 frames expected, so a task that never completes fails the
    // checks instead of hanging the test.
    while (!task.IsCompleted() && frames < 20000) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(waits, 480);
    // Each 500 ms wait is exactly 30 frames at 60 per second: 240 s, not a frame more.
    EXPECT_EQ(frames, 480 * 30);
}

TEST_F(TimeTest, TasksAwaitEachOtherAndFailuresReachOnlyAwaiters) {
    auto failing = []() -> Task<int> {
        co_await Delay(100ms);
        throw std::runtime_error("lost");
    };
    std::string seen;
    // This lambda captures by reference and is resumed later, so it is kept in a named variable
    // that lives until the frames have run.
    auto awaiting = [&]() -> Task<void> {
        try {
            co_await failing();
        } catch (const std::exception& e) {
            seen = e.what();
        }
    };
    auto outer = awaiting();
    (void)failing();  // dropped: it ends silently
    RunFor(0.5);
    EXPECT_TRUE(outer.IsCompleted());
    EXPECT_EQ(seen, "lost");
    // The dropped task threw as well, yet its failure must not reach the log as an error.
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

TEST_F(TimeTest, TimeScaleSlowsGameTimeOnly) {
    Time::setTimeScale(0.5f);
    // RunFor counts unscaled seconds: 2.0 of them at half scale move the game time by 1.0.
    RunFor(2.0);
    EXPECT_NEAR(Time::time(), 1.0, 1e-3);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-3);
}

}  // namespace

namespace {

class WaitUntilTest : public gunsim::test::EngineTest {};

// A capturing predicate, named before the co_await as the awaiter's note asks.
TEST_F(WaitUntilTest, ResumesInTheFirstLaterFrameThePredicateHolds) {
    struct Waiter : Component {
        bool ready = false;
        std::string resumedWith;
        // The tag is taken by value, so the routine owns its copy across the wait, and the
        // predicate holds another.
        Coroutine Wait(std::string tag) {
            WaitUntil isReady{[this, tag] { return ready && !tag.empty(); }};
            co_await isReady;
            resumedWith = tag;
        }
    };
    auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    waiter->ready = true;  // already true: still waits for a later frame
    waiter->StartCoroutine(waiter->Wait(std::string(64, 'x')));
    // The predicate was true from the start, but the routine must not have passed the wait before
    // a frame has run.
    EXPECT_TRUE(waiter->resumedWith.empty());
    Frames(1);
    EXPECT_EQ(waiter->resumedWith, std::string(64, 'x'));
}

}  // namespace

namespace {

class RoutineAwaitsTaskTest : public gunsim::test::EngineTest {};

Task<int> FetchInASecond() {
    co_await Delay(1000ms);
    co_return 7;
}

// Both forms: a task held by the routine, and the temporary of a call.
TEST_F(RoutineAwaitsTaskTest, ARoutineGoesOnOnlyOnceTheTaskItAwaitsHasEnded) {
    auto* runner = GameObject::Create("runner")->AddComponent<Runner>();
    int held = 0;
    int called = 0;
    // The task is already running when it is handed over; the routine keeps it in its parameter
    // until it ends.
    runner->StartCoroutine(
        [](int* out, Task<int> pending) -> Coroutine { *out = co_await pending; }(&held, FetchInASecond()));
    runner->StartCoroutine([](int* out) -> Coroutine { *out = co_await FetchInASecond(); }(&called));
    int stopped = 0;  // a routine stopped while it waits is not woken by the task's end
    runner->StopCoroutine(
        runner->StartCoroutine([](int* out) -> Coroutine { *out = co_await FetchInASecond(); }(&stopped)));
    RunFor(0.5);
    EXPECT_EQ(held + called, 0);
    // Brings the total to 1.1 s, just past the one-second delay.
    RunFor(0.6);
    EXPECT_EQ(held, 7);
    EXPECT_EQ(called, 7);
    EXPECT_EQ(stopped, 0);
}

}  // namespace
