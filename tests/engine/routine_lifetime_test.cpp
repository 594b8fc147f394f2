// Routines, delayed calls and tasks must never outlive what they belong to, and the engine's
// walks over routines and components must survive the hooks they run changing them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "tests/harness/Harness.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class RoutineLifetimeTest : public gunsim::test::EngineTest {};

int lateCalls = 0;

Coroutine CountAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    ++lateCalls;
}

// Starts more work from its OnDestroy, as a clean-up that schedules a last effect might.
class LastWords : public Component {
  public:
    explicit LastWords(bool asInvoke) : _asInvoke(asInvoke) {}
    void OnDestroy() override {
        if (_asInvoke) {
            Invoke("Late", 0.1f, [] { ++lateCalls; });
        } else {
            StartCoroutine(CountAfter(0.1f));
        }
    }

  private:
    bool _asInvoke;
};

TEST_F(RoutineLifetimeTest, WorkStartedInOnDestroyEndsWithTheComponent) {
    struct Case {
        const char* name;
        bool asInvoke;
        bool destroyObject;
    };
    for (const Case& c : std::vector<Case>{{"delayed call, component destroyed", true, false},
                                           {"delayed call, object destroyed", true, true},
                                           {"routine, component destroyed", false, false},
                                           {"routine, object destroyed", false, true}}) {
        SCOPED_TRACE(c.name);
        lateCalls = 0;
        auto* object = GameObject::Create("dying");
        auto* component = object->AddComponent<LastWords>(c.asInvoke);
        if (c.destroyObject) {
            Destroy(object);
        } else {
            Destroy(component);
        }
        RunFor(1.0);
        EXPECT_EQ(lateCalls, 0);
        EXPECT_EQ(engine().routines().running(), 0u);
    }
}

class Looper : public Component {
  public:
    int turns = 0;
    Coroutine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++turns;
        }
    }
};

TEST_F(RoutineLifetimeTest, AWaitConditionThatStopsOtherRoutinesLeavesThePassWhole) {
    auto* judge = GameObject::Create("judge")->AddComponent<Looper>();
    auto* victim = GameObject::Create("victim")->AddComponent<Looper>();
    auto* bystander = GameObject::Create("bystander")->AddComponent<Looper>();
    bool judged = false;
    judge->StartCoroutine([](Looper* other, bool* done) -> Coroutine {
        WaitUntil stopped{[other] {
            other->StopAllCoroutines();
            return true;
        }};
        co_await stopped;
        *done = true;
    }(victim, &judged));
    victim->StartCoroutine(victim->Loop());
    bystander->StartCoroutine(bystander->Loop());
    Frames(3);
    EXPECT_TRUE(judged);
    EXPECT_EQ(victim->turns, 0);
    EXPECT_EQ(bystander->turns, 3);
}

// Adds a marker to its own object while that object is being destroyed.
class LeavesAMarker : public Component {
  public:
    void OnDestroy() override { gameObject()->AddComponent<Component>(); }
};

class CountsItsEnd : public Component {
  public:
    explicit CountsItsEnd(int* ends) : _ends(ends) {}
    void OnDestroy() override { ++*_ends; }

  private:
    int* _ends;
};

TEST_F(RoutineLifetimeTest, OnDestroyThatAddsAComponentStillEndsEverySibling) {
    int ends = 0;
    auto* object = GameObject::Create("crowded");
    object->AddComponent<LeavesAMarker>();
    // Sixteen components in all, so that the marker makes the list move to larger storage.
    for (int i = 0; i < 14; ++i)
        object->AddComponent<CountsItsEnd>(&ends);
    Destroy(object);
    Frames(1);
    EXPECT_EQ(ends, 14);
}

// Counts its frames in a routine and its half-seconds in a delayed call, into counters that
// outlive it.
class Ticker : public Component {
  public:
    Ticker(int* frames, int* calls) : _frames(frames), _calls(calls) {}
    void Start() override {
        StartCoroutine(Tick());
        Repeat();
    }

  private:
    Coroutine Tick() {
        for (;;) {
            co_await NextFrame{};
            ++*_frames;
        }
    }
    void Repeat() {
        Invoke("repeat", 0.5f, [this] {
            ++*_calls;
            Repeat();
        });
    }
    int* _frames;
    int* _calls;
};

TEST_F(RoutineLifetimeTest, DestroyedSiblingsStopTheirRoutinesAndTheRestKeepTheirsAndTheirOrder) {
    auto* holder = GameObject::Create("holder");
    std::vector<int> frames(6), calls(6);
    std::vector<GameObject*> children;
    for (int i = 0; i < 6; ++i) {
        auto* child = GameObject::Create("c" + std::to_string(i));
        child->SetParent(holder);
        child->AddComponent<Ticker>(&frames[static_cast<size_t>(i)], &calls[static_cast<size_t>(i)]);
        children.push_back(child);
    }
    Frames(2);
    for (int i : {0, 2, 3})
        Destroy(children[static_cast<size_t>(i)]);
    Destroy(children[5]->GetComponent<Ticker>());
    Frames(1);
    const std::vector<int> framesAtEnd = frames;
    const std::vector<int> callsAtEnd = calls;
    RunFor(2.0);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("c" + std::to_string(i));
        const bool stopped = i == 0 || i == 2 || i == 3 || i == 5;
        EXPECT_EQ(frames[i] == framesAtEnd[i], stopped);
        EXPECT_EQ(calls[i] == callsAtEnd[i], stopped);
    }
    // Two routines each (the loop and the pending delayed call) for the two tickers left.
    EXPECT_EQ(engine().routines().running(), 4u);

    // The survivors keep their order and places, and the list takes new children where asked.
    auto names = [&] {
        std::string all;
        for (auto& child : holder->children())
            all += child->name() + " ";
        return all;
    };
    EXPECT_EQ(names(), "c1 c4 c5 ");
    EXPECT_EQ(children[5]->transform()->GetSiblingIndex(), 2);
    GameObject::Create("n")->SetParent(holder, 1);
    children[5]->transform()->SetAsFirstSibling();
    EXPECT_EQ(names(), "c5 c1 n c4 ");
    EXPECT_EQ(children[4]->transform()->GetSiblingIndex(), 3);
}

// A tree freed without going through Destroy (a template dropped by its owner) takes the
// routines and delayed calls of its components with it, and those left elsewhere run on.
TEST_F(RoutineLifetimeTest, AFreedDetachedTreeEndsItsRoutines) {
    lateCalls = 0;
    auto tree = GameObject::CreateDetached("template");
    GameObject* part = tree->AddChild(GameObject::CreateDetached("part"));
    auto* kept = GameObject::Create("kept")->AddComponent<Component>();
    for (Component* owner : {tree->AddComponent<Component>(), part->AddComponent<Component>(), kept}) {
        owner->StartCoroutine(CountAfter(0.1f));
        owner->Invoke("Late", 0.1f, [] { ++lateCalls; });
    }
    EXPECT_EQ(engine().routines().running(), 6u);
    tree.reset();
    EXPECT_EQ(engine().routines().running(), 2u);
    RunFor(0.5);
    EXPECT_EQ(lateCalls, 2) << "only the kept component's routine and call ran";
}

TEST_F(RoutineLifetimeTest, ASecondEngineEndingLeavesTheFirstEnginesTasksRunning) {
    bool finished = false;
    auto wait = [](bool* done) -> Task<void> {
        co_await Delay(100ms);
        *done = true;
    };
    (void)wait(&finished);  // dropped: it runs on by itself
    { Engine other; }
    RunFor(0.5);
    EXPECT_TRUE(finished);
}

}  // namespace

namespace {

class StartsAfterIt : public Component {
  public:
    explicit StartsAfterIt(bool* started) : _started(started) {}
    void Start() override { *_started = true; }

  private:
    bool* _started;
};

class DestroysAnotherAtStart : public Component {
  public:
    explicit DestroysAnotherAtStart(GameObject* other) : _other(other) {}
    void Start() override { DestroyImmediate(_other); }

  private:
    GameObject* _other;
};

TEST_F(RoutineLifetimeTest, AnObjectDestroyedAtOnceByAStartNeverStarts) {
    bool started = false;
    auto* victim = GameObject::Create("victim");
    GameObject::Create("destroyer")->AddComponent<DestroysAnotherAtStart>(victim);
    victim->AddComponent<StartsAfterIt>(&started);  // waits for its Start behind the destroyer's
    Frames(2);
    EXPECT_FALSE(started);
}

}  // namespace
