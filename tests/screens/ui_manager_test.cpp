// The screen controller: the weighted choice of the promoted app and its two forms, the home
// panel's family buttons and the settings button, and its standing as the weapons' read-out.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "gameplay/WeaponReadout.h"
#include "tests/screens/ScreenWorld.h"

namespace gunsim::test {
namespace {

using game::CrossTrafficInfo;
using game::UIManager;

// Checks the screen controller from its pure weighted choice up to whole taps on a built game. The
// choice test needs no world; the others call BuildGame, which adds the manager and then the
// screens and already causes one showing of a promoted app. They then tap controls by name or call
// the controller directly, and read the outcome from active panels, sprites, texts and the
// analytics events in order.
TEST(CrossTrafficChoice, TheFirstRunningSumThatReachesTheDrawChoosesElseTheFirstEntry) {
    const std::vector<CrossTrafficInfo> items = {{1, {}, {}, "first"}, {2, {}, {}, "second"}};
    struct Case {
        std::vector<int> rates;
        int draw;
        std::string chosen;
    };
    // With weights 40 and 60 the running sums are 40 and 100, so a draw of 40 still takes the
    // first entry and 41 the second. A weight of zero still wins a draw of 0, since its sum of 0
    // reaches it. With 10 and 20 the sums end at 30, so 31 is reached by none and falls back to
    // the first entry.
    const std::vector<Case> cases = {
        {{40, 60}, 0, "first"},   {{40, 60}, 40, "first"}, {{40, 60}, 41, "second"},
        {{40, 60}, 99, "second"}, {{0, 100}, 0, "first"},  {{0, 100}, 1, "second"},
        {{10, 20}, 30, "second"}, {{10, 20}, 31, "first"}, {{10, 20}, 99, "first"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIManager::ChooseCrossTraffic(items, c.rates, c.draw).ctLink, c.chosen)
            << "weights " << c.rates[0] << ", " << c.rates[1] << " draw " << c.draw;
    }
}

// Leaves BuildGame to each test, so that a test can tune the manager before the screens are built.
class UIManagerTest : public ScreenTest {};

TEST_F(UIManagerTest, TheControllerShowsTheWeaponsReadOutsWhileItLivesAndNoLonger) {
    BuildGame();
    EXPECT_EQ(game::WeaponReadout::Current(), ui);
    engine::Destroy(ui->gameObject());
    Frames(1);
    // A weapon left without a screen hears so as a missing reference, not through a dangling one.
    EXPECT_THROW(game::WeaponReadout::Current(), engine::MissingReferenceError);
}

TEST_F(UIManagerTest, ThePromotedAppShowsInTheChosenFormAndItsTapOpensItsLink) {
    // Form 2 is the banner and form 1 the square.
    BuildGame([](game::GameManager& m) { m.crossTrafficIndex = 2; });
    ui->ShowCrossTraffic(manager->crossTrafficLst[0]);
    EXPECT_TRUE(ui->ctBannerObj->activeSelf());
    EXPECT_FALSE(ui->ctSquareObj->activeSelf());
    EXPECT_EQ(ui->ctBannerButton->GetComponent<engine::Image>()->sprite,
              manager->crossTrafficLst[0].ctBannerSprite);

    // The form is read again at each showing, so changing it here switches the display without a
    // rebuild and hides the banner.
    manager->crossTrafficIndex = 1;
    ui->ShowCrossTraffic(manager->crossTrafficLst[0]);
    ui->ShowCrossTraffic(manager->crossTrafficLst[1]);
    EXPECT_FALSE(ui->ctBannerObj->activeSelf());
    EXPECT_TRUE(ui->ctSquareObj->activeSelf());
    EXPECT_EQ(ui->ctSquareButton->GetComponent<engine::Image>()->sprite,
              manager->crossTrafficLst[1].ctSquareSprite);

    // Two showings leave one listener: the second app's.
    Tap("ctSquareButton");
    // Comparing the whole list also proves that the link opened once; a listener left from the
    // first showing would have added its own.
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://two.example"});
    EXPECT_EQ(Count("screen_view_data id_screen=cross_traffic_click"), 1);
}

TEST_F(UIManagerTest, AFormOtherThanSquareOrBannerLogsTheShowingAndChangesNothing) {
    // The values on either side of the two known forms, 1 and 2.
    for (int form : {0, 3}) {
        BuildGame([form](game::GameManager& m) { m.crossTrafficIndex = form; });
        // Taken after the build, because building logs a showing itself and the events of the
        // first round are still there in the second.
        const int shown = Count("screen_view_data id_screen=cross_traffic_show");
        ui->ShowCrossTraffic(manager->crossTrafficLst[0]);
        EXPECT_EQ(Count("screen_view_data id_screen=cross_traffic_show"), shown + 1) << form;
        EXPECT_FALSE(ui->ctBannerObj->activeSelf()) << form;
        EXPECT_FALSE(ui->ctSquareObj->activeSelf()) << form;
        EXPECT_EQ(ui->ctSquareButton->GetComponent<engine::Image>()->sprite, nullptr) << form;
        // Clears this round's screens and manager, so that the next build does not stand beside
        // them.
        engine::Destroy(ui->gameObject()->parent());
        engine::Destroy(manager->gameObject());
        Frames(1);
    }
}

TEST_F(UIManagerTest, EachShowingOfTheHomePanelDrawsAPromotedApp) {
    BuildGame();
    // This showing comes from the build itself, as the home panel opens with it.
    EXPECT_EQ(Count("screen_view_data id_screen=cross_traffic_show"), 1);
    EXPECT_TRUE(ui->ctSquareObj->activeSelf());
    OpenSpecial();
    Tap("backSpecialButton");
    EXPECT_TRUE(ui->pickModePanel->activeSelf());
    EXPECT_FALSE(ui->specialGunMainPanel->gameObject()->activeSelf());
    // Leaving for the weapon screen adds no showing; coming back adds the second.
    EXPECT_EQ(Count("screen_view_data id_screen=cross_traffic_show"), 2);
}

TEST_F(UIManagerTest, FamilyButtonsSwitchToTheirScreenAndLogTheChoice) {
    BuildGame();
    OpenStun();
    EXPECT_FALSE(ui->pickModePanel->activeSelf());
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error, "OpenStunMode"));
    Tap("backStunButton");
    OpenSpecial();
    const auto events = Events();
    const std::vector<std::string> expected = {
        "btn_click id_click=btn_taser",
        "screen_view_data id_screen=select_taser_start",
        "btn_click id_click=btn_special",
        "screen_view_data id_screen=select_special_start",
    };
    std::vector<std::string> choices;
    for (const auto& event : events) {
        // Drops other events, such as the promoted app's showings, so that the exact comparison
        // covers the two choices alone: each click first, then the view of its screen.
        if (event.find("btn_taser") != std::string::npos || event.find("btn_special") != std::string::npos ||
            event.find("_start") != std::string::npos) {
            choices.push_back(event);
        }
    }
    EXPECT_EQ(choices, expected);
}

TEST_F(UIManagerTest, SettingsOpenPausedUnlessAFingerHoldsTheTrigger) {
    BuildGame();
    // Starts from Play, so that both the unchanged phase and the later pause can be seen.
    manager->CurrentGamePhase = Common::GamePhase::Play;
    game::TouchManager::Instance()->isFingerDownToFire = true;
    Tap("settingButton");
    EXPECT_FALSE(ui->settingPU->gameObject()->activeSelf());
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Play);
    // A refused tap leaves no trace: it is neither counted towards ads nor logged as a click.
    EXPECT_EQ(manager->btnHasAdsClick, 0);
    EXPECT_EQ(Count("btn_click id_click=btn_gameplay_setting"), 0);

    // Only the flag changes between the two taps, so it alone decides whether the settings open.
    game::TouchManager::Instance()->isFingerDownToFire = false;
    Tap("settingButton");
    EXPECT_TRUE(ui->settingPU->gameObject()->activeSelf());
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Pause);
    EXPECT_EQ(manager->btnHasAdsClick, 1);
    EXPECT_EQ(Count("btn_click id_click=btn_gameplay_setting"), 1);
}

TEST_F(UIManagerTest, ReadOutsReachTheirScreens) {
    BuildGame();
    ui->SpecialGunUpdate(0);
    EXPECT_EQ(ui->specialGunMainPanel->bulletLeft->text, "X0");
    // A negative count must read X0, not X-1.
    ui->SpecialGunUpdate(-1);
    EXPECT_EQ(ui->specialGunMainPanel->bulletLeft->text, "X0");
    ui->SpecialGunUpdate(12);
    EXPECT_EQ(ui->specialGunMainPanel->bulletLeft->text, "X12");
    // The energy is a fraction that reaches the image's fill amount unchanged.
    ui->StunGunUpdate(0.25f);
    EXPECT_FLOAT_EQ(ui->stunGunMainPanel->imgEnergy->fillAmount(), 0.25f);
}

}  // namespace
}  // namespace gunsim::test
