// The language manager on a small language pop-up (four or five language buttons, each with a
// background picture and a label) and texts bound to keys, against a translation table of the
// test's own.
#include <any>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ZELK/Observer.h"
#include "kit/ads/AdManager.h"
#include "kit/localisation/LanguageChild.h"
#include "kit/localisation/LanguageManager.h"
#include "tests/harness/Harness.h"
#include "tests/screens/FakeAdMediation.h"
#include "tests/screens/Tap.h"

namespace gunsim::test {
namespace {

using ZELK::LanguageChild;
using ZELK::LanguageManager;
using ZELK::LanguageName;

// Drives the language manager as an app would: Launch sets up the resource roots, a scene, the
// message bus, the ads and a canvas, then a test adds a pop-up and bound texts and steps frames so
// that they start. The choice is kept in the "LAN" preference, which the manager reads when it
// starts and writes when a language is picked; bound texts then look up their keys again. The
// table leaves gaps on purpose of use: "RELOAD" has no "PO" or "HI" entry, so lookups there must
// fall back to the key.
constexpr const char* kTable = R"({
  "OUT OF AMMO": {"EN": "OUT OF AMMO", "PO": "SEM MUNIÇÃO", "HI": "गोलियाँ ख़त्म", "SP": "SIN MUNICIÓN"},
  "RELOAD": {"EN": "RELOAD", "SP": "RECARGAR"}
})";

// The raw pointers below refer to objects owned by the scene. Launch replaces the canvas and the
// mediation, and MakePopUp replaces the button row, so pointers taken before a new launch must be
// fetched again.
class LanguageTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(_resources.path() / "Languages");
        // The table has to be on disk before a manager starts; the temporary stream closes the
        // file within this statement.
        std::ofstream(_resources.path() / "Languages" / "EN.json") << kTable;
        Launch();
    }
    void TearDown() override {
        engine::Resources::ResetRoots();
        EngineTest::TearDown();
    }

    // One app start: the kit's bus recording "LAN_1ST", the ad facade, and a canvas.
    void Launch() {
        engine::Resources::SetRoots({_resources.path()});
        engine::SceneManager::RegisterScene(0, "Start", [](engine::Scene&) {});
        engine::SceneManager::LoadScene(0);
        auto* bus = engine::GameObject::Create("Observer")->AddComponent<ZELK::Observer>();
        announcements.clear();
        // Subscribed before any pop-up exists, so the manager's first announcement is caught. The
        // cast throws unless the value is a bool, which also pins the type of the message.
        bus->Subcribe("LAN_1ST",
                      [this](std::any value) { announcements.push_back(std::any_cast<bool>(value)); });
        auto* ads = engine::GameObject::Create("Ads");
        mediation = ads->AddComponent<FakeAdMediation>();
        ads->AddComponent<ZELK::AdManager>();
        canvas = engine::SceneManager::GetActiveScene()->AddRootGameObject(MakeUI("Canvas"));
        canvas->AddComponent<engine::Canvas>();
    }

    // The object belongs to the returned pointer until AddChild or AddRootGameObject takes it
    // over.
    static std::unique_ptr<engine::GameObject> MakeUI(const std::string& name) {
        auto object = engine::GameObject::CreateDetached(name);
        object->AddComponent<engine::RectTransform>();
        return object;
    }

    // The language pop-up with `buttons` language buttons side by side, put live.
    LanguageManager* MakePopUp(int buttons = 4) {
        auto popUp = MakeUI("LanguagePopUp");
        auto* rect = popUp->GetComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size make the pop-up fill the canvas.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {};
        auto* manager = popUp->AddComponent<LanguageManager>();
        manager->_selectedLan = std::make_shared<engine::Sprite>(Picture("selected"));
        manager->_normalLan = std::make_shared<engine::Sprite>(Picture("normal"));
        engine::GameObject* row = popUp->AddChild(MakeUI("_languageBtnManager"));
        for (int i = 0; i < buttons; ++i) {
            engine::GameObject* button = row->AddChild(MakeUI("language_" + std::to_string(i)));
            auto* buttonRect = button->GetComponent<engine::RectTransform>();
            buttonRect->sizeDelta = {80, 40};
            // Five buttons sit at -200, -100, 0, 100 and 200. Each is 80 wide, which leaves gaps
            // of 20, so a tap on one cannot touch its neighbour.
            buttonRect->anchoredPosition = {-200.f + 100.f * i, 0};
            button->AddComponent<engine::Image>();
            button->AddComponent<engine::Button>();
            engine::GameObject* label = button->AddChild(MakeUI("label"));
            // Keeps the label from catching the tap meant for the button beneath it.
            label->AddComponent<engine::Text>()->raycastTarget = false;
        }
        manager->_languageBtnManager = row;
        // Stays valid after the move below, which passes on ownership of the tree without moving
        // its objects.
        buttonRow = row;
        canvas->AddChild(std::move(popUp));
        return manager;
    }

    static std::shared_ptr<engine::Texture2D> Picture(const std::string& name) {
        // One pixel of four bytes is enough: the tests tell the sprites apart by pointer, not by
        // what they show.
        return std::make_shared<engine::Texture2D>(name, 1, 1, std::vector<std::uint8_t>(4, 255));
    }

    // A label bound to `key`; `rich` adds a rich-text label beside the plain one.
    LanguageChild* MakeBoundText(const std::string& key, bool plain = true, bool rich = false) {
        auto object = MakeUI("bound_" + key);
        // The starting text serves as a marker: a label that still reads "layout text" has never
        // been translated.
        if (plain) object->AddComponent<engine::Text>()->text = "layout text";
        auto* child = object->AddComponent<LanguageChild>();
        child->_key = key;
        if (rich) child->_textMesh = object->AddComponent<ZELK::RichTextLabel>();
        canvas->AddChild(std::move(object));
        return child;
    }

    engine::GameObject* Button(int index) const { return buttonRow->children()[index].get(); }

    std::vector<bool> announcements;
    FakeAdMediation* mediation = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* buttonRow = nullptr;

    const std::filesystem::path& ResourceRoot() const { return _resources.path(); }

  private:
    TempDir _resources;
};

TEST_F(LanguageTest, FirstRunStoresEnglishAndKeepsThePopUpOpenLaterRunsCloseItAndAskForTheBanner) {
    auto* manager = MakePopUp();
    Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LAN", -1), 0);
    EXPECT_EQ(announcements, std::vector<bool>{false});
    EXPECT_TRUE(manager->gameObject()->activeSelf());
    EXPECT_EQ(mediation->bannerShows, 0);

    // A second app start with the preferences kept: the 0 stored above now counts as a choice made
    // earlier.
    Relaunch();
    Launch();
    manager = MakePopUp();
    Frames(1);
    EXPECT_EQ(announcements, std::vector<bool>{true});
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    EXPECT_EQ(mediation->bannerShows, 1);
    EXPECT_EQ(LanguageManager::Instant(), manager) << "the manager stays reachable while hidden";
}

TEST_F(LanguageTest, StoredHindiSelectsTheThirdButton) {
    // Stored before the pop-up is made, because the manager picks the language up when it starts.
    // The number doubles as the button's index: 2 is HI, the third button.
    engine::PlayerPrefs::SetInt("LAN", 2);
    auto* manager = MakePopUp();
    auto* text = MakeBoundText("OUT OF AMMO");
    Frames(2);
    EXPECT_EQ(manager->currentLanguage(), LanguageName::HI);
    EXPECT_EQ(text->_text->text, "गोलियाँ ख़त्म");
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* button = Button(i);
        EXPECT_EQ(button->GetComponent<engine::Image>()->sprite,
                  i == 2 ? manager->_selectedLan : manager->_normalLan)
            << i;
        // With a language already stored the pop-up closes itself, so the label search has to
        // include inactive objects.
        EXPECT_EQ(button->GetComponentInChildren<engine::Text>(true)->color,
                  i == 2 ? engine::Color::white() : engine::Color::black())
            << i;
    }
}

TEST_F(LanguageTest, LookupFallsBackToTheKey) {
    auto* manager = MakePopUp();
    Frames(1);
    struct Case {
        LanguageName language;
        std::string key;
        std::string expected;
    };
    // In order: a translation that exists, a key without an entry for the language, a key missing
    // from the table, and the number 4, which names no language.
    const std::vector<Case> cases = {
        {LanguageName::SP, "RELOAD", "RECARGAR"},
        {LanguageName::PO, "RELOAD", "RELOAD"},
        {LanguageName::PO, "NOT IN THE TABLE", "NOT IN THE TABLE"},
        {static_cast<LanguageName>(4), "OUT OF AMMO", "OUT OF AMMO"},
    };
    for (const auto& c : cases) {
        manager->ChangeLanguage(c.language);
        EXPECT_EQ(manager->Translator(c.key), c.expected) << c.key << " in " << ZELK::to_string(c.language);
    }
}

TEST_F(LanguageTest, WithoutATableEveryLookupReturnsItsKey) {
    std::filesystem::remove(ResourceRoot() / "Languages" / "EN.json");
    // Drops loaded resources, so that the manager has to look for the file that was just removed.
    engine::Resources::UnloadAll();
    auto* manager = MakePopUp();
    Frames(1);
    manager->ChangeLanguage(LanguageName::SP);
    EXPECT_EQ(manager->Translator("OUT OF AMMO"), "OUT OF AMMO");
}

TEST_F(LanguageTest, TablesOfOtherShapesAndSpellingsAreReadAsTheirDocumentsSay) {
    struct Case {
        std::string table;
        LanguageName language;
        std::string expected;  // the translation of "RELOAD"
    };
    // A leading byte order mark is skipped and escapes are decoded. Values that are not strings
    // come back as their JSON text, so 5 gives "5" and null gives "null". A repeated key replaces
    // the earlier one whole: after the second "RELOAD" the "SP" entry of the first is gone and the
    // lookup returns the key. An entry or a document that is not an object gives no translation,
    // and neither does malformed text.
    const std::vector<Case> cases = {
        {"\xEF\xBB\xBF{\"RELOAD\": {\"SP\": \"RECARGAR\"}}", LanguageName::SP, "RECARGAR"},
        {R"({"RELOAD": {"SP": "RECARGAR\u0021"}})", LanguageName::SP, "RECARGAR!"},
        {R"({"RELOAD": {"SP": 5, "EN": null}})", LanguageName::SP, "5"},
        {R"({"RELOAD": {"SP": 5, "EN": null}})", LanguageName::EN, "null"},
        {R"({"RELOAD": {"SP": {"x": [1]}}})", LanguageName::SP, R"({"x":[1]})"},
        {R"({"RELOAD": {"SP": "A"}, "RELOAD": {"EN": "B"}})", LanguageName::SP, "RELOAD"},
        {R"({"RELOAD": {"SP": "A"}, "RELOAD": {"EN": "B"}})", LanguageName::EN, "B"},
        {R"({"RELOAD": {"SP": "A", "SP": "C"}})", LanguageName::SP, "C"},
        {R"({"RELOAD": "flat", "OTHER": {"SP": "x"}})", LanguageName::SP, "RELOAD"},
        {R"(["RELOAD"])", LanguageName::SP, "RELOAD"},
        {R"({"RELOAD": {"SP": "RECARGAR"})", LanguageName::SP, "RELOAD"},  // malformed: no table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        std::ofstream(ResourceRoot() / "Languages" / "EN.json", std::ios::trunc) << c.table;
        // The file keeps its name from case to case, so without this a later case could be given
        // the table loaded for an earlier one.
        engine::Resources::UnloadAll();
        LanguageManager* manager = MakePopUp();
        Frames(1);
        manager->ChangeLanguage(c.language);
        EXPECT_EQ(manager->Translator("RELOAD"), c.expected);
        // Removed at once rather than at a later frame, so the next case starts with no other
        // manager around.
        engine::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(LanguageTest, TappingALanguageButtonSwitchesBoundTextsAndStoresTheChoice) {
    MakePopUp(5);
    auto* text = MakeBoundText("OUT OF AMMO");
    Frames(2);
    EXPECT_EQ(text->_text->text, "OUT OF AMMO");

    // Nothing was stored before this test, so the pop-up is still open and can be tapped. Button 3
    // stores 3, which is SP.
    Tap(Button(3));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LAN"), 3);
    EXPECT_EQ(text->_text->text, "SIN MUNICIÓN");

    // A fifth button names no language: every text shows its key.
    Tap(Button(4));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LAN"), 4);
    EXPECT_EQ(text->_text->text, "OUT OF AMMO");
}

TEST_F(LanguageTest, BoundTextsUpdateBothLabelKindsAndTakeNewKeysAtOnce) {
    auto* manager = MakePopUp();
    auto* both = MakeBoundText("OUT OF AMMO", true, true);
    auto* richOnly = MakeBoundText("RELOAD", false, true);
    Frames(2);
    manager->ChangeLanguage(LanguageName::SP);
    EXPECT_EQ(both->_text->text, "SIN MUNICIÓN");
    EXPECT_EQ(both->_textMesh->text, "SIN MUNICIÓN");
    EXPECT_EQ(richOnly->_textMesh->text, "RECARGAR");
    // No plain label was added to this object, so the reference stays empty and only the rich one
    // is written.
    EXPECT_FALSE(richOnly->_text);

    // SetKey returns the component itself, so calls can be chained. No frame is stepped before the
    // next check: the label changes within the call.
    EXPECT_EQ(&both->SetKey("RELOAD"), both);
    EXPECT_EQ(both->_text->text, "RECARGAR");
}

TEST_F(LanguageTest, TextsBoundBeforeTheManagerWaitThenFollowChangesUntilDestroyed) {
    auto* text = MakeBoundText("OUT OF AMMO");
    Frames(3);
    // Three frames without a manager leave the label alone; the text goes on waiting instead of
    // falling back to its key.
    EXPECT_EQ(text->_text->text, "layout text");

    // 1 is PO, so the text must take the stored language from the manager that appears later, with
    // no call to ChangeLanguage.
    engine::PlayerPrefs::SetInt("LAN", 1);
    auto* manager = MakePopUp();
    Frames(2);
    EXPECT_EQ(text->_text->text, "SEM MUNIÇÃO");

    // Hidden texts stay registered and keep up.
    text->gameObject()->SetActive(false);
    manager->ChangeLanguage(LanguageName::SP);
    EXPECT_EQ(text->_text->text, "SIN MUNICIÓN");

    // Reads as false once the label is gone, so it can be checked after the object is destroyed,
    // when text itself may no longer be used.
    engine::Ref<engine::Text> label = text->_text;
    engine::Destroy(text->gameObject());
    Frames(1);
    manager->ChangeLanguage(LanguageName::EN);  // must not reach the destroyed text
    EXPECT_FALSE(label);
}

TEST_F(LanguageTest, BoundTextsFollowTheManagerThatIsThereNow) {
    auto* text = MakeBoundText("OUT OF AMMO");
    MakePopUp();
    Frames(1);
    EXPECT_EQ(text->_text->text, "OUT OF AMMO");

    // Gone: a new key keeps the text it has. Its replacement is found in the same frame.
    engine::Destroy(Button(0)->parent()->parent());
    Frames(1);
    text->SetKey("RELOAD");
    EXPECT_EQ(text->_text->text, "OUT OF AMMO");
    // A language other than the first one, so "RECARGAR" can only come from the replacement
    // manager.
    engine::PlayerPrefs::SetInt("LAN", 3);
    MakePopUp();
    Frames(1);
    text->SetKey("RELOAD");
    EXPECT_EQ(text->_text->text, "RECARGAR");

    // A scene loaded in place of the one holding the manager takes it away with it.
    engine::SceneManager::LoadScene(0);
    canvas = engine::SceneManager::GetActiveScene()->AddRootGameObject(MakeUI("Canvas"));
    auto* later = MakeBoundText("RELOAD");
    Frames(1);
    EXPECT_EQ(later->_text->text, "layout text");
}

TEST_F(LanguageTest, ListenersAreToldInOrderAndRemovedByIdentity) {
    auto* manager = MakePopUp();
    Frames(1);
    std::vector<int> calls;
    LanguageManager::Listener first = [&](std::any) { calls.push_back(1); };
    LanguageManager::Listener second = [&](std::any) { calls.push_back(2); };
    manager->AddListener(first);
    manager->AddListener(second);
    // The same listener may be registered twice and is then called twice, each time at its own
    // place in the order.
    manager->AddListener(first);
    manager->ChangeLanguage(LanguageName::PO);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));

    calls.clear();
    // Takes out only the earliest entry: from first, second, first it leaves second, first, so the
    // calls are 2 then 1.
    manager->RemoveListener(first);
    manager->ChangeLanguage(LanguageName::EN);
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace gunsim::test
