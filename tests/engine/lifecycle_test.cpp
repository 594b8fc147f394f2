// The order in which the engine calls component hooks, and what Destroy and Ref promise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Checks hook order by having components append "id.Hook" to this shared list, which the tests
// compare with the exact sequence they expect after running frames. Because the list outlives each
// test and each table case, it must be cleared before a new sequence is recorded. The other tests
// cover when a Ref turns empty after Destroy, how a throwing hook is contained, and when content
// deferred to the first show is built.
std::vector<std::string> calls;

class Recorder : public Component {
  public:
    explicit Recorder(std::string name) : id(std::move(name)) {}
    std::string id;
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// Destroys its own object from inside Update, while the engine is still calling hooks. The counter
// limits this to the first Update, and gives the test a member to reach through a Ref afterwards.
class SelfDestroyer : public Component {
  public:
    int updates = 0;
    void Update() override {
        if (++updates == 1) Destroy(gameObject());
    }
};

class LifecycleTest : public gunsim::test::EngineTest {
  public:
    void SetUp() override {
        EngineTest::SetUp();
        // Entries from the previous test would otherwise lead the list and break every exact
        // comparison.
        calls.clear();
    }
    Recorder* AddRecorder(GameObject* object, std::string id) {
        return object->AddComponent<Recorder>(std::move(id));
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossAComponentsLife) {
    struct Case {
        const char* name;
        std::function<void(LifecycleTest&, GameObject*)> act;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"created active, two frames",
         [](LifecycleTest& t, GameObject* o) {
             t.AddRecorder(o, "a");
             t.Frames(2);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}},
        {"object activated later",
         [](LifecycleTest& t, GameObject* o) {
             // Switched off before the component is added, so even Awake has to wait. The "--"
             // pushed later marks the moment of activation: a hook that ran too early would appear
             // ahead of it.
             o->SetActive(false);
             t.AddRecorder(o, "a");
             t.Frames(1);
             calls.push_back("--");
             o->SetActive(true);
             t.Frames(1);
         },
         {"--", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"component disabled and re-enabled",
         [](LifecycleTest& t, GameObject* o) {
             auto* r = t.AddRecorder(o, "a");
             t.Frames(1);
             // Disabling logs OnDisable, and the frame after it adds nothing. Enabling again
             // brings a second OnEnable but no second Awake or Start.
             r->setEnabled(false);
             t.Frames(1);
             r->setEnabled(true);
             t.Frames(1);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnEnable",
          "a.Update", "a.LateUpdate"}},
        {"parent deactivated: children leave first",
         [](LifecycleTest& t, GameObject* o) {
             t.AddRecorder(o, "parent");
             auto* child = o->AddChild(GameObject::CreateDetached("child"));
             t.AddRecorder(child, "child");
             // Drops the hooks from creation, so that only those caused by the deactivation are
             // compared.
             calls.clear();
             o->SetActive(false);
         },
         {"child.OnDisable", "parent.OnDisable"}},
        {"destroyed: disable then destroy, children first, at the end of the frame",
         [](LifecycleTest& t, GameObject* o) {
             t.AddRecorder(o, "parent");
             auto* child = o->AddChild(GameObject::CreateDetached("child"));
             t.AddRecorder(child, "child");
             t.Frames(1);
             calls.clear();
             Destroy(o);
             // Comes first in the expected list, which shows that Destroy itself runs no hook. The
             // tree still gets a whole frame, parent first; then both OnDisable calls come before
             // either OnDestroy, child first.
             calls.push_back("--");
             t.Frames(1);
         },
         {"--", "parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate", "child.OnDisable",
          "parent.OnDisable", "child.OnDestroy", "parent.OnDestroy"}},
    };
    for (auto& c : cases) {
        // Needed for each case, because the DestroyImmediate that ends the previous one can log
        // hooks after its comparison.
        calls.clear();
        // A Ref rather than a bare pointer: the last case has already destroyed its object, and
        // the test at the end of the loop must see that and not destroy it again.
        Ref<GameObject> object(GameObject::Create(c.name));
        c.act(*this, object.get());
        EXPECT_EQ(calls, c.expected) << c.name;
        if (object) DestroyImmediate(object.get());
    }
}

TEST_F(LifecycleTest, RefReadsEmptyOnlyAfterTheFrameOfDestroy) {
    auto* object = GameObject::Create("target");
    auto* destroyer = object->AddComponent<SelfDestroyer>();
    Ref<GameObject> objectRef(object);
    Ref<SelfDestroyer> componentRef(destroyer);

    // Destroy is called from Update; the object answers until the frame ends.
    bool seenDuringFrame = false;
    // Looks in LateUpdate, which runs after the Update that called Destroy in the same frame. At
    // that point the Ref must still be set while the object reports that it is pending.
    struct Probe : Component {
        Ref<GameObject> watched;
        bool* seen = nullptr;
        void LateUpdate() override {
            if (watched && watched->IsPendingDestroy()) *seen = true;
        }
    };
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    probe->watched = objectRef;
    probe->seen = &seenDuringFrame;

    Frames(1);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_TRUE(componentRef == nullptr);
    // Access through an empty Ref throws instead of reaching a component that is gone.
    EXPECT_THROW(componentRef->updates++, MissingReferenceError);
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("bad")->AddComponent<Thrower>();
    AddRecorder(GameObject::Create("good"), "good");
    Frames(1);
    // LateUpdate is the later phase, so finding it shows that the frame went on past the Update in
    // which the other component threw.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "good.LateUpdate"), calls.end());
    auto line = log().Find("boom");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->level, LogLevel::Error);
    EXPECT_NE(line->message.find("Update"), std::string::npos);
}

TEST_F(LifecycleTest, ContentMadeOnFirstShowIsMadeOnceAndGoesLiveWithTheObject) {
    GameObject* panel = GameObject::Create("panel");
    panel->SetActive(false);
    int made = 0;
    panel->BuildOnFirstShow([&](GameObject& shown) {
        ++made;
        // The panel is still off while its content is built, so the card's hooks wait until the
        // panel goes on, when the card is complete and in place.
        EXPECT_FALSE(shown.activeSelf()) << "made while still off";
        GameObject* card = GameObject::Create("card");
        card->SetParent(&shown);
        AddRecorder(card, "card");
    });
    Frames(2);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(calls.empty());

    panel->SetActive(true);
    EXPECT_EQ(made, 1);
    // Start is absent because no frame has run since the activation.
    EXPECT_EQ(calls, (std::vector<std::string>{"card.Awake", "card.OnEnable"}));
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(made, 1);
    ASSERT_NE(panel->FindChild("card"), nullptr);

    // Made at once for an object that is on already, and on request for one that is off.
    int alsoMade = 0;
    GameObject::Create("shown")->BuildOnFirstShow([&](GameObject&) { ++alsoMade; });
    EXPECT_EQ(alsoMade, 1);
    GameObject* holder = GameObject::Create("holder");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetParent(holder);
    hidden->SetActive(false);
    hidden->BuildOnFirstShow([&](GameObject&) { ++alsoMade; });
    // Called on the parent, this reaches the hidden child and builds its content without switching
    // it on. The count goes from 1 to 2, and showing the child later leaves it at 2.
    holder->BuildPendingContent();
    EXPECT_EQ(alsoMade, 2);
    EXPECT_FALSE(hidden->activeSelf());
    hidden->SetActive(true);
    EXPECT_EQ(alsoMade, 2);
}

}  // namespace
