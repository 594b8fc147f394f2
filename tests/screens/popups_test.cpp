// The settings pop-up's toggles and closing, and the reload prompt's taps.
#include <gtest/gtest.h>

#include "tests/screens/ScreenWorld.h"

namespace gunsim::test {
namespace {

// Drives the settings pop-up and the reload prompt by taps, and checks stored preferences,
// displayed pictures, the game phase and the ad counters. Settings tests open the pop-up through
// its button on the home screen, while the reload test picks a weapon first and raises the prompt
// itself. Both pop-ups have delayed steps, so the tests look just before and just after the delay
// ends.
class PopUpsTest : public ScreenTest {
  protected:
    game::SettingPopUp& settings() { return *ui->settingPU; }
    // Returns the shared sprite itself, so comparisons ask for the same picture object, not for
    // one that looks alike.
    std::shared_ptr<engine::Sprite> Shown(const engine::Ref<engine::Button>& toggle) {
        return toggle->GetComponent<engine::Image>()->sprite;
    }
    void OpenSettings() {
        Tap("settingButton");
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(settings().gameObject()->activeSelf());
    }
};

TEST_F(PopUpsTest, TogglesShowTheStoredSettingsOnAFreshInstallAllOn) {
    BuildGame();
    OpenSettings();
    EXPECT_EQ(Shown(settings().soundButton), settings().soundOn);
    EXPECT_EQ(Shown(settings().vibrateButton), settings().vibrateOn);
    EXPECT_EQ(Shown(settings().flashButton), settings().flashOn);
    // At the picture's own size.
    EXPECT_EQ(settings().soundButton->GetComponent<engine::RectTransform>()->rect().width,
              settings().soundOn->rect().width);
}

TEST_F(PopUpsTest, AStoredValueOtherThanOneReadsAsOffAndATapStoresOn) {
    // Stored before the game is built. Only 1 reads as on, so 2 shows the off picture, and the tap
    // stores 1, as it would from 0.
    engine::PlayerPrefs::SetInt("vibrate", 2);
    BuildGame();
    OpenSettings();
    EXPECT_EQ(Shown(settings().vibrateButton), settings().vibrateOf);
    Tap("vibrateButton");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("vibrate"), 1);
    EXPECT_EQ(Shown(settings().vibrateButton), settings().vibrateOn);
}

TEST_F(PopUpsTest, EachToggleFlipsItsOwnSettingAndRunsTheGate) {
    BuildGame();
    OpenSettings();
    for (const char* key : {"sound", "vibrate", "flash", "shake"}) {
        const std::string button = std::string(key) + "Button";
        const int clicks = manager->btnHasAdsClick;
        Tap(button);
        // The default of 1 matters: a key that was not written would read as 1 and fail, so a 0
        // here proves that the tap stored it.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 1), 0) << key;
        Tap(button);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key), 1) << key;
        // Turning a setting off and on again runs the gate both times, hence two more clicks per
        // setting.
        EXPECT_EQ(manager->btnHasAdsClick, clicks + 2) << key;
    }
    EXPECT_EQ(Shown(settings().shakeButton), settings().shakeOn);
}

TEST_F(PopUpsTest, ClosingHidesAtOnceAndResumesPlayOneTenthOfASecondLater) {
    BuildGame();
    OpenSettings();
    const int clicks = manager->btnHasAdsClick;
    Tap("closeButton");
    EXPECT_FALSE(settings().gameObject()->activeSelf());
    // The tap's own two frames last about 0.03 s, so the 0.1 s delay is still running and the game
    // is still paused.
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Pause);
    RunFor(0.1);
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Play);
    EXPECT_EQ(manager->btnHasAdsClick, clicks + 1);
    // A further second leaves room for a repeated closing step, which would raise the click
    // counter again.
    RunFor(1);
    EXPECT_EQ(manager->btnHasAdsClick, clicks + 1) << "the closing step runs once";
}

TEST_F(PopUpsTest, ReloadTapsAtTheListedCountsShowAnInterstitialAndReloadHalfASecondLater) {
    // Taps 2 and 4 are listed, so within these four rounds the even taps are the ones with an ad.
    BuildGame([](game::GameManager& m) { m.timeToShowAdsOnReloadLst = {2, 4}; });
    OpenSpecial();
    PickByTap("special_1");
    for (int tap = 1; tap <= 4; ++tap) {
        // Each tap hides the prompt, so every round has to raise it again.
        ui->ActiveReloadTut(true, "OUT OF AMMO");
        ASSERT_TRUE(ui->reloadObject->activeSelf());
        EXPECT_EQ(ui->reloadPU->mainContentText->text, "OUT OF AMMO");
        const std::size_t ads = mediation->interstitials.size();
        Tap("reloadButton");
        EXPECT_FALSE(ui->reloadObject->activeSelf()) << tap;
        const bool adFirst = tap % 2 == 0;
        EXPECT_EQ(mediation->interstitials.size(), ads + (adFirst ? 1 : 0)) << tap;
        // On tap 2 only the first reload is logged so far, so 1 is expected at once and after 0.4
        // s, then 2 after 0.55 s. On tap 1 the reload is logged immediately.
        const int reloadsNow = adFirst ? tap - 1 : tap;
        EXPECT_EQ(Count("count_reload id_gun=special_1"), reloadsNow) << tap;
        RunFor(0.4);
        EXPECT_EQ(Count("count_reload id_gun=special_1"), reloadsNow) << tap << ": not before 0.5 s";
        RunFor(0.15);
        EXPECT_EQ(Count("count_reload id_gun=special_1"), tap) << tap;
        EXPECT_FALSE(manager->isReloading) << tap;
    }
    EXPECT_EQ(ui->reloadPU->reloadTime, 4);
}

}  // namespace
}  // namespace gunsim::test
