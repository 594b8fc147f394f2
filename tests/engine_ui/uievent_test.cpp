// Listeners of control events: editor-bound ones and run-time ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Each listener in these tests that appends here adds one line per call, so a comparison with the
// whole vector checks what ran, how often and in what order.
std::vector<std::string> calls;

class Popup : public Component {
  public:
    void Close() { calls.push_back("close " + name()); }
    // The value is cut to a whole number for the line: 3.0 on object "b" is written as "b 3".
    void Set(float value) { calls.push_back(name() + " " + std::to_string(static_cast<int>(value))); }
};

class UIEventTest : public gunsim::test::EngineTest {
  public:
    void SetUp() override {
        EngineTest::SetUp();
        // The vector outlives a single test, so lines from an earlier test would otherwise break
        // the exact comparisons.
        calls.clear();
    }
};

TEST_F(UIEventTest, PersistentListenersRunFirstAndSurviveRemoveAll) {
    auto* popup = GameObject::Create("popup")->AddComponent<Popup>();
    UIEvent<> event;
    auto runtime = [] { calls.push_back("runtime"); };
    // Added before the persistent listener yet expected after it in the result: the kind of
    // listener decides the order, not the time of adding.
    event.AddListener(runtime);
    event.AddPersistentListener(Ref<Popup>(popup), &Popup::Close);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"close popup", "runtime"}));

    calls.clear();
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"close popup"}));
    EXPECT_EQ(event.GetPersistentEventCount(), 1);
}

TEST_F(UIEventTest, RemoveListenerMatchesTheSameMethodOfTheSameObject) {
    auto* a = GameObject::Create("a")->AddComponent<Popup>();
    auto* b = GameObject::Create("b")->AddComponent<Popup>();
    UIEvent<float> event;
    event.AddListener({a, &Popup::Set});
    event.AddListener({b, &Popup::Set});
    // This is a newly built listener value, so the match has to rest on object and method. The
    // listener of b shares the method and must stay.
    event.RemoveListener({a, &Popup::Set});
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b 3"}));
}

TEST_F(UIEventTest, ListenersChangedDuringInvokeApplyFromTheNextInvoke) {
    UIEvent<> event;
    int later = 0;
    // Each Invoke adds one more inner listener. The first run adds one and calls none, so later is
    // 0; the second calls that one and adds another, so later is 1, not 2.
    event.AddListener([&] { event.AddListener([&] { ++later; }); });
    event.Invoke();
    EXPECT_EQ(later, 0);
    event.Invoke();
    EXPECT_EQ(later, 1);
}

TEST_F(UIEventTest, PersistentListenerOfADestroyedTargetIsSkipped) {
    auto* popup = GameObject::Create("popup")->AddComponent<Popup>();
    UIEvent<> event;
    event.AddPersistentListener(Ref<Popup>(popup), &Popup::Close);
    Destroy(popup->gameObject());
    // The frame lets the requested destruction take effect before the event is invoked.
    Frames(1);
    event.Invoke();
    EXPECT_TRUE(calls.empty());
}

TEST_F(UIEventTest, CopiedTreeCallsItsOwnTargetsAndDropsRunTimeListeners) {
    auto* root = GameObject::Create("view");
    auto* popup = root->AddChild(GameObject::CreateDetached("dialog"));
    auto* close = popup->AddComponent<Popup>();
    auto* button = root->AddChild(GameObject::CreateDetached("close"))->AddComponent<Button>();
    button->onClick.AddPersistentListener(Ref<Popup>(close), &Popup::Close);
    // The false is stored with the listener and passed to SetActive on each Invoke, as onClick
    // itself carries no value.
    button->onClick.AddPersistentListener(Ref<GameObject>(popup), &GameObject::SetActive, false);
    button->onClick.AddListener([] { calls.push_back("runtime"); });

    auto* copy = Instantiate(root);
    GameObject* copiedPopup = copy->FindChild("dialog");
    // The new name tells the two Popups apart: a listener still bound to the original would write
    // "close dialog". The active flags below check the same for the SetActive listener.
    copiedPopup->setName("copied dialog");
    copy->FindChild("close")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"close copied dialog"}));
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(copiedPopup->activeSelf());
}

}  // namespace
