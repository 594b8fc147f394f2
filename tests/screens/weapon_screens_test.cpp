// The two weapon screens: list rebuilds (fire mode, native ad places), the firing view's
// buttons and their guard, and the back action with its rating rule.
#include <gtest/gtest.h>

#include "engine/ui/Mask.h"
#include "kit/ads/AdNativeObject.h"
#include "tests/screens/ScreenWorld.h"

namespace gunsim::test {
namespace {

using Common::GameMode;

// Follows both weapon screens through their cycle: a list is built, a tap opens the firing view,
// and the back button puts the weapon away and builds the list again. Several effects hang on that
// rebuild, among them the return to hold mode and its logged click, so tests compare counters
// before and after an action instead of expecting fixed totals. Touch and reload flags are set
// directly on the managers to show which buttons they block. Native ads are delivered by calling
// the recorded callbacks with a hand-made view.
class WeaponScreensTest : public ScreenTest {
  protected:
    game::SpecialGunMain& special() { return *ui->specialGunMainPanel; }
    game::StunGunMain& stun() { return *ui->stunGunMainPanel; }

    // A native ad view as the ad layer hands it over: a UI element with a mask.
    ZELK::AdNativeObject* MakeAdView() {
        auto view = engine::GameObject::CreateDetached("adView");
        auto* rect = view->AddComponent<engine::RectTransform>();
        // An offset that the delivery has to clear, so the later position check cannot pass by
        // accident.
        rect->anchoredPosition = {30, 40};
        view->AddComponent<engine::Mask>();
        auto* ad = view->AddComponent<ZELK::AdNativeObject>();
        // The scene takes ownership here; the returned pointer stays usable only as long as the
        // object lives in it.
        engine::SceneManager::GetActiveScene()->AddRootGameObject(std::move(view));
        return ad;
    }
};

TEST_F(WeaponScreensTest, EachRebuildReturnsToHoldWithoutCountingAClick) {
    BuildGame();
    // Set to something other than hold, so that the change can be seen when the list is built.
    manager->GameMode = GameMode::Single;
    OpenSpecial();
    EXPECT_EQ(manager->GameMode, GameMode::Hold);
    EXPECT_TRUE(special().holdTick->activeSelf());
    EXPECT_FALSE(special().singleTick->activeSelf());
    // Nobody tapped the hold button: the list build logs this click itself, yet the ad gate's
    // counter stays at zero.
    EXPECT_EQ(Count("btn_click id_click=btn_gameplay_hold"), 1);
    EXPECT_EQ(manager->btnHasAdsClick, 0);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "UpdateUI SpecialGunMain"));

    Tap("backSpecialButton");
    // The same rule for the stun list, this time starting from shake.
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
    // The recorder keeps the requests of the whole run, so the stun list's 6 and 7 follow the five
    // slots of the special list.
    EXPECT_EQ(mediation->nativeSlots(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    const std::vector<std::string> places = {"ad_place_3", "ad_place_7"};
    for (const auto& place : places) {
        // The search finds active objects only, so a null result means hidden. Finding item_stun_7
        // afterwards shows that the stun list itself is open.
        EXPECT_EQ(engine::GameObject::Find(place), nullptr) << place << " stays hidden until its ad arrives";
    }
    EXPECT_NE(engine::GameObject::Find("item_stun_7"), nullptr);

    Tap("backStunButton");
    mediation->setOffAdPosition(true, {ZELK::AD_TYPE::native});
    OpenSpecial();
    Tap("backSpecialButton");
    OpenStun();
    // Both lists were built again with native ads off, and the total is still the earlier 7.
    EXPECT_EQ(mediation->nativeSlots().size(), 7u);
}

TEST_F(WeaponScreensTest, ADeliveredNativeViewFillsItsPlace) {
    BuildGame();
    OpenSpecial();
    ASSERT_FALSE(mediation->natives.empty());
    ZELK::AdNativeObject* view = MakeAdView();
    mediation->natives[0].callback(view);

    // The first slot's place stands at index 3 of the list, which is also the number in its name.
    engine::GameObject* place = special().gunUIList[3]->gameObject();
    EXPECT_EQ(place->name(), "ad_place_3");
    EXPECT_TRUE(place->activeSelf());
    engine::GameObject* frame = place->children().front().get();
    // Once the ad arrives, the frame's own two children are hidden and its background neither
    // draws nor takes touches, so only the ad view remains.
    EXPECT_FALSE(frame->children()[0]->activeSelf());
    EXPECT_FALSE(frame->children()[1]->activeSelf());
    auto* background = frame->GetComponent<engine::Image>();
    EXPECT_FALSE(background->raycastTarget);
    EXPECT_FALSE(background->enabled());
    EXPECT_EQ(view->transform()->parent(), frame->transform());
    EXPECT_EQ(view->transform()->localPosition, (engine::Vector3{0, 0, 10}));
    // Anchors from 0 to 1 with a size delta of zero stretch the view over the whole frame,
    // whatever size the frame has.
    EXPECT_EQ(view->rectTransform->anchorMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(view->rectTransform->anchorMax, (engine::Vector2{1, 1}));
    EXPECT_EQ(view->rectTransform->sizeDelta, (engine::Vector2{0, 0}));
    EXPECT_FALSE(view->mask->enabled());
    // A frame runs before the two screen rectangles are compared, so that the layout reflects the
    // new parent.
    Frames(1);
    EXPECT_EQ(engine::Layout::ScreenRect(*view->transform()),
              engine::Layout::ScreenRect(*frame->transform()));
}

TEST_F(WeaponScreensTest, TheFirstBackEverOffersTheRatingInsteadOfTheGateOncePerRun) {
    BuildGame();
    struct Step {
        const char* family;
        int backTimeAfter;
        bool ratingShown;
        int gateClicks;  // ShowInterAds calls of the back press
    };
    // Counts 1 and 5 are rating counts; the second one in the run goes through the gate.
    const std::vector<Step> steps = {
        {"special", 1, true, 0}, {"stun", 2, false, 1}, {"special", 5, false, 1}};
    engine::PlayerPrefs::DeleteKey("back_time");
    for (const auto& step : steps) {
        const bool isSpecial = std::string(step.family) == "special";
        // Stored as 4 so that this step's back press makes it 5 without playing through the counts
        // between.
        if (step.backTimeAfter == 5) engine::PlayerPrefs::SetInt("back_time", 4);
        isSpecial ? OpenSpecial() : OpenStun();
        PickByTap(isSpecial ? "special_1" : "stun_1");
        ASSERT_TRUE(manager->gunInUse) << step.family;
        // Closes the pop-up left by an earlier step; otherwise it would be taken for a new one.
        popupRate->SetActive(false);
        // Read after the pick, because a pick can run the gate too and only the back press is to
        // be measured.
        const int clicks = manager->btnHasAdsClick;
        Tap("backButton");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("back_time"), step.backTimeAfter) << step.family;
        EXPECT_EQ(popupRate->activeSelf(), step.ratingShown) << step.backTimeAfter;
        EXPECT_EQ(manager->btnHasAdsClick - clicks, step.gateClicks) << step.backTimeAfter;
        // Set by the first step and kept through the others; it is what limits the rating to once
        // per run.
        EXPECT_TRUE(manager->isFirstShowRateSession);
        Tap(isSpecial ? "backSpecialButton" : "backStunButton");
    }
}

TEST_F(WeaponScreensTest, NoRatingOnceTheUserHasRated) {
    BuildGame();
    engine::PlayerPrefs::SetString("RATE", "1");
    OpenSpecial();
    PickByTap("special_1");
    Tap("backButton");
    // The back press is still counted after a rating. Only the offer is left out, and the flag for
    // this run stays unset.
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
    // The reference is kept across the back press because it turns false when its object is
    // destroyed. This tells a destroyed weapon from one merely hidden or let go by the manager.
    engine::Ref<engine::GameObject> weapon = manager->gunInUse;

    Tap("backButton");
    Frames(1);
    EXPECT_FALSE(special().mainGunPanel->activeSelf());
    EXPECT_TRUE(special().pickerPanel->activeSelf());
    EXPECT_EQ(manager->ScreenState(), Common::ScreenState::HOME);
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::None);
    EXPECT_FALSE(weapon);
    EXPECT_EQ(Count("btn_click id_click=btn_gameplay_back"), 1);
    // One click comes from opening the list and the second from the rebuild on the way back.
    EXPECT_EQ(Count("btn_click id_click=btn_gameplay_hold"), 2) << "the list was rebuilt";
}

TEST_F(WeaponScreensTest, TheFiringViewIgnoresItsButtonsWhileTheTriggerIsHeldOrTheWeaponReloads) {
    BuildGame();
    for (const char* family : {"special", "stun"}) {
        const bool isSpecial = std::string(family) == "special";
        isSpecial ? OpenSpecial() : OpenStun();
        PickByTap(isSpecial ? "special_1" : "stun_1");
        for (bool reloading : {false, true}) {
            // The two flags take turns: first the finger is down with no reload, then a reload
            // runs with the finger up. Each therefore has to block the button by itself.
            game::TouchManager::Instance()->isFingerDownToFire = !reloading;
            manager->isReloading = reloading;
            const int backTime = engine::PlayerPrefs::GetInt("back_time");
            Tap("backButton");
            // An unchanged back counter together with a weapon still in hand shows that the press
            // had no effect.
            EXPECT_EQ(engine::PlayerPrefs::GetInt("back_time"), backTime) << family << reloading;
            EXPECT_TRUE(manager->gunInUse) << family << reloading;
        }
        game::TouchManager::Instance()->isFingerDownToFire = false;
        manager->isReloading = false;
        // The same tap works once both flags are cleared, so the earlier ones were stopped by the
        // flags and not by a button out of reach.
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
    // The list opens in hold mode, so hold comes last: in this order every tap changes the mode,
    // and exactly one mark is lit after each.
    const std::vector<Case> cases = {
        {"modeSingleBtn", GameMode::Single, "btn_click id_click=btn_gameplay_single", true, false, false},
        {"shakeBtn", GameMode::Shake, "btn_click id_click=btn_gameplay_shake", false, false, true},
        {"modeHoldBtn", GameMode::Hold, "btn_click id_click=btn_gameplay_hold", false, true, false},
    };
    for (const auto& c : cases) {
        const int clicks = manager->btnHasAdsClick;
        // The hold click was already logged by the list build, so only the increase is compared.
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
    // The bullet counter stays in view, and so does the button itself, which must remain tappable
    // to bring the rest back.
    EXPECT_TRUE(special().bulletLeft->gameObject()->activeSelf());
    EXPECT_EQ(special().showHideUIButton->GetComponent<engine::Image>()->sprite, special().uiOff);
    Tap("showHideUIButton");
    for (auto* part : {special().settingButton->gameObject(), special().toggleModeContain.get(),
                       special().inforButton->gameObject(), special().backButton->gameObject()}) {
        EXPECT_TRUE(part->activeSelf()) << part->name();
    }
    EXPECT_EQ(special().showHideUIButton->GetComponent<engine::Image>()->sprite, special().uiOn);
    // Hiding and restoring log the same event, one for each tap.
    EXPECT_EQ(Count("btn_click id_click=btn_gameplay_hide_ui"), 2);
}

TEST_F(WeaponScreensTest, BulletIconsShowTheCountAndStay) {
    BuildGame();
    // Five icons are made for the first count. The second count of 3 hides the last two but keeps
    // them in the list, so the size stays 5.
    special().UpdateBulletCountUI(5);
    special().UpdateBulletCountUI(3);
    ASSERT_EQ(special().bulletUIItem.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(special().bulletUIItem[i]->activeSelf(), i < 3) << i;
    // A negative count is ignored: the third icon is still lit from the count of 3.
    special().UpdateBulletCountUI(-1);
    EXPECT_TRUE(special().bulletUIItem[2]->activeSelf());
}

TEST_F(WeaponScreensTest, TheInformationPopUpShowsTheWeaponInHandAndResumesPlayAfterClosing) {
    // The wide icon makes the fitting measurable: 300 x 150 is scaled by 0.96 to 288 x 144, which
    // keeps its 2:1 shape.
    BuildGame([this](game::GameManager& m) { m.specialGunObjects[0]->iconUnit = Picture("wide", 300, 150); });
    OpenSpecial();
    PickByTap("special_1");
    Tap("inforButton");
    game::GunInforPopUp& info = *special().gunInforPU;
    EXPECT_TRUE(info.gameObject()->activeSelf());
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Pause);
    // The weapon is hidden, not destroyed, while the pop-up is open, since closing has to bring
    // the same one back.
    EXPECT_FALSE(manager->gunInUse->activeSelf());
    EXPECT_EQ(info.gunName->text, manager->gunSubInfoDict.at("special_1").gunName);
    EXPECT_EQ(info.gunDetails->text, manager->gunSubInfoDict.at("special_1").gunDes);
    EXPECT_EQ(info.imageGun->rectTransform()->rect().width, 288);
    EXPECT_EQ(info.imageGun->rectTransform()->rect().height, 144);

    Tap("closeBtn");
    EXPECT_FALSE(info.gameObject()->activeSelf());
    EXPECT_TRUE(manager->gunInUse->activeSelf());
    // The weapon returns at once but play does not: the tap's two frames take about 0.03 s of the
    // 0.1 s delay.
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Pause);
    RunFor(0.1);
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Play);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "ChangeState"));
}

}  // namespace
}  // namespace gunsim::test
