/*
 * Checks two notification buses with different rules, and the game state announcements that travel
 * over the first. The game::Observer instance holds an object and method once per topic and lets a
 * listener's exception through to the notifier. ZELK::Observer is a component that calls
 * duplicates as often as they were subscribed, logs an exception and carries on. The state tests
 * set phases through GameConfig and watch them arrive at components derived from BaseGameState.
 */
#include "foundation/Observer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/BaseGameState.h"
#include "foundation/GameConfig.h"
#include "foundation/ObserverKey.h"
#include "foundation/ZELK/Observer.h"
#include "tests/foundation/DebugPanel.h"
#include "tests/harness/Harness.h"

namespace {

using game::CallBackObserver;

struct Listener {
    int calls = 0;
    std::any last;
    void OnTopic(std::any data) {
        ++calls;
        last = std::move(data);
    }
    void Fail(std::any) {
        // Counted before the throw, so a failing call still shows up in calls.
        ++calls;
        throw std::runtime_error("listener broke");
    }
};

// The global bus lives for the run, so each test uses topics of its own.
TEST(GlobalBus, SameMethodOnSameObjectIsHeldOnce) {
    Listener a, b;
    auto& bus = game::Observer::Instance();
    bus.AddObserver("once", {&a, &Listener::OnTopic});
    bus.AddObserver("once", {&a, &Listener::OnTopic});
    bus.AddObserver("once", {&b, &Listener::OnTopic});
    bus.Notify("once", 7);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(std::any_cast<int>(a.last), 7);

    bus.RemoveObserver("once", {&a, &Listener::OnTopic});
    bus.Notify("once");
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
    // Notify without a payload hands over an empty any, which replaces the 7 from the first round.
    EXPECT_FALSE(b.last.has_value());
}

TEST(GlobalBus, ErrorReachesTheNotifierAndUnknownTopicsAreQuiet) {
    Listener failing;
    auto& bus = game::Observer::Instance();
    bus.AddObserver("failing", {&failing, &Listener::Fail});
    EXPECT_THROW(bus.Notify("failing", 1), std::runtime_error);
    EXPECT_NO_THROW(bus.Notify("nobody listens here"));
    EXPECT_NO_THROW(bus.RemoveObserver("never added", {&failing, &Listener::OnTopic}));
}

class KitBusTest : public gunsim::test::EngineTest {
  protected:
    // Each call creates another object with a bus of its own. A test that needs the same bus twice
    // has to keep the reference or chain its calls.
    ZELK::Observer& bus() { return *engine::GameObject::Create("bus")->AddComponent<ZELK::Observer>(); }
};

TEST_F(KitBusTest, DuplicatesAreCalledAsOftenAsSubscribed) {
    Listener a;
    ZELK::Observer& kit = bus();
    kit.Subcribe("LAN_1ST", {&a, &Listener::OnTopic}).Subcribe("LAN_1ST", {&a, &Listener::OnTopic});
    kit.Notify("LAN_1ST", true);
    EXPECT_EQ(a.calls, 2);
    EXPECT_TRUE(std::any_cast<bool>(a.last));

    // One removal takes away one of the two equal subscriptions, so this round adds a single call:
    // 2 + 1 = 3.
    kit.UnSubcribe("LAN_1ST", {&a, &Listener::OnTopic}).Notify("LAN_1ST", false);
    EXPECT_EQ(a.calls, 3);
    kit.UnSubcribe("no such key", {&a, &Listener::OnTopic}).Notify("no such key", 1);
    EXPECT_EQ(a.calls, 3);
}

TEST_F(KitBusTest, AFailingCallbackIsLoggedAndTheRestStillRun) {
    engine::Text* panel = gunsim::test::MakeDebugPanel();
    Listener failing, after;
    // The failing listener is subscribed first, so a call to the second one proves that the loop
    // went on after the exception.
    bus()
        .Subcribe("key", {&failing, &Listener::Fail})
        .Subcribe("key", {&after, &Listener::OnTopic})
        .Notify("key", 1);

    EXPECT_EQ(after.calls, 1);
    // The logged line names the key, the exception's type and its message.
    EXPECT_TRUE(
        log().HasLine(engine::LogLevel::Error,
                      "[Brasq3rdLib]====>Notify action on key key error: std::runtime_error: listener "
                      "broke<===="));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1u);
    // The engine's own log, not the tagged one: nothing reaches the panel.
    EXPECT_EQ(panel->text, "");
}

struct PhaseWatcher : game::BaseGameState {
    std::vector<Common::GamePhase> phases;
    int stateChanges = 0;

  protected:
    void GamePhaseChanged(Common::GamePhase phase) override { phases.push_back(phase); }
    void GameStateChanged() override { ++stateChanges; }
};

class GameStateTest : public gunsim::test::EngineTest {
  protected:
    void TearDown() override {
        // The phase is static and outlives the world. Left at Play, it would fail the defaults
        // test at the end, which expects None.
        game::GameConfig::setGamePhase(Common::GamePhase::None);
        EngineTest::TearDown();
    }
};

TEST_F(GameStateTest, PhaseAnnouncementsReachEveryLiveListenerUntilItIsDestroyed) {
    auto* first = engine::GameObject::Create("a")->AddComponent<PhaseWatcher>();
    engine::GameObject* leaving = engine::GameObject::Create("b");
    auto* second = leaving->AddComponent<PhaseWatcher>();

    game::GameConfig::setGamePhase(Common::GamePhase::Pause);
    EXPECT_EQ(game::GameConfig::gamePhase(), Common::GamePhase::Pause);
    EXPECT_EQ(first->phases, std::vector{Common::GamePhase::Pause});
    EXPECT_EQ(second->phases, std::vector{Common::GamePhase::Pause});

    // From here on second points to a component about to be destroyed, so the checks below read
    // first alone.
    engine::Destroy(leaving);
    Frames(1);
    game::GameConfig::setGamePhase(Common::GamePhase::Play);
    // The state topic is a signal without data: the string payload is accepted and not looked at,
    // unlike the phase payload in the next test.
    game::Observer::Instance().Notify(game::ObserverKey::GameStateUpdated, std::string("ignored"));
    EXPECT_EQ(first->phases, (std::vector{Common::GamePhase::Pause, Common::GamePhase::Play}));
    EXPECT_EQ(first->stateChanges, 1);
}

TEST_F(GameStateTest, APhasePayloadOfAnotherTypeIsAnError) {
    engine::GameObject::Create("a")->AddComponent<PhaseWatcher>();
    // any_cast wants the exact type, so an int is refused even where its number would match a
    // phase. The exception passes through the bus to whoever notified.
    EXPECT_THROW(game::Observer::Instance().Notify(game::ObserverKey::GamePhaseUpdated, 2),
                 std::bad_any_cast);
}

// No fixture sets these values up: they are read as the tests before have left them, so a test
// that changes one has to put it back.
TEST(GameConfig, FlagsKeepTheirDefaultsUntilSet) {
    EXPECT_TRUE(game::GameConfig::autoPlay());
    EXPECT_FALSE(game::GameConfig::IsTutorial());
    EXPECT_EQ(game::GameConfig::gamePhase(), Common::GamePhase::None);
}

}  // namespace
