// Copying trees, scenes loaded side by side, and searches.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Its four fields cover the cases a copy has to tell apart: an object inside the copied tree, a
// component inside it, references held in a vector, and an object outside the tree.
class Holder : public Component {
  public:
    Ref<GameObject> target;
    Ref<Holder> peer;
    std::vector<Ref<GameObject>> many;
    Ref<GameObject> outside;
};

class Marker : public Component {};

class WorldTest : public gunsim::test::EngineTest {};

TEST_F(WorldTest, CopiedSubtreeReferencesPointInsideTheCopy) {
    auto* root = GameObject::Create("root");
    auto* outsider = GameObject::Create("outsider");
    auto* a = root->AddChild(GameObject::CreateDetached("a"));
    auto* b = a->AddChild(GameObject::CreateDetached("b"));
    auto* holderA = a->AddComponent<Holder>();
    auto* holderB = b->AddComponent<Holder>();
    holderA->target = b;
    holderA->peer = holderB;
    holderA->many = {Ref<GameObject>(a), Ref<GameObject>(b)};
    holderA->outside = outsider;

    // Copy the live subtree under a (as the native-ad view copies one of its children).
    Holder* copy = Instantiate(holderA, root->transform());
    ASSERT_NE(copy, holderA);
    GameObject* copiedA = copy->gameObject();
    // Looked up by name under the copied parent, so this is the copy's own b; the checks below
    // compare addresses with it.
    GameObject* copiedB = copiedA->FindChild("b");
    ASSERT_NE(copiedB, nullptr);
    EXPECT_EQ(copiedA->name(), "a(Clone)");
    EXPECT_EQ(copy->target.get(), copiedB);
    EXPECT_EQ(copy->peer.get(), copiedB->GetComponent<Holder>());
    // The first entry refers to the very object being copied, so the top of the subtree has to be
    // redirected as well as what hangs below it.
    EXPECT_EQ(copy->many[0].get(), copiedA);
    EXPECT_EQ(copy->many[1].get(), copiedB);
    EXPECT_EQ(copy->outside.get(), outsider) << "references leaving the tree keep their target";
    EXPECT_EQ(holderA->target.get(), b) << "the original is untouched";
}

TEST_F(WorldTest, TemplatesNeverRunHooksAndCopiesDo) {
    struct Counter : Component {
        // A plain pointer, so the template and both copies count into the same local, which has to
        // outlive them.
        int* awakes = nullptr;
        void Awake() override { ++*awakes; }
    };
    int awakes = 0;
    // Detached means not in a scene: the frame below passes without an Awake on it.
    auto prefab = GameObject::CreateDetached("prefab");
    prefab->AddComponent<Counter>()->awakes = &awakes;
    Frames(1);
    EXPECT_EQ(awakes, 0);
    Instantiate(prefab.get());
    Instantiate(prefab.get());
    // No frame runs between the copies and this check, so Awake has to happen inside Instantiate
    // itself, once for each copy.
    EXPECT_EQ(awakes, 2);
}

TEST_F(WorldTest, TwoScenesLoadedAndASurvivorOfASingleLoad) {
    SceneManager::RegisterScene(0, "start", [](Scene& s) {
        s.AddRootGameObject(GameObject::CreateDetached("startObject"))->AddComponent<Marker>();
    });
    SceneManager::RegisterScene(1, "game", [](Scene& s) {
        s.AddRootGameObject(GameObject::CreateDetached("gameObject"))->AddComponent<Marker>();
    });
    SceneManager::LoadScene(0);
    // The additive load keeps scene 0 and is completed by the next frame, hence not done here and
    // done after Frames(1).
    auto load = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    EXPECT_FALSE(load->isDone());
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(CountActiveObjectsOfType<Marker>(), 2);

    auto* survivor = GameObject::Create("survivor");
    survivor->AddComponent<Marker>();
    DontDestroyOnLoad(survivor);
    // Taken while the object lives, so that the check after the load can show the reference
    // reading as null once its object is gone.
    Ref<GameObject> start(GameObject::Find("startObject"));
    SceneManager::LoadScene(1);  // outside a frame: replaces both scenes now
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(start == nullptr);
    EXPECT_NE(GameObject::Find("survivor"), nullptr);
    // The survivor's marker plus that of the freshly built gameObject make 2; those of the two
    // replaced scenes no longer count.
    EXPECT_EQ(CountActiveObjectsOfType<Marker>(), 2);
    // Index 7 is not registered in this test, and the error reaches the caller directly.
    EXPECT_THROW(SceneManager::LoadScene(7), std::out_of_range);
}

// A scene laid out in steps: nothing in it wakes or updates before its last step has run, and
// the steps keep the order of a build in one go (a step's own steps come right after it).
TEST_F(WorldTest, ASceneBuiltInStepsGoesLiveWhole) {
    struct Counter : Component {
        std::vector<std::string>* seen = nullptr;
        void Awake() override { seen->push_back("awake " + gameObject()->name()); }
        void Update() override { seen->push_back("update " + gameObject()->name()); }
    };
    std::vector<std::string> seen;
    SceneManager::RegisterScene(1, "game", [&](Scene& s, SceneSteps& steps) {
        seen.push_back("builder");
        s.AddRootGameObject(GameObject::CreateDetached("x"))->AddComponent<Counter>()->seen = &seen;
        steps.Then([&] {
            seen.push_back("step a");
            steps.Then([&] { seen.push_back("step a.1"); });
        });
        steps.Then([&] { seen.push_back("step b"); });
    });
    const std::vector<std::string> whole{"builder", "step a", "step a.1", "step b", "awake x"};

    // Without a budget an asynchronous load is built in one frame, as a plain builder's is.
    auto load = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(std::vector(seen.begin(), seen.begin() + 5), whole);
    SceneManager::UnloadScene(SceneManager::GetSceneByBuildIndex(1));
    Frames(1);

    // With no time to spare, one step a frame; the scene goes live in the frame after the last.
    seen.clear();
    SceneManager::SetBuildBudget(std::chrono::microseconds(0));
    load = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    SceneManager::RegisterScene(0, "other", [](Scene& s) { s.AddRootGameObject(GameObject::CreateDetached("o")); });
    auto after = SceneManager::LoadSceneAsync(0, LoadSceneMode::Additive);  // waits its turn
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        EXPECT_FALSE(load->isDone()) << "frame " << frame;
        EXPECT_FALSE(after->isDone()) << "a load asked after a scene built over frames waits for it";
        EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
        EXPECT_EQ(GameObject::Find("x"), nullptr);
    }
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(seen, (std::vector<std::string>{"builder", "step a", "step a.1", "step b", "awake x", "update x"}));
    Frames(1);
    EXPECT_TRUE(after->isDone());
    ASSERT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetSceneAt(0)->buildIndex(), 1);
    SceneManager::UnloadScene(SceneManager::GetSceneByBuildIndex(0));

    // Loaded now, every step runs now.
    seen.clear();
    SceneManager::UnloadScene(SceneManager::GetSceneByBuildIndex(1));
    Frames(1);
    ASSERT_NE(SceneManager::LoadScene(1, LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(seen, whole);
}

// A step that throws ends the build with no half-built scene; the frames go on.
TEST_F(WorldTest, AThrowingBuildStepLeavesNoScene) {
    SceneManager::RegisterScene(1, "game", [](Scene& s, SceneSteps& steps) {
        s.AddRootGameObject(GameObject::CreateDetached("half"));
        steps.Then([] { throw std::runtime_error("no such layout"); });
    });
    SceneManager::SetBuildBudget(std::chrono::microseconds(0));
    auto load = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    Frames(2);
    EXPECT_TRUE(log().Find("no such layout").has_value());
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
    EXPECT_EQ(GameObject::Find("half"), nullptr);
    SceneManager::RegisterScene(1, "game", [](Scene& s) { s.AddRootGameObject(GameObject::CreateDetached("whole")); });
    load = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    Frames(2);  // built, then live
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(GameObject::Find("whole"), nullptr);
}

TEST_F(WorldTest, SearchesSeeOnlyActiveObjectsUnlessAsked) {
    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Marker>();
    // Only the object is switched off, not the component, so the search has to look at the owner's
    // state.
    hidden->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
    GameObject::Create("shown")->AddComponent<Marker>();
    // Two markers exist by now, but the hidden one is left out.
    EXPECT_EQ(CountActiveObjectsOfType<Marker>(), 1);
}

}  // namespace

namespace {

class SurvivorTest : public gunsim::test::EngineTest {};

// A root that moves itself to the surviving scene while its scene loads must not keep the
// next root from waking.
TEST_F(SurvivorTest, ARootMovedAwayDuringLoadLeavesTheNextRootAwake) {
    struct Mover : Component {
        // This takes the object out of the loading scene from within its own Awake, while that
        // scene's roots are being woken.
        void Awake() override { DontDestroyOnLoad(gameObject()); }
    };
    struct Waker : Component {
        bool* woke = nullptr;
        void Awake() override { *woke = true; }
    };
    bool woke = false;
    // The order of the roots matters: the mover comes first, so that its move happens before the
    // next root's turn. The builder captures a local by reference and so may run only while this
    // test does.
    SceneManager::RegisterScene(0, "start", [&](Scene& s) {
        s.AddRootGameObject(GameObject::CreateDetached("mover"))->AddComponent<Mover>();
        s.AddRootGameObject(GameObject::CreateDetached("next"))->AddComponent<Waker>()->woke = &woke;
    });
    SceneManager::LoadScene(0);
    EXPECT_TRUE(woke);
    EXPECT_NE(GameObject::Find("mover"), nullptr);
}

}  // namespace

namespace {

class FailingLoadTest : public gunsim::test::EngineTest {};

// A scene whose builder throws is reported and the frames go on.
TEST_F(FailingLoadTest, AThrowingSceneBuilderIsLoggedAndTheFrameGoesOn) {
    // Registering does not run the builder; the exception comes when the load is carried out in
    // the frame below.
    SceneManager::RegisterScene(3, "broken", [](Scene&) { throw std::runtime_error("no such layout"); });
    auto load = SceneManager::LoadSceneAsync(3, LoadSceneMode::Additive);
    Frames(1);
    EXPECT_TRUE(log().Find("no such layout").has_value());
    // The frame has to be closed even though the load inside it threw, or the engine would still
    // count itself as within a frame.
    EXPECT_FALSE(engine().inFrame());
    int updates = 0;
    struct Counter : Component {
        int* count = nullptr;
        void Update() override { ++*count; }
    };
    GameObject::Create("counter")->AddComponent<Counter>()->count = &updates;
    Frames(2);
    // The counter was created between frames after the failed load, and gets one Update in each of
    // the two frames.
    EXPECT_EQ(updates, 2);
}

}  // namespace
