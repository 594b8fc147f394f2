// List entries: locked and unlocked set-up, the first-pick interstitial, the rewarded unlock,
// the icon sizes and the one listener an entry keeps.
#include <gtest/gtest.h>

#include "tests/screens/ScreenWorld.h"

namespace gunsim::test {
namespace {

using ZELK::InterVideoState;
using ZELK::RewardVideoState;

// Exercises a weapon list entry from set-up to pick, mostly through real taps in the built game.
// The fixture prepares three cases: a weapon that is not locked, one that is locked, and one that
// is locked but already unlocked by the user. Ads are not played: the recorded mediation calls
// keep their callbacks, and the tests report states through them by hand to see what unlocks,
// picks or restarts. The last test skips the list and sets up a hand-made entry directly, to
// measure its icon and count its listeners.
class GunItemTest : public ScreenTest {
  protected:
    // special_2 and special_3 locked; special_3 already unlocked by the user.
    void BuildWithLocks() {
        BuildGame([](game::GameManager& m) { m.specialLockLst = {"special_2", "special_3"}; });
        game::UserDatas::Instance()->UnlockedList();  // loads the record, which a change needs
        game::UserDatas::Instance()->setUnlockedList({"special_3"});
    }
    // Reads the state from the entry's lock overlay, so it tells what the last list build
    // displayed, not what the user's record says now.
    bool Locked(const std::string& gunId) const {
        return Entry(gunId)->GetComponent<game::GunItemUI>()->lockBG->activeSelf();
    }
    std::vector<std::string> Unlocked() const { return game::UserDatas::Instance()->UnlockedList(); }
};

TEST_F(GunItemTest, LockedWeaponsShowTheLockAndAreLoggedAtEachListBuild) {
    BuildWithLocks();
    OpenSpecial();
    EXPECT_TRUE(Locked("special_2"));
    EXPECT_FALSE(Locked("special_3"));
    EXPECT_FALSE(Locked("special_1"));
    EXPECT_EQ(Count("reward_ad_on_click id_click=special_2"), 1);
    EXPECT_EQ(Count("reward_ad_on_click id_click=special_3"), 0);
    Tap("backSpecialButton");
    OpenSpecial();
    // The count follows list builds, not taps: opening the list twice gives two events for the one
    // weapon still locked.
    EXPECT_EQ(Count("reward_ad_on_click id_click=special_2"), 2);
    EXPECT_TRUE(mediation->rewarded.empty()) << "logged without any tap";
}

TEST_F(GunItemTest, AWatchedRewardedVideoUnlocksOnceAndPicksTheWeapon) {
    BuildWithLocks();
    OpenSpecial();
    // A value well above zero makes the restart visible. A frame adds 1/60 s, about 0.017, so a
    // restart during the tap still reads below 0.1.
    manager->currentCountDown = 12;
    Tap(Entry("special_2"));
    ASSERT_EQ(mediation->rewarded.size(), 1u);
    EXPECT_TRUE(mediation->rewarded[0].second) << "the no-ad notice shows when no video is ready";
    EXPECT_LT(manager->currentCountDown, 0.1f) << "restarted; the tap's last frame counts";
    // The way to a rewarded video does not pass through the interstitial gate, so its click
    // counter stays at zero.
    EXPECT_EQ(manager->btnHasAdsClick, 0);

    // The callback is copied out of the record and then driven by hand, one state at a time.
    auto report = mediation->rewarded[0].first;
    for (auto state : {RewardVideoState::None, RewardVideoState::Open, RewardVideoState::Click,
                       RewardVideoState::Closed}) {
        report(state);
    }
    // None of the four states before this point counts as watching: the record keeps its single
    // weapon and no weapon is in hand.
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"special_3"});
    EXPECT_FALSE(manager->gunInUse);

    // Raised first so that its fall to false can be traced to the Watched report.
    manager->setIsPlayInter(true);
    report(RewardVideoState::Watched);
    // The repeated report must not add a second entry: the record gains special_2 once, behind
    // special_3.
    report(RewardVideoState::Watched);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"special_3", "special_2"}));
    EXPECT_FALSE(manager->IsPlayInter());
    EXPECT_EQ(manager->gunUnit->gunID(), "special_2");
    EXPECT_TRUE(ui->specialGunMainPanel->mainGunPanel->activeSelf());

    // The next list build sets the entry up unlocked.
    Tap("backButton");
    EXPECT_FALSE(Locked("special_2"));
}

TEST_F(GunItemTest, TheFirstPickOfTheRunShowsAnInterstitialAtOnceLaterPicksGoThroughTheGate) {
    BuildGame([](game::GameManager& m) { m.setAdsOnFirstTime(true); });
    OpenSpecial();
    // Starts away from zero, so that the later reading of 0 can only come from a restart.
    manager->currentCountDown = 20;
    PickByTap("special_1");
    ASSERT_EQ(mediation->interstitials.size(), 1u);
    EXPECT_FALSE(mediation->interstitials[0].second);
    EXPECT_FALSE(manager->AdsOnFirstTime());
    EXPECT_EQ(manager->btnHasAdsClick, 0);
    EXPECT_EQ(manager->gunUnit->gunID(), "special_1") << "the pick does not wait for the ad";

    // Time passes between the pick and the closing of the ad. The report is then checked with no
    // frame in between, which is why the countdown can be compared with exactly 0.
    RunFor(1);
    mediation->interstitials[0].first(InterVideoState::Closed);
    EXPECT_EQ(manager->currentCountDown, 0);

    Tap("backButton");
    // Read after the back tap, so that the difference measures the second pick alone.
    const int clicks = manager->btnHasAdsClick;
    PickByTap("special_2");
    EXPECT_EQ(manager->btnHasAdsClick, clicks + 1);
    EXPECT_EQ(mediation->interstitials.size(), 1u);
}

TEST_F(GunItemTest, IconsKeepTheirPicturesShapeAtTheEntrysWidthOrHeight) {
    BuildGame();
    auto entry = engine::GameObject::CreateDetached("entry");
    entry->AddComponent<engine::RectTransform>();
    engine::GameObject* icon = entry->AddChild(engine::GameObject::CreateDetached("icon"));
    icon->AddComponent<engine::RectTransform>();
    auto* item = entry->AddComponent<game::GunItemUI>();
    item->icon = icon->AddComponent<engine::Image>();
    item->buttonItem = entry->AddComponent<engine::Button>();
    item->lockBG = entry->AddChild(engine::GameObject::CreateDetached("lockBG"));
    engine::SceneManager::GetActiveScene()->AddRootGameObject(std::move(entry));

    const game::UnitInfo weapon = *manager->specialGunObjects[0];  // a 200 x 100 icon
    const auto size = [&] { return item->icon->rectTransform()->rect(); };
    item->Init(weapon, {}, nullptr);
    // Both set-ups keep the picture's 2:1 shape: 200 x 100 becomes 400 x 200 in one and 600 x 300
    // in the other.
    EXPECT_EQ(size().width, 400);
    EXPECT_EQ(size().height, 200);
    item->InitStun(weapon, {}, nullptr);
    EXPECT_EQ(size().width, 600);
    EXPECT_EQ(size().height, 300);

    // Set up twice, the entry picks once per tap.
    int picks = 0;
    // Both callbacks raise the same counter, so a listener left over from the first set-up would
    // make it 2 after one click.
    item->Init(weapon, {}, [&] { ++picks; });
    item->Init(weapon, {}, [&] { ++picks; });
    item->buttonItem->onClick.Invoke();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(Count("select_weapon id_gun=special_1"), 1);
}

}  // namespace
}  // namespace gunsim::test
