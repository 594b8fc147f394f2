// The two weapon screens: list rebuilds (fire mode, native ad places), the firing view's
// buttons and their guard, and the back action with its rating rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/resources/Resources.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "kit/ads/AdNativeObject.h"
#include "screens/RecycledGunList.h"
#include "tests/screens/ScreenWorld.h"

namespace gunsim::test {
namespace {

using Common::GameMode;

// Fixture for both weapon screens. A test builds the game first, through BuildGame or through one
// of the two long-list builders, which call BuildGame themselves, and then opens a screen and
// drives it by taps, drags or scroll positions. The accessors look the screens and their lists up
// anew on each call, so no pointer into a scene is kept here between steps.
class WeaponScreensTest : public ScreenTest {
  protected:
    // Resource roots and file arrival hooks are static, so they would outlive the test that set
    // them. By the time this runs the test body's locals are gone, and the fetch hook of the
    // look-ahead test captures one of them by reference. The hooks are therefore dropped first,
    // before the base teardown can touch any resource.
    void TearDown() override {
        engine::Resources::SetFileArrival({});
        engine::Resources::ResetRoots();
        ScreenTest::TearDown();
    }

    game::SpecialGunMain& special() { return *ui->specialGunMainPanel; }
    game::StunGunMain& stun() { return *ui->stunGunMainPanel; }

    game::RecycledGunList& specialList() {
        return *special().contentSpecialGunMain->GetComponent<game::RecycledGunList>();
    }
    // The list component sits on the content object itself, while the scroll rect is looked up
    // from there through its parents.
    engine::ScrollRect& specialScroll() {
        return *special().contentSpecialGunMain->GetComponentInParent<engine::ScrollRect>();
    }
    // The special list with 120 weapons, each with its catalogue record; special_100 locked
    // as well.
    void BuildLongList() {
        // The callback adds special_28 to special_120, 93 weapons, which makes 120 with the 27 of
        // the ordinary game. A change in that ordinary number has to be followed here, or ids
        // would repeat or leave a gap.
        BuildGame([this](game::GameManager& game) {
            for (int i = 28; i <= 120; ++i)
                game.specialGunObjects.push_back(Weapon("special_" + std::to_string(i)));
        });
        for (int i = 1; i <= 120; ++i) {
            const std::string gunId = "special_" + std::to_string(i);
            // Weapons that already have a record keep it, because other checks compare texts with
            // the catalogue.
            if (!manager->gunSubInfoDict.contains(gunId)) manager->gunSubInfoDict[gunId] = {gunId, gunId, 8, ""};
        }
        // This weapon lies far below the first view, so its lock shows whether an entry made for
        // another row takes on the right badge, and whether a locked weapon is offered before it
        // is seen.
        manager->specialLockLst.push_back("special_100");
    }
    game::RecycledGunList& stunList() { return *stun().contentStunGunMain->GetComponent<game::RecycledGunList>(); }
    engine::ScrollRect& stunScroll() {
        return *stun().contentStunGunMain->GetComponentInParent<engine::ScrollRect>();
    }
    // The stun list ten times as long (70 stun guns), each with a picture in hand of its own
    // under `hands` ("Hands/stun_N.png"), which comes first among the resource roots.
    void BuildLongStunList(const TempDir& hands) {
        // SetRoots takes the whole list, so the present roots are copied behind the temporary
        // directory in their old order. The other assets stay reachable, and a picture in hand is
        // looked for in the temporary directory first.
        std::vector<std::filesystem::path> roots = {hands.path()};
        for (const auto& root : engine::Resources::roots())
            roots.push_back(root);
        engine::Resources::SetRoots(roots);
        std::filesystem::create_directories(hands.path() / "Hands");
        // Adding stun_8 to stun_70 gives 63 weapons on top of the ordinary 7. The pictures are
        // then set for all 70, not just for the added ones, so each weapon has exactly one file
        // name that points back to it.
        BuildGame([this, &hands](game::GameManager& game) {
            for (int i = 8; i <= 70; ++i)
                game.stunGunObjects.push_back(Weapon("stun_" + std::to_string(i)));
            for (auto& weapon : game.stunGunObjects) {
                weapon->handPictures = {"Hands/" + weapon->gunId};
                // The temporary stream creates an empty file and closes it at the end of the
                // statement. The picture path has no extension but the file has: "Hands/stun_8"
                // belongs to stun_8.png, whose stem is again the weapon's id, which the look-ahead
                // test relies on.
                std::ofstream(hands.path() / ("Hands/" + weapon->gunId + ".png"));
            }
        });
    }
    // The weapons whose entries show inside the list's viewport now.
    std::set<std::string> StunEntriesOnScreen() {
        // View and entries are both measured in screen space, so their edges can be compared
        // directly whatever the scroll position is.
        const engine::Rect view = engine::Layout::ScreenRect(*stunScroll().viewport.get());
        std::set<std::string> shown;
        for (auto* entry : engine::FindObjectsOfType<game::GunItemUI>()) {
            const std::string& name = entry->gameObject()->name();
            const engine::Rect rect = engine::Layout::ScreenRect(*entry->transform());
            // An entry that shows only in part counts, but one that merely touches the edge does
            // not, since both comparisons are strict. With a view from 100 to 900, an entry from
            // 60 to 100 is out and one from 60 to 101 is in. The prefix test keeps only names such
            // as "item_stun_3", and cutting 5 characters leaves "stun_3".
            if (name.rfind("item_", 0) == 0 && rect.yMax() > view.y && rect.y < view.yMax()) shown.insert(name.substr(5));
        }
        return shown;
    }

    // Every entry shown has the lock badge of the weapon it is named after, and its icon.
    void ExpectEntriesMatchTheirWeapons(const std::string& when) {
        // Entries are reused for other weapons while the list scrolls, so a badge or icon left
        // over from the former weapon is what this looks for. The object's name tells which weapon
        // the entry stands for now.
        for (auto* entry : engine::FindObjectsOfType<game::GunItemUI>()) {
            const std::string& name = entry->gameObject()->name();
            if (name.rfind("item_", 0) != 0) continue;
            const std::string gunId = name.substr(5);
            // These are the locks the long list is expected to have: two from the ordinary game
            // and the one BuildLongList adds. A test that locks another weapon must extend this
            // line before it uses the check.
            const bool locked = gunId == "special_4" || gunId == "special_5" || gunId == "special_100";
            EXPECT_EQ(entry->lockBG->activeSelf(), locked) << gunId << " " << when;
            EXPECT_EQ(entry->icon->sprite->texture()->name(), gunId + "_icon") << when;
        }
    }

    // A native ad view as the ad layer hands it over: a UI element with a mask.
    ZELK::AdNativeObject* MakeAdView() {
        auto view = engine::GameObject::CreateDetached("adView");
        auto* rect = view->AddComponent<engine::RectTransform>();
        // An offset other than zero lets the delivery test see that placing the view replaces its
        // position and does not just keep it.
        rect->anchoredPosition = {30, 40};
        view->AddComponent<engine::Mask>();
        auto* ad = view->AddComponent<ZELK::AdNativeObject>();
        // The scene takes ownership here. The component pointer was fetched before the move and
        // stays usable, because the object itself does not move, only its owner changes.
        engine::SceneManager::GetActiveScene()->AddRootGameObject(std::move(view));
        return ad;
    }
};

// The mode is set to something other than Hold before each screen opens, so Hold afterwards can
// only come from the rebuild.
TEST_F(WeaponScreensTest, EachRebuildReturnsToHoldWithoutCountingAClick) {
    BuildGame();
    manager->GameMode = GameMode::Single;
    OpenSpecial();
    EXPECT_EQ(manager->GameMode, GameMode::Hold);
    EXPECT_TRUE(special().holdTick->activeSelf());
    EXPECT_FALSE(special().singleTick->activeSelf());
    // The rebuild logs the same click line as a tap on the hold button, yet the ad click counter
    // stays at 0. The fire mode test shows the other side: a real tap logs the line and raises the
    // counter by one.
    EXPECT_EQ(Count("btn_click id_click=btn_gameplay_hold"), 1);
    EXPECT_EQ(manager->btnHasAdsClick, 0);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "UpdateUI SpecialGunMain"));

    Tap("backSpecialButton");
    manager->GameMode = GameMode::Shake;
    OpenStun();
    EXPECT_EQ(manager->GameMode, GameMode::Hold);
}

TEST_F(WeaponScreensTest, AdPlacesAskForTheirNativeSlotsInListOrderUnlessNativeAdsAreOff) {
    BuildGame();
    OpenSpecial();
    EXPECT_EQ(mediation->nativeSlots(), (std::vector<int>{1, 2, 3, 4, 5}));
    Tap("backSpecialButton");
    OpenStun();
    // The fake keeps its list of requests across screens. Slots 1 to 5 are still those of the
    // special screen, and the stun screen has added 6 and 7 for its two places.
    EXPECT_EQ(mediation->nativeSlots(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    const std::vector<std::string> places = {"ad_place_3", "ad_place_7"};
    for (const auto& place : places) {
        EXPECT_EQ(engine::GameObject::Find(place), nullptr) << place << " stays hidden until its ad arrives";
    }
    // The last weapon is still in the list, so the ad places are inserted between the weapons and
    // do not push one out.
    EXPECT_NE(engine::GameObject::Find("item_stun_7"), nullptr);

    Tap("backStunButton");
    // Both screens are rebuilt once more with native ads off. The count stays at 5 + 2 = 7; had
    // the rebuilds asked again it would have reached 14.
    mediation->setOffAdPosition(true, {ZELK::AD_TYPE::native});
    OpenSpecial();
    Tap("backSpecialButton");
    OpenStun();
    EXPECT_EQ(mediation->nativeSlots().size(), 7u);
}

TEST_F(WeaponScreensTest, ADeliveredNativeViewFillsItsPlace) {
    BuildGame();
    OpenSpecial();
    ASSERT_FALSE(mediation->natives.empty());
    ZELK::AdNativeObject* view = MakeAdView();
    // The first request belongs to the first ad place of the list. Calling its callback by hand
    // stands for the arrival of the ad, at a moment the test chooses.
    mediation->natives[0].callback(view);

    engine::GameObject* place = engine::GameObject::Find("ad_place_3");
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(place->activeSelf());
    // The place holds one frame, and the frame's first two children are what it shows while empty.
    // They have to be switched off, and so has the frame's own image, so that neither covers the
    // ad or takes its taps.
    engine::GameObject* frame = place->children().front().get();
    EXPECT_FALSE(frame->children()[0]->activeSelf());
    EXPECT_FALSE(frame->children()[1]->activeSelf());
    auto* background = frame->GetComponent<engine::Image>();
    EXPECT_FALSE(background->raycastTarget);
    EXPECT_FALSE(background->enabled());
    EXPECT_EQ(view->transform()->parent(), frame->transform());
    EXPECT_EQ(view->transform()->localPosition, (engine::Vector3{0, 0, 10}));
    // Anchors at (0, 0) and (1, 1) with a size delta of zero stretch the view over the whole
    // frame, whatever size the frame has.
    EXPECT_EQ(view->rectTransform->anchorMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(view->rectTransform->anchorMax, (engine::Vector2{1, 1}));
    EXPECT_EQ(view->rectTransform->sizeDelta, (engine::Vector2{0, 0}));
    EXPECT_FALSE(view->mask->enabled());
    // One frame passes so that the layout is up to date before the two screen rectangles are
    // compared.
    Frames(1);
    EXPECT_EQ(engine::Layout::ScreenRect(*view->transform()),
              engine::Layout::ScreenRect(*frame->transform()));
}

TEST_F(WeaponScreensTest, ALongListMakesEntriesNearItsViewOnlyAndHandsThemOnAsItScrolls) {
    BuildLongList();
    OpenSpecial();
    // Entries for the rows in view and a screen's height above and below, not for 125 places.
    constexpr int kFewEntries = 15;
    // The list has 120 weapons and 5 ad places, so a number below 15 shows that entries are made
    // for a window of rows and not for the whole list.
    EXPECT_LT(specialList().entriesMade(), kFewEntries);
    EXPECT_EQ(engine::GameObject::Find("item_special_120"), nullptr);
    // Locked weapons are on offer from the build on, in view or not, once each.
    for (const char* locked : {"special_4", "special_5", "special_100"})
        EXPECT_EQ(Count(std::string("reward_ad_on_click id_click=") + locked), 1) << locked;
    ExpectEntriesMatchTheirWeapons("at the top");

    // A thumb drags the list down page by page to its end: the same entries serve.
    for (int drag = 0; drag < 60 && specialScroll().verticalNormalizedPosition() > 0; ++drag) {
        // Each drag moves the finger from 800 to 300, 500 units up the screen, in three steps with
        // a frame after each. The limit of 60 drags keeps a list that does not move from looping
        // forever; the assertion after the loop then reports it.
        engine::Input::system().PointerDown(270, 800);
        Frames(1);
        for (float y : {700.f, 500.f, 300.f}) {
            engine::Input::system().PointerMove(270, y);
            Frames(1);
        }
        engine::Input::system().PointerUp();
        Frames(20);
    }
    ASSERT_EQ(specialScroll().verticalNormalizedPosition(), 0);
    // The bound is the same as at the top. Scrolling through the whole list must not have made a
    // new set of entries on the way.
    EXPECT_LT(specialList().entriesMade(), kFewEntries);
    EXPECT_EQ(engine::GameObject::Find("item_special_1"), nullptr);
    ExpectEntriesMatchTheirWeapons("at the end");
    EXPECT_EQ(Count("reward_ad_on_click id_click=special_100"), 1) << "not again when it comes into view";
    const engine::Rect view = engine::Layout::ScreenRect(*specialScroll().viewport.get());
    // At the end of the scroll range the last row has to lie wholly inside the view. The half unit
    // at the lower edge allows for rounding.
    const engine::Rect last = engine::Layout::ScreenRect(*Entry("special_120")->transform());
    EXPECT_GE(last.y, view.y);
    EXPECT_LE(last.yMax(), view.yMax() + 0.5f);

    PickByTap("special_120");  // an entry made for another weapon picks its own
    ASSERT_TRUE(manager->gunUnit);
    EXPECT_EQ(manager->gunUnit->gunID(), "special_120");
}

// However many entries a long list has bound around its view, a frame at rest calls no more
// hooks: an entry has nothing to do each frame.
TEST_F(WeaponScreensTest, ALongListAtRestCostsTheSameAFrameWithRowsAboveAndBelowItsView) {
    TempDir hands;
    BuildLongStunList(hands);
    OpenStun();
    // The list gets time to finish binding its rows before the two figures are taken. The same
    // wait follows the jump to the middle, so both measurements are of a list at rest.
    Frames(30);
    const int madeAtTop = stunList().entriesMade();
    const std::size_t callsAtTop = engine().frameHookCalls();
    stunScroll().setVerticalNormalizedPosition(0.5f);
    Frames(30);
    // This is what gives the next check its meaning. If the middle had bound no more entries than
    // the top, equal hook calls would say nothing about the cost of an entry.
    ASSERT_GT(stunList().entriesMade(), madeAtTop) << "in the middle the list binds rows above its view too";
    EXPECT_EQ(engine().frameHookCalls(), callsAtTop);
}

// Where files come in the background, the weapons on the screen have their files asked for
// ahead of a tap, each once, and the rows bound out of view do not.
TEST_F(WeaponScreensTest, TheWeaponsOnTheScreenAskAheadForTheirFilesAsTheyComeIntoView) {
    TempDir hands;
    BuildLongStunList(hands);
    std::vector<std::string> fetched;
    // No file is ever reported as present, so a weapon's picture remains something to ask for
    // during the whole test. A list that asked again on each frame would thus show up as repeated
    // names.
    engine::Resources::SetFileArrival({.arrived = [](const std::filesystem::path&) { return false; },
                                       .fetch = [&](const std::filesystem::path& path) {
                                           fetched.push_back(path.stem().string());
                                       }});
    OpenStun();
    Frames(3);
    std::set<std::string> shown = StunEntriesOnScreen();
    ASSERT_FALSE(shown.empty());
    // Turning the requests into a set drops repeats, so this compares only which weapons were
    // asked for. The size check at the end of the test covers the repeats.
    EXPECT_EQ(std::set<std::string>(fetched.begin(), fetched.end()), shown);
    EXPECT_GT(stunList().entriesMade(), static_cast<int>(shown.size())) << "rows below the view are bound too";

    stunScroll().setVerticalNormalizedPosition(0.5f);
    Frames(3);
    const std::set<std::string> shownLater = StunEntriesOnScreen();
    // The two views must not share a weapon. Otherwise part of the second view would have been
    // asked for already, and the comparison below would prove less about rows that come into view
    // later.
    ASSERT_TRUE(std::none_of(shownLater.begin(), shownLater.end(), [&](const auto& id) { return shown.contains(id); }));
    shown.insert(shownLater.begin(), shownLater.end());
    EXPECT_EQ(std::set<std::string>(fetched.begin(), fetched.end()), shown);
    EXPECT_EQ(fetched.size(), shown.size()) << "each asked for once";
}

TEST_F(WeaponScreensTest, AnAdPlaceKeepsItsViewWhileScrolledAwayAndShowsItAgain) {
    BuildLongList();
    OpenSpecial();
    ZELK::AdNativeObject* view = MakeAdView();
    mediation->natives[0].callback(view);
    Frames(1);
    ASSERT_NE(engine::GameObject::Find("ad_place_3"), nullptr);
    // Position 0 is the end of the list and 1 its start. The place is more than a screen away from
    // the end, so its entry is given up there and the ad view has to be kept elsewhere than in
    // what is on show.
    specialScroll().setVerticalNormalizedPosition(0);
    Frames(2);
    EXPECT_EQ(engine::GameObject::Find("ad_place_3"), nullptr);
    specialScroll().setVerticalNormalizedPosition(1);
    Frames(2);
    // The place is looked up afresh, because after the scroll another object may serve as
    // ad_place_3. What must be the same is the ad view inside it.
    engine::GameObject* place = engine::GameObject::Find("ad_place_3");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(view->transform()->parent(), place->children().front()->transform());
    EXPECT_TRUE(view->gameObject()->activeInHierarchy());
    // It takes its cell between special_3 and special_4.
    EXPECT_LT(engine::Layout::ScreenRect(*Entry("special_3")->transform()).y,
              engine::Layout::ScreenRect(*place->transform()).y);
    EXPECT_LT(engine::Layout::ScreenRect(*place->transform()).y,
              engine::Layout::ScreenRect(*Entry("special_4")->transform()).y);
}

TEST_F(WeaponScreensTest, TheFirstBackEverOffersTheRatingInsteadOfTheGateOncePerRun) {
    BuildGame();
    // One row for each press of the back button. In these rows the rating and the gate exclude
    // each other: where the pop-up shows, the press makes no gate call, and where it does not, it
    // makes one.
    struct Step {
        const char* family;
        int backTimeAfter;
        bool ratingShown;
        int gateClicks;  // ShowInterAds calls of the back press
    };
    // Counts 1 and 5 are rating counts; the second one in the run goes through the gate.
    const std::vector<Step> steps = {
        {"special", 1, true, 0}, {"stun", 2, false, 1}, {"special", 5, false, 1}};
    // Without a stored count the first press makes it 1. The second step goes on from there to 2,
    // which is no rating count. The third starts from a stored 4 and reaches 5, a rating count,
    // but the rating has been shown in this run, so the press goes through the gate.
    engine::PlayerPrefs::DeleteKey("back_time");
    for (const auto& step : steps) {
        const bool isSpecial = std::string(step.family) == "special";
        if (step.backTimeAfter == 5) engine::PlayerPrefs::SetInt("back_time", 4);
        isSpecial ? OpenSpecial() : OpenStun();
        PickByTap(isSpecial ? "special_1" : "stun_1");
        ASSERT_TRUE(manager->gunInUse) << step.family;
        // The first step leaves the pop-up open. It is closed before each press, so that what
        // shows afterwards comes from that press.
        popupRate->SetActive(false);
        // Only the difference is compared, since earlier steps have raised the counter already.
        const int clicks = manager->btnHasAdsClick;
        Tap("backButton");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("back_time"), step.backTimeAfter) << step.family;
        EXPECT_EQ(popupRate->activeSelf(), step.ratingShown) << step.backTimeAfter;
        EXPECT_EQ(manager->btnHasAdsClick - clicks, step.gateClicks) << step.backTimeAfter;
        EXPECT_TRUE(manager->isFirstShowRateSession);
        Tap(isSpecial ? "backSpecialButton" : "backStunButton");
    }
}

// Count 1 would bring up the rating, as the test above shows. With a rating stored, the press is
// still counted, but the pop-up stays away and the flag for this run is not set.
TEST_F(WeaponScreensTest, NoRatingOnceTheUserHasRated) {
    BuildGame();
    engine::PlayerPrefs::SetString("RATE", "1");
    OpenSpecial();
    PickByTap("special_1");
    Tap("backButton");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("back_time"), 1);
    EXPECT_FALSE(popupRate->activeSelf());
    EXPECT_FALSE(manager->isFirstShowRateSession);
}

TEST_F(WeaponScreensTest, BackPutsTheWeaponAwayAndReturnsToTheList) {
    BuildGame();
    OpenSpecial();
    PickByTap("special_2");
    EXPECT_TRUE(special().mainGunPanel->activeSelf());
    EXPECT_FALSE(special().pickerPanel->activeSelf());
    EXPECT_EQ(manager->ScreenState(), Common::ScreenState::GAMEPLAY);
    // This reference is taken while the weapon is in hand, since the manager lets go of it on the
    // way back. It tests false at the end only because the object itself has been destroyed, not
    // merely hidden.
    engine::Ref<engine::GameObject> weapon = manager->gunInUse;

    Tap("backButton");
    Frames(1);
    EXPECT_FALSE(special().mainGunPanel->activeSelf());
    EXPECT_TRUE(special().pickerPanel->activeSelf());
    EXPECT_EQ(manager->ScreenState(), Common::ScreenState::HOME);
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::None);
    EXPECT_FALSE(weapon);
    EXPECT_EQ(Count("btn_click id_click=btn_gameplay_back"), 1);
    // The first line came from opening the screen and the second from the rebuild on the way back.
    EXPECT_EQ(Count("btn_click id_click=btn_gameplay_hold"), 2) << "the list was rebuilt";
}

TEST_F(WeaponScreensTest, TheFiringViewIgnoresItsButtonsWhileTheTriggerIsHeldOrTheWeaponReloads) {
    BuildGame();
    for (const char* family : {"special", "stun"}) {
        const bool isSpecial = std::string(family) == "special";
        isSpecial ? OpenSpecial() : OpenStun();
        PickByTap(isSpecial ? "special_1" : "stun_1");
        // The two conditions are set one at a time, first the held trigger and then the reload, so
        // each has to block the button on its own.
        for (bool reloading : {false, true}) {
            game::TouchManager::Instance()->isFingerDownToFire = !reloading;
            manager->isReloading = reloading;
            // An unchanged count shows that the back action did not even begin, as counting the
            // press is part of it.
            const int backTime = engine::PlayerPrefs::GetInt("back_time");
            Tap("backButton");
            EXPECT_EQ(engine::PlayerPrefs::GetInt("back_time"), backTime) << family << reloading;
            EXPECT_TRUE(manager->gunInUse) << family << reloading;
        }
        // With both conditions cleared the same button puts the weapon away, which shows that the
        // guard and not a missed tap stopped it before.
        game::TouchManager::Instance()->isFingerDownToFire = false;
        manager->isReloading = false;
        Tap("backButton");
        EXPECT_FALSE(manager->gunInUse) << family;
        Tap(isSpecial ? "backSpecialButton" : "backStunButton");
    }
}

TEST_F(WeaponScreensTest, FireModeButtonsSetTheModeMarksAndGate) {
    BuildGame();
    OpenSpecial();
    PickByTap("special_1");
    struct Case {
        const char* button;
        GameMode mode;
        const char* click;
        bool single, hold, shake;
    };
    // The order matters. The screen opens in Hold, so Hold comes last: tapped first, it would pass
    // even if the button did nothing.
    const std::vector<Case> cases = {
        {"modeSingleBtn", GameMode::Single, "btn_click id_click=btn_gameplay_single", true, false, false},
        {"shakeBtn", GameMode::Shake, "btn_click id_click=btn_gameplay_shake", false, false, true},
        {"modeHoldBtn", GameMode::Hold, "btn_click id_click=btn_gameplay_hold", false, true, false},
    };
    for (const auto& c : cases) {
        const int clicks = manager->btnHasAdsClick;
        // Opening the screen has logged a hold line already, so the check is for one line more and
        // not for a total.
        const int logged = Count(c.click);
        Tap(c.button);
        EXPECT_EQ(manager->GameMode, c.mode) << c.button;
        EXPECT_EQ(special().singleTick->activeSelf(), c.single) << c.button;
        EXPECT_EQ(special().holdTick->activeSelf(), c.hold) << c.button;
        EXPECT_EQ(special().shakeTick->activeSelf(), c.shake) << c.button;
        EXPECT_EQ(manager->btnHasAdsClick, clicks + 1) << c.button;
        EXPECT_EQ(Count(c.click), logged + 1) << c.button;
    }

    // While the trigger is held the hold button keeps the mode but still runs the gate.
    Tap("shakeBtn");
    // The mode was put to Shake just before, so a hold button that ignored the trigger would be
    // seen to change it. Unlike the back button, this one does not drop the tap altogether.
    game::TouchManager::Instance()->isFingerDownToFire = true;
    const int clicks = manager->btnHasAdsClick;
    Tap("modeHoldBtn");
    EXPECT_EQ(manager->GameMode, GameMode::Shake);
    EXPECT_EQ(manager->btnHasAdsClick, clicks + 1);
}

TEST_F(WeaponScreensTest, HidingTheDisplayTwiceRestoresIt) {
    BuildGame();
    OpenSpecial();
    PickByTap("special_1");
    Tap("showHideUIButton");
    for (auto* part : {special().settingButton->gameObject(), special().toggleModeContain.get(),
                       special().inforButton->gameObject(), special().backButton->gameObject()}) {
        EXPECT_FALSE(part->activeSelf()) << part->name();
    }
    // The bullet display is not among the hidden parts, so the player can still read the count
    // with the other controls away.
    EXPECT_TRUE(special().bulletLeft->gameObject()->activeSelf());
    EXPECT_EQ(special().showHideUIButton->GetComponent<engine::Image>()->sprite, special().uiOff);
    Tap("showHideUIButton");
    for (auto* part : {special().settingButton->gameObject(), special().toggleModeContain.get(),
                       special().inforButton->gameObject(), special().backButton->gameObject()}) {
        EXPECT_TRUE(part->activeSelf()) << part->name();
    }
    EXPECT_EQ(special().showHideUIButton->GetComponent<engine::Image>()->sprite, special().uiOn);
    EXPECT_EQ(Count("btn_click id_click=btn_gameplay_hide_ui"), 2);
}

TEST_F(WeaponScreensTest, BulletIconsShowTheCountAndStay) {
    BuildGame();
    // Five icons are made for the first count. The second hides the last two without removing
    // them, so the list keeps its size of 5 and icons 0 to 2 stay lit.
    special().UpdateBulletCountUI(5);
    special().UpdateBulletCountUI(3);
    ASSERT_EQ(special().bulletUIItem.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(special().bulletUIItem[i]->activeSelf(), i < 3) << i;
    // A negative count must not put out the icons: the third, the last one lit, is still on.
    special().UpdateBulletCountUI(-1);
    EXPECT_TRUE(special().bulletUIItem[2]->activeSelf());
}

TEST_F(WeaponScreensTest, TheInformationPopUpShowsTheWeaponInHandAndResumesPlayAfterClosing) {
    // The picture is twice as wide as it is high. The pop-up scales it by 0.96 in both directions,
    // from 300 by 150 to 288 by 144, so the check covers the proportions as well as the size.
    BuildGame([this](game::GameManager& m) { m.specialGunObjects[0]->iconUnit = Picture("wide", 300, 150); });
    OpenSpecial();
    PickByTap("special_1");
    Tap("inforButton");
    game::GunInforPopUp& info = *special().gunInforPU;
    EXPECT_TRUE(info.gameObject()->activeSelf());
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Pause);
    EXPECT_FALSE(manager->gunInUse->activeSelf());
    EXPECT_EQ(info.gunName->text, manager->gunSubInfoDict.at("special_1").gunName);
    EXPECT_EQ(info.gunDetails->text, manager->gunSubInfoDict.at("special_1").gunDes);
    EXPECT_EQ(info.imageGun->rectTransform()->rect().width, 288);
    EXPECT_EQ(info.imageGun->rectTransform()->rect().height, 144);

    Tap("closeBtn");
    EXPECT_FALSE(info.gameObject()->activeSelf());
    EXPECT_TRUE(manager->gunInUse->activeSelf());
    // Closing brings the weapon back at once, but play resumes a moment later. The phase is read
    // before and after a wait of 0.1 s to pin down that order.
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Pause);
    RunFor(0.1);
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Play);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "ChangeState"));
}

}  // namespace
}  // namespace gunsim::test
