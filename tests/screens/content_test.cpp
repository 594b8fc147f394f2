// The screens' content as the app builds it: every reference wired, every control tagged for
// the touch input, the language pop-up working by taps, the shipped cross-promotion entries.
#include <gtest/gtest.h>

#include <numeric>

#include "content/screens/CrossTrafficEntries.h"
#include "content/screens/LanguagePopUp.h"
#include "tests/screens/ScreenWorld.h"

namespace gunsim::test {
namespace {

// Checks the built screens against what the scripts behind them need: wired references, tagged
// controls, a language pop-up that works by taps, and consistent cross-promotion entries. The
// first two tests build the whole game through the fixture and inspect the result. The language
// test puts the pop-up on a canvas of its own in the active scene and drives it with taps, picking
// a language before confirming. The last test needs no screens, so it uses a bare engine in place
// of the fixture.
class ScreenContentTest : public ScreenTest {};

TEST_F(ScreenContentTest, EveryReferenceOfTheScreensIsWired) {
    BuildGame();
    const game::UIManager& c = *ui;
    const game::SpecialGunMain& s = *c.specialGunMainPanel;
    const game::StunGunMain& t = *c.stunGunMainPanel;
    const game::SettingPopUp& p = *c.settingPU;
    const game::GunInforPopUp& i = *s.gunInforPU;
    // Each row turns a reference into a bool beside its name, so a failure prints the field and
    // the loop goes on to report the others. The panels bound to the short names above are
    // dereferenced before this table exists, so they must be set for the test to get this far.
    const std::vector<std::pair<const char*, bool>> wired = {
        {"effectOnShoot", bool(c.effectOnShoot)},
        {"effectOnShoot2", bool(c.effectOnShoot2)},
        {"stunModeButton", bool(c.stunModeButton)},
        {"specialModeButton", bool(c.specialModeButton)},
        {"backStunButton", bool(c.backStunButton)},
        {"backSpecialButton", bool(c.backSpecialButton)},
        {"reloadPU", bool(c.reloadPU)},
        {"pickModePanel", bool(c.pickModePanel)},
        {"reloadObject", bool(c.reloadObject)},
        {"ctBannerButton", bool(c.ctBannerButton)},
        {"ctSquareButton", bool(c.ctSquareButton)},
        {"ctBannerObj", bool(c.ctBannerObj)},
        {"ctSquareObj", bool(c.ctSquareObj)},
        {"special.itemUI", bool(s.itemUI)},
        {"bulletUIPre", bool(s.bulletUIPre)},
        {"special.mainGunPanel", bool(s.mainGunPanel)},
        {"special.pickerPanel", bool(s.pickerPanel)},
        {"contentSpecialGunMain", bool(s.contentSpecialGunMain)},
        {"contentBullet", bool(s.contentBullet)},
        {"toggleModeContain", bool(s.toggleModeContain)},
        {"bulletLeft", bool(s.bulletLeft)},
        {"showHideUIButton", bool(s.showHideUIButton)},
        {"special.backButton", bool(s.backButton)},
        {"special.settingButton", bool(s.settingButton)},
        {"inforButton", bool(s.inforButton)},
        {"modeSingleBtn", bool(s.modeSingleBtn)},
        {"modeHoldBtn", bool(s.modeHoldBtn)},
        {"shakeBtn", bool(s.shakeBtn)},
        {"singleTick", bool(s.singleTick)},
        {"holdTick", bool(s.holdTick)},
        {"shakeTick", bool(s.shakeTick)},
        {"uiOn", bool(s.uiOn)},
        {"uiOff", bool(s.uiOff)},
        {"stun.itemUI", bool(t.itemUI)},
        {"stun.mainGunPanel", bool(t.mainGunPanel)},
        {"stun.pickerPanel", bool(t.pickerPanel)},
        {"contentStunGunMain", bool(t.contentStunGunMain)},
        {"imgEnergy", bool(t.imgEnergy)},
        {"stun.backButton", bool(t.backButton)},
        {"closeButton", bool(p.closeButton)},
        {"soundButton", bool(p.soundButton)},
        {"vibrateButton", bool(p.vibrateButton)},
        {"flashButton", bool(p.flashButton)},
        {"shakeButton", bool(p.shakeButton)},
        {"soundOf", bool(p.soundOf)},
        {"shakeOf", bool(p.shakeOf)},
        {"reloadButton", bool(c.reloadPU->reloadButton)},
        {"mainContentText", bool(c.reloadPU->mainContentText)},
        {"closeBtn", bool(i.closeBtn)},
        {"gunName", bool(i.gunName)},
        {"gunDetails", bool(i.gunDetails)},
        {"imageGun", bool(i.imageGun)},
        {"rectTransformText", bool(i.rectTransformText)},
    };
    for (const auto& [field, set] : wired)
        EXPECT_TRUE(set) << field;
    // The settings buttons form a collection, so they are checked by number here instead of by a
    // row of the table.
    EXPECT_EQ(c.settingButton.size(), 3u);
}

TEST_F(ScreenContentTest, EveryControlIsTaggedSoThatTapsOnItDoNotFire) {
    BuildGame();
    engine::GameObject* canvas = ui->gameObject()->parent();
    const auto buttons = canvas->GetComponentsInChildren<engine::Button>(true);
    // The lower bound keeps the loop below from passing on an empty or nearly empty search result.
    EXPECT_GT(buttons.size(), 20u);
    for (engine::Button* button : buttons) {
        EXPECT_TRUE(button->gameObject()->CompareTag("UI")) << button->gameObject()->name();
    }
    // The firing view itself is open: a tap beside its controls reaches the weapon.
    OpenSpecial();
    // Picking a weapon switches from the list to the firing view. The pointer is then only moved,
    // not pressed, and one frame runs before the hit test is asked.
    PickByTap("special_1");
    engine::Input::system().PointerMove(270, 600);
    Frames(1);
    EXPECT_FALSE(game::TouchManager::IsPointerOverUIObject());
}

TEST_F(ScreenContentTest, TheLanguagePopUpPicksALanguageAndClosesByItsConfirmControl) {
    auto canvas = content::MakeCanvas("LanguageCanvas", 50, engine::RenderMode::ScreenSpaceCamera);
    // The manager's pointer is taken before the canvas is moved into the scene. After the move the
    // scene owns the objects, and the local canvas must not be used again.
    ZELK::LanguageManager* languages = content::BuildLanguagePopUp(*canvas);
    engine::SceneManager::GetActiveScene()->AddRootGameObject(std::move(canvas));
    Frames(2);
    EXPECT_TRUE(languages->gameObject()->activeSelf()) << "the first run waits for a choice";

    Tap("language_HI");
    // One tap must reach three places: the stored preference, the translation table and the
    // pictures. The highlight moves too, so the tapped entry wears the selected picture while the
    // English one wears the normal picture.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LAN"), 2);
    EXPECT_EQ(languages->Translator("CONFIRM"), "पुष्टि करें");
    EXPECT_EQ(engine::GameObject::Find("language_HI")->GetComponent<engine::Image>()->sprite,
              languages->_selectedLan);
    EXPECT_EQ(engine::GameObject::Find("language_EN")->GetComponent<engine::Image>()->sprite,
              languages->_normalLan);
    // The label is compared with the translator's own answer, which shows that text already on
    // screen follows the new language.
    EXPECT_EQ(engine::GameObject::Find("confirmButtonLabel")->GetComponent<engine::Text>()->text,
              languages->Translator("CONFIRM"));

    Tap("confirmButton");
    EXPECT_FALSE(languages->gameObject()->activeSelf());
    // Exactly one banner request over the whole run, so neither opening the pop-up nor picking a
    // language may add one.
    EXPECT_EQ(mediation->bannerShows, 1);
}

TEST(CrossTrafficContent, TheShippedEntriesComeWithTheirPicturesAndWeights) {
    // Declared before the entries, so it is destroyed after them and outlives the pictures they
    // hold.
    engine::Engine engine;
    const content::CrossTrafficEntries entries = content::LoadCrossTrafficEntries();
    ASSERT_EQ(entries.items.size(), 3u);
    ASSERT_EQ(entries.rates.size(), 3u);
    // With a total of 100, any draw from 0 to 99 is reached by some running sum, so the choice
    // does not have to fall back to the first entry for want of weight.
    EXPECT_EQ(std::accumulate(entries.rates.begin(), entries.rates.end(), 0), 100);
    for (const auto& item : entries.items) {
        // Both pictures are required because an entry can be shown as a banner or as a square.
        EXPECT_TRUE(item.ctBannerSprite && item.ctSquareSprite) << item.ctID;
        EXPECT_TRUE(item.ctLink.starts_with("https://")) << item.ctID;
    }
}

}  // namespace
}  // namespace gunsim::test
