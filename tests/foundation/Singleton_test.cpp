/*
 * Checks the two kinds of singleton component. SingletonMono finds a placed instance or makes one
 * when asked; ZELK::Singleton only finds, and an empty read gives null and a log line. In both, a
 * second instance on another object costs that object its life. The tests place components, let a
 * frame pass so that destruction takes effect, and ask a Ref whether the object still exists,
 * since a raw pointer can't tell.
 */
#include "foundation/SingletonMono.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "foundation/Singleton.h"
#include "foundation/ZELK/Singleton.h"
#include "tests/harness/Harness.h"

// Manager types live in the game's namespace, as the real managers do, so that their
// singleton objects are named as the tools expect.
namespace game {
// Each manager passes itself as the template argument, which makes a separate base class per
// manager, so the on-demand and the placed one don't share an instance.
struct OnDemandManager : SingletonMono<OnDemandManager> {};
struct PlacedManager : SingletonMono<PlacedManager> {};
}  // namespace game

namespace ZELK {
struct KitManager : Singleton<KitManager> {};
}  // namespace ZELK

namespace {

using engine::GameObject;

// Compared with the log, so it has to agree with the text that the lookup writes, letter for
// letter and space for space.
constexpr const char* TooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
    "scene might fix it.";
constexpr const char* KitMissing = "[Brasq3rdLib]==> Singleton doesnt exist!!! <==";

class SingletonTest : public gunsim::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Two empty scenes are enough: each test starts in scene 0 and can load scene 1 to see
        // what outlives the change.
        engine::SceneManager::RegisterScene(0, "Start", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene(1, "Game", [](engine::Scene&) {});
        engine::SceneManager::LoadScene(0);
    }
};

TEST_F(SingletonTest, InstanceMakesOneSurvivingObjectWhenNoneIsPlaced) {
    auto* made = game::OnDemandManager::Instance();
    ASSERT_NE(made, nullptr);
    // The object is named after the type without its namespace.
    EXPECT_EQ(made->gameObject()->name(), "(singleton) OnDemandManager");
    EXPECT_EQ(game::OnDemandManager::Instance(), made);
    EXPECT_EQ(engine::FindObjectsOfType<game::OnDemandManager>().size(), 1u);

    engine::SceneManager::LoadScene(1);
    Frames(1);
    engine::Ref<game::OnDemandManager> survivor(made);
    EXPECT_TRUE(survivor);
    EXPECT_EQ(game::OnDemandManager::Instance(), made);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(SingletonTest, ASecondPlacedManagerDestroysItsOwnObject) {
    auto* first = GameObject::Create("first")->AddComponent<game::PlacedManager>();
    GameObject* second = GameObject::Create("second");
    second->AddComponent<game::PlacedManager>();
    // Taken while the object still exists; after the frame it reads as false if the object was
    // destroyed.
    engine::Ref<GameObject> secondRef(second);
    Frames(1);

    EXPECT_FALSE(secondRef);
    EXPECT_EQ(game::PlacedManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<game::PlacedManager>().size(), 1u);
}

TEST_F(SingletonTest, PlacedManagerDiesWithItsSceneAndIsForgotten) {
    auto* placed = GameObject::Create("placed")->AddComponent<game::PlacedManager>();
    ASSERT_EQ(game::PlacedManager::Instance(), placed);
    engine::Ref<game::PlacedManager> placedRef(placed);

    engine::SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_FALSE(placedRef);
    auto* next = game::PlacedManager::Instance();
    ASSERT_NE(next, nullptr);
    // The name shows that this instance was made on demand, so the placed one that died with scene
    // 0 was really forgotten.
    EXPECT_EQ(next->gameObject()->name(), "(singleton) PlacedManager");
}

TEST_F(SingletonTest, TwoActiveManagersFoundByALookupAreReported) {
    // Both components are in place before either wakes, so the first lookup sees two.
    auto tree = GameObject::CreateDetached("pair");
    // Under a detached root the components don't wake yet. Adding the root to the scene further
    // down wakes them with both already present.
    auto* left = tree->AddChild(GameObject::CreateDetached("left"))->AddComponent<game::PlacedManager>();
    tree->AddChild(GameObject::CreateDetached("right"))->AddComponent<game::PlacedManager>();
    engine::SceneManager::GetActiveScene()->AddRootGameObject(std::move(tree));
    Frames(1);

    // One report for the pair, not one for each component.
    EXPECT_EQ(log().Count(TooMany), 1u);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error, TooMany));
    // The first child in the tree remains the instance.
    EXPECT_EQ(game::PlacedManager::Instance(), left);
}

TEST_F(SingletonTest, KitSingletonOnlyFindsAndWarnsOnEveryEmptyRead) {
    EXPECT_EQ(ZELK::KitManager::Instant(), nullptr);
    // The second read is deliberate: the line is written on every empty read, so two reads give a
    // count of 2.
    EXPECT_EQ(ZELK::KitManager::Instant(), nullptr);
    EXPECT_EQ(log().Count(KitMissing), 2u);
    EXPECT_TRUE(engine::FindObjectsOfType<ZELK::KitManager>().empty());

    GameObject* root = GameObject::Create("kit");
    auto* registered = root->AddComponent<ZELK::KitManager>();
    EXPECT_EQ(ZELK::KitManager::Instant(), registered);
    // A successful read writes nothing, so the count stays at 2.
    EXPECT_EQ(log().Count(KitMissing), 2u);
}

TEST_F(SingletonTest, KitSingletonDestroysDuplicatesOnOtherObjectsOnly) {
    GameObject* root = GameObject::Create("kit");
    auto* registered = root->AddComponent<ZELK::KitManager>();
    root->AddComponent<ZELK::KitManager>();  // same object: kept, the first stays registered
    GameObject* other = GameObject::Create("other");
    other->AddComponent<ZELK::KitManager>();
    engine::Ref<GameObject> otherRef(other);
    Frames(1);

    EXPECT_FALSE(otherRef);
    // The duplicate on the root's own object survives, because destroying its object would take
    // the registered one with it.
    EXPECT_EQ(root->GetComponents<ZELK::KitManager>().size(), 2u);
    EXPECT_EQ(ZELK::KitManager::Instant(), registered);
}

TEST_F(SingletonTest, KitSingletonFindsAPlacedComponentAfterTheFirstWasDestroyed) {
    GameObject* first = GameObject::Create("kit");
    first->AddComponent<ZELK::KitManager>();
    engine::Destroy(first);
    // The frame completes the destruction, so the next component is added after the first is gone.
    Frames(1);
    // Placed while the storage still holds a destroyed component, which reads as nothing.
    auto* second = GameObject::Create("kit again")->AddComponent<ZELK::KitManager>();
    EXPECT_EQ(ZELK::KitManager::Instant(), second);
}

}  // namespace
