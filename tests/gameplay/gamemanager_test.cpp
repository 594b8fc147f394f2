// The game manager: interstitial pacing and its button counter, the remote tuning and its two
// list forms, the native-ad places, the free unlock after a reload, and putting a weapon away.
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "gameplay/StunGun.h"
#include "tests/gameplay/GameplayWorld.h"

namespace gunsim::test {
namespace {

using game::GameManager;

// Runs the manager against fake ads, remote values and analytics, and checks the rules that link
// them. Start() takes the remote values, which set the ad gap, the lock lists and the reload
// counts; Pick() puts a weapon in hand, ReloadTheGun() refills it and may unlock another, and
// DestroyTheGun() ends whatever the weapon had under way. As much of this finishes later, tests
// run the clock past each delay before checking that something did, or did not, happen. The two
// RemoteListTest cases need no world and call the static list parsers directly.
class GameManagerTest : public GameplayTest {};

TEST_F(GameManagerTest, PacedInterstitialShowsAtMostOncePerInterval) {
    Start();
    StartAdsWithInterstitial();
    auto* manager = GameManager::Instance();

    RunFor(10);
    manager->ShowInterAds();
    EXPECT_EQ(InterstitialsShown(), 0);

    // The gap is 30 s unless tuned: 10 s is too early and 31 s is enough. Showing the ad sets the
    // count back to zero, so a further press 5 s later shows nothing.
    RunFor(21);  // 31 s after start
    manager->ShowInterAds();
    EXPECT_EQ(InterstitialsShown(), 1);
    EXPECT_FALSE(manager->IsPlayInter());
    EXPECT_EQ(manager->currentCountDown, 0.f);

    RunFor(5);
    manager->ShowInterAds();
    EXPECT_EQ(InterstitialsShown(), 1);
    // Each call counts as a press and clicks, whether or not an ad is shown: three calls, one ad.
    EXPECT_EQ(manager->btnHasAdsClick, 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound button_click"), 3);
}

TEST_F(GameManagerTest, DoneRunsAtOnceWithoutAnAdAndWhenTheAdCloses) {
    Start();
    StartAdsWithInterstitial();
    auto* manager = GameManager::Instance();
    int done = 0;
    // Too early for an ad, so the callback runs before the call returns.
    manager->ShowInterAds([&] { ++done; });
    EXPECT_EQ(done, 1);

    RunFor(31);
    manager->ShowInterAds([&] { ++done; });
    EXPECT_EQ(InterstitialsShown(), 1);
    EXPECT_EQ(done, 1) << "waits for the ad";
    RunFor(3);
    // Stands for the ad network reporting that the ad was closed. The 3 s before it give the count
    // time to move on, so the zero below shows that closing resets it as well as showing.
    mediation->interstitial.hidden.Invoke(kInterUnit, platform::AdInfo{});
    EXPECT_EQ(done, 2);
    EXPECT_EQ(manager->currentCountDown, 0.f) << "the close restarts the interval";
}

TEST_F(GameManagerTest, WithTimedAdsOffButtonPressesAreStillCountedAndLogged) {
    Start({{"ad_inter_time_off", "true"}});
    StartAdsWithInterstitial();
    RunFor(31);
    auto* manager = GameManager::Instance();
    ASSERT_TRUE(manager->offAdsInterByTime);
    for (int press = 0; press < 55; ++press)
        manager->ShowInterAds();
    RunFor(1);
    EXPECT_EQ(InterstitialsShown(), 0);
    // One event for each tenth press: 55 presses give five, and the last five presses log nothing.
    EXPECT_EQ(Events("btn_click"),
              (std::vector<std::string>{"id_click=btn_cnt_10", "id_click=btn_cnt_20", "id_click=btn_cnt_30",
                                        "id_click=btn_cnt_40", "id_click=btn_cnt_50"}));
}

TEST_F(GameManagerTest, RemoteTuningArrivesWithItsLogLines) {
    Start({{"ad_time_show", "45"},
           {"special_gun_lock_list", "special_7, special_9"},
           {"stun_gun_lock_list", "stun_1,stun_3"},
           {"show_ad_on_reload", "2,5"},
           {"ad_inter_on_pick_gun", "true"}});
    auto* manager = GameManager::Instance();
    // The remote values are read back after 1.1 s, to give them time to arrive and be applied.
    RunFor(1.1);

    EXPECT_EQ(manager->maxCountDown, 45);
    EXPECT_EQ(manager->specialLockLst, (std::vector<std::string>{"special_7", "special_9"}));
    EXPECT_EQ(manager->stunLockLst, std::vector<std::string>{"stun_1,stun_3"})
        << "a bare comma does not split";
    // The number list does split at a bare comma, unlike the two weapon lists, whose separator is
    // a comma followed by a blank.
    EXPECT_EQ(manager->timeToShowAdsOnReloadLst, (std::vector<int>{2, 5}));
    EXPECT_TRUE(manager->AdsOnFirstTime());
    EXPECT_FALSE(manager->offAdsInterByTime);
    for (const char* line :
         {"Inter ads max time: 45", "special_gun_lock_list: special_7, special_9 - count: 2",
          "stun_gun_lock_list: stun_1,stun_3 - count: 1", "show_ad_on_reload: 2,5 - count: 2",
          "ad_inter_on_pick_gun: True"}) {
        EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, line)) << line;
    }
}

// A gap the unsigned count cannot hold would wrap into an interstitial at every chance.
TEST_F(GameManagerTest, AnAdGapOutsideTheUnsignedRangeKeepsTheShippedOne) {
    // Wrapped to 32 bits, "-4294967251" and "4294967341" would both come out as a harmless-looking
    // 45 (4294967341 - 4294967296 = 45), and "4294967296" as 0. They must be refused and leave 30.
    // The largest unsigned value is accepted but capped at 2147483647 to fit the signed field.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"-1", 30}, {"-4294967251", 30}, {"4294967296", 30},         {"4294967341", 30},
        {"0", 0},   {"45", 45},          {"4294967295", 2147483647},
    };
    for (const auto& [text, gap] : cases) {
        SCOPED_TRACE(text);
        // The framework sets the fixture up once per test, so each case rebuilds the world by
        // hand. Tearing down first keeps the calls paired with the framework's own.
        TearDown();
        SetUp();
        Start({{"ad_time_show", text}});
        RunFor(1.1);
        EXPECT_EQ(GameManager::Instance()->maxCountDown, gap);
        // No accepted case expects 30, so a gap of 30 marks exactly the refused ones.
        EXPECT_EQ(log().Count(engine::LogLevel::Warning) > 0, gap == 30) << "only a refused value is logged";
    }
}

TEST_F(GameManagerTest, AReloadListWithABadPieceChangesNothing) {
    Start({{"show_ad_on_reload", "2,x"}});
    RunFor(1.1);
    // The good 2 is not kept either: the list is replaced as a whole or left at its default.
    EXPECT_EQ(GameManager::Instance()->timeToShowAdsOnReloadLst, std::vector<int>{0});
}

TEST(RemoteListTest, StringListsSplitAtCommaAndBlank) {
    // The separator takes exactly one blank, so a second one stays at the front of the next piece:
    // " a,  b" gives " a" and " b". Nothing is trimmed.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"special_4, special_5", {"special_4", "special_5"}},
        {"special_4,special_5", {"special_4,special_5"}},
        {"", {""}},
        {"a, , b", {"a", "", "b"}},
        {" a,  b", {" a", " b"}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(GameManager::ConvertStringRemoteToListString(text), expected) << text;
    }
}

TEST(RemoteListTest, IntegerListsTakeBlanksAndSignsAndRefuseAnythingElse) {
    EXPECT_EQ(GameManager::ConvertStringRemoteToListRewardSkin(" 2, -5,+7 ,2147483647"),
              (std::vector<int>{2, -5, 7, 2147483647}));
    // Blanks may surround a number but not split it, as in "1 2", and 2147483648 is one more than
    // a 32-bit int holds. One bad piece fails the whole list.
    for (const char* bad : {"", "2,,5", "2,x", "2.5", "1 2", "2147483648", "+"}) {
        EXPECT_ANY_THROW(GameManager::ConvertStringRemoteToListRewardSkin(bad)) << bad;
    }
}

TEST_F(GameManagerTest, NativeAdPlacesAreReservedInBothLists) {
    Start();
    auto* manager = GameManager::Instance();
    // A reserved place is a null entry, so code walking these lists has to check each pointer
    // before using it.
    auto empties = [](const std::vector<std::shared_ptr<game::UnitInfo>>& list) {
        std::vector<int> at;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) at.push_back(static_cast<int>(i));
        }
        return at;
    };
    EXPECT_EQ(empties(manager->specialGunObjects), (std::vector<int>{3, 8, 17, 24, 30}));
    EXPECT_EQ(empties(manager->stunGunObjects), (std::vector<int>{3, 7}));
    EXPECT_EQ(manager->specialGunObjects.size(), 35u);
    EXPECT_EQ(manager->specialGunObjects[4]->gunId, "special_4");
    // Places shift the weapons behind them: index 34 has five places before it, so it is the 30th
    // weapon. Likewise stun index 9 has two before it and holds the eighth.
    EXPECT_EQ(manager->specialGunObjects[34]->gunId, "special_30");
    EXPECT_EQ(manager->stunGunObjects[9]->gunId, "stun_8");
}

TEST_F(GameManagerTest, AListTooShortForItsPlacesFailsTheStartThere) {
    auto* manager = GameManager::Instance();
    manager->specialGunObjects.resize(26);
    Start();
    // 26 weapons and four places make 30 entries, with 29 as the last index, so the place at index
    // 30 cannot be made. The start stops there and the stun list keeps its 8 entries without
    // places.
    EXPECT_EQ(manager->specialGunObjects.size(), 30u) << "four places made before the fifth failed";
    EXPECT_EQ(manager->stunGunObjects.size(), 8u);
    EXPECT_GE(log().Count(engine::LogLevel::Error), 1u);
}

TEST_F(GameManagerTest, TheFirstReloadAfterAPickUnlocksTheFirstLockedWeaponOfItsKind) {
    Start();
    auto* manager = GameManager::Instance();
    auto unlocked = [] { return game::UserDatas::Instance()->UnlockedList(); };
    auto reload = [&] {
        manager->ReloadTheGun();
        // Longer than the 1 s pistol reload, so the unlock that follows a reload has happened by
        // the time of the checks.
        RunFor(2.5);
    };

    Pick("special_1");
    reload();
    EXPECT_EQ(unlocked(), std::vector<std::string>{"special_4"});
    EXPECT_TRUE(unlockPanel->activeSelf());
    auto icon = engine::Resources::LoadSprite("Textures/Guns/special_4_icon");
    EXPECT_EQ(manager->_imageGunUnlockSmall->sprite, icon);
    EXPECT_EQ(manager->_imageGunUnlockFull->sprite, icon);
    EXPECT_EQ(manager->_imageGunUnlockFull->transform()->localEulerAngles, (engine::Vector3{0, 0, -90}));

    // Hidden by hand, so that an active panel in a later check can come just from a new unlock.
    unlockPanel->SetActive(false);
    reload();
    EXPECT_EQ(unlocked().size(), 1u) << "one free unlock per pick";
    EXPECT_FALSE(unlockPanel->activeSelf());

    Pick("special_2");
    reload();
    EXPECT_EQ(unlocked(), (std::vector<std::string>{"special_4", "special_5"}));

    unlockPanel->SetActive(false);
    Pick("stun_1");
    reload();
    EXPECT_EQ(unlocked().back(), "stun_2");
    // The large picture is turned by -90 degrees for special weapons and upright for stun guns. It
    // is one shared image, so the angle has to be set again when the kind changes, even when
    // nothing is left to unlock, as the last check shows.
    EXPECT_EQ(manager->_imageGunUnlockFull->transform()->localEulerAngles, (engine::Vector3{}));

    unlockPanel->SetActive(false);
    Pick("special_3");
    reload();
    EXPECT_EQ(unlocked().size(), 3u) << "every locked special weapon is already unlocked";
    EXPECT_FALSE(unlockPanel->activeSelf());
    EXPECT_EQ(manager->_imageGunUnlockFull->transform()->localEulerAngles, (engine::Vector3{0, 0, -90}));
}

TEST_F(GameManagerTest, PickingLogsTheWeaponAndTheFirstPickOfTheRun) {
    Start();
    Pick("special_1");
    Pick("special_2");
    RunFor(1);
    EXPECT_EQ(Events("select_weapon"), (std::vector<std::string>{"id_gun=special_1", "id_gun=special_2"}));
    EXPECT_EQ(Events("screen_view_data"), std::vector<std::string>{"id_screen=gameplay_start"});
    // The infos count from zero, so index 1 is special_2, the weapon picked last.
    EXPECT_EQ(game::TouchManager::Instance()->Cooldown, specials.infos[1]->delayShoot);
    EXPECT_EQ(game::GameManager::Instance()->GunPositionTrans->childCount(), 1u) << "the first weapon went";
}

TEST_F(GameManagerTest, PuttingAFirearmAwayTurnsTorchAndOverlaysOffThoughALightOffIsPending) {
    Start();
    Pick("special_1");
    auto* manager = GameManager::Instance();
    manager->GameMode = Common::GameMode::Single;
    // The shot lights effectOnShoot2, so the other overlay is switched on by hand to check that
    // both are put out.
    screens->effectOnShoot->SetActive(true);
    TapField();
    ASSERT_TRUE(device->torchOn());

    manager->DestroyTheGun();
    EXPECT_FALSE(device->torchOn());
    EXPECT_FALSE(screens->effectOnShoot->activeSelf());
    EXPECT_FALSE(screens->effectOnShoot2->activeSelf());
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::None);
    EXPECT_FALSE(game::TouchManager::Instance()->ActionOnTouchDown);
    // Counted after the weapon is put away. The shot's delayed turn-off would have come within the
    // 0.3 s below and added another torch call.
    const auto torchCalls = JournalOf({"torch"}).size();
    RunFor(0.3);
    EXPECT_EQ(JournalOf({"torch"}).size(), torchCalls) << "the weapon's light-off went with it";
    EXPECT_FALSE(manager->gunInUse);
}

TEST_F(GameManagerTest, PuttingAStunGunAwayStopsItsSparkAndCrackle) {
    Start();
    Pick("stun_1");
    auto* stun = dynamic_cast<game::StunGun*>(GameManager::Instance()->gunUnit.get());
    // The pointer is not released, so the spark and crackle are still running when the weapon is
    // put away.
    engine::Input::system().PointerDown(200, 300);
    Frames(3);
    auto* spark = stun->effectStunGun->gameObject();
    ASSERT_TRUE(spark->activeSelf());

    GameManager::Instance()->DestroyTheGun();
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(journal.back(), "torch off");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "stop stun_1_crackle"), journal.end());
}

TEST_F(GameManagerTest, AReloadWithNoWeaponInHandDoesNothingButSaySo) {
    Start();
    auto* manager = GameManager::Instance();
    Pick("special_1");
    manager->DestroyTheGun();
    Frames(1);
    const auto warnings = log().Count(engine::LogLevel::Warning);
    EXPECT_NO_THROW(manager->ReloadTheGun());
    EXPECT_FALSE(manager->isReloading);
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), warnings + 1);
    // Well past a reload's length, so a reload started in spite of the warning would have shown up
    // in the events or the phase.
    RunFor(3);
    EXPECT_TRUE(Events("count_reload").empty());
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::None);
}

TEST_F(GameManagerTest, PuttingTheWeaponAwayTakesThePromptAndAnyReloadDueWithIt) {
    Start({{"show_ad_on_reload", "1"}});
    auto* manager = GameManager::Instance();
    auto unlocked = [] { return game::UserDatas::Instance()->UnlockedList(); };

    // A reload tap that waits half a second for its interstitial.
    Pick("special_1");
    screens->ActiveReloadTut(true, "OUT OF AMMO");
    screens->reloadPU->ReloadGun();
    // The reload tap takes the prompt down, so it is shown again to prove that putting the weapon
    // away hides it.
    screens->ActiveReloadTut(true, "OUT OF AMMO");
    RunFor(0.2);
    manager->DestroyTheGun();
    EXPECT_FALSE(screens->reloadObject->activeSelf()) << "the prompt goes with the weapon";
    // The weapon went at 0.2 s of the half-second wait; one more second passes the moment when the
    // reload would have started.
    RunFor(1);
    EXPECT_FALSE(manager->isReloading);
    EXPECT_TRUE(Events("count_reload").empty()) << "the delayed reload was called off";

    // A reload under way when the weapon goes: it neither finishes nor unlocks anything.
    Pick("special_1");
    manager->ReloadTheGun();
    ASSERT_TRUE(manager->isReloading);
    manager->DestroyTheGun();
    EXPECT_FALSE(manager->isReloading);
    RunFor(3);
    // A finished reload sets the phase to Play, which would be wrong with no weapon in hand, so it
    // has to stay None after the clip's time has passed.
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::None);
    EXPECT_TRUE(unlocked().empty());
}

TEST_F(GameManagerTest, AReloadThatFailsHalfWayLeavesNoReloadRunning) {
    Start();
    auto* manager = GameManager::Instance();
    Pick("special_1");
    screens->specialGunMainPanel = nullptr;  // the read-out the reload updates is gone
    EXPECT_ANY_THROW(manager->ReloadTheGun());
    // The flag has to come down on the way out of the exception too, since no later step of the
    // failed reload is left to lower it.
    EXPECT_FALSE(manager->isReloading);
}

}  // namespace
}  // namespace gunsim::test
