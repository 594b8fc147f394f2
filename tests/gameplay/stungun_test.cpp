// The stun gun: energy drained by held game time, the "OUT OF ENERGY" prompt, the flag it leaves
// set, the flash setting, its diagnostic lines and the spark colour from the colour picture.
#include "gameplay/StunGun.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Texture2D.h"
#include "gameplay/ColorPicker.h"
#include "tests/gameplay/GameplayWorld.h"

namespace gunsim::test {
namespace {

class StunGunTest : public GameplayTest {
  protected:
    // Picks stun_1 with `energy` seconds.
    game::StunGun* PickStun(int energy) {
        stuns.infos[0]->bulletTape = energy;
        Pick("stun_1");
        return dynamic_cast<game::StunGun*>(game::GameManager::Instance()->gunUnit.get());
    }
    void Press() { engine::Input::system().PointerDown(200, 300); }
    void Release() { engine::Input::system().PointerUp(); }
};

TEST_F(StunGunTest, HoldingDrainsEnergyByGameTimeAndTheBarFollows) {
    Start();
    auto* stun = PickStun(2);
    EXPECT_FLOAT_EQ(stunScreen->imgEnergy->fillAmount(), 1.f);
    journal.clear();
    Press();
    Frames(1);
    EXPECT_TRUE(stun->effectStunGun->gameObject()->activeSelf());
    EXPECT_TRUE(screens->effectOnShoot->activeSelf());
    EXPECT_EQ(JournalOf({"sound", "torch on"}), (Journal{"torch on", "sound stun_1_crackle loop"}));
    Frames(60);  // one second of held frames after the pull
    EXPECT_NEAR(stun->bulletCurrent, 1.f, 1e-3);
    EXPECT_NEAR(stunScreen->imgEnergy->fillAmount(), 0.5f, 1e-3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "vibrate 60"), 61)
        << "the pull and every held frame";

    Release();
    Frames(1);
    EXPECT_FALSE(stun->effectStunGun->gameObject()->activeSelf());
    EXPECT_FALSE(screens->effectOnShoot->activeSelf());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "stop stun_1_crackle"), journal.end());
    RunFor(1);
    Press();
    Frames(1);
    EXPECT_NEAR(stun->bulletCurrent, 1.f, 1e-3) << "a new press keeps what was left";
}

TEST_F(StunGunTest, RunningDryShowsTheEnergyPromptAndLeavesTheFingerFlagSet) {
    Start();
    auto* stun = PickStun(1);
    auto* manager = game::GameManager::Instance();
    auto* touch = game::TouchManager::Instance();
    Press();
    Frames(1);
    for (int frame = 0; frame < 120 && stun->bulletCurrent > 0; ++frame)
        Frames(1);
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Play) << "spent in this frame";
    Frames(1);  // the frame after: nothing left
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::AmmoOut);
    EXPECT_TRUE(screens->reloadObject->activeSelf());
    EXPECT_EQ(screens->reloadPU->mainContentText->text, "OUT OF ENERGY");
    EXPECT_FALSE(stun->effectStunGun->gameObject()->activeSelf());
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(touch->isFingerDownToFire);
    EXPECT_FALSE(touch->isClickDown);

    manager->ReloadTheGun();
    EXPECT_FLOAT_EQ(stun->bulletCurrent, 1.f);
    EXPECT_FLOAT_EQ(stunScreen->imgEnergy->fillAmount(), 1.f);
    Frames(1);
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Play) << "recharged on the next frame";
}

TEST_F(StunGunTest, NoEnergyOnlyClicks) {
    Start();
    PickStun(0);
    journal.clear();
    for (int tap = 0; tap < 2; ++tap) {
        Press();
        Frames(1);
        Release();
        Frames(1);
    }
    EXPECT_EQ(JournalOf({"sound", "vibrate"}), (Journal{"sound empty", "sound empty"}));
    EXPECT_FALSE(screens->reloadObject->activeSelf());
}

TEST_F(StunGunTest, WithFlashOffTheSparkCrackleAndVibrationStillRun) {
    engine::PlayerPrefs::SetInt("flash", 0);
    Start();
    auto* stun = PickStun(2);
    journal.clear();
    Press();
    Frames(2);
    EXPECT_FALSE(screens->effectOnShoot->activeSelf());
    EXPECT_TRUE(stun->effectStunGun->gameObject()->activeSelf());
    EXPECT_EQ(JournalOf({"sound", "vibrate", "torch on"}),
              (Journal{"sound stun_1_crackle loop", "vibrate 60", "vibrate 60"}));
}

TEST_F(StunGunTest, EachActionWritesItsEnergyLines) {
    Start();
    auto* stun = PickStun(2);
    Press();
    Frames(2);
    Release();
    Frames(1);
    EXPECT_EQ(ErrorLines("bulletCurrent"),
              (std::vector<std::string>{"bulletCurrent1 = 2", "bulletCurrent2 = 2", "bulletCurrent3 = 2",
                                        "bulletCurrent4 = 2", "bulletCurrent5 = 1.9833333",
                                        "bulletCurrent8 = 1.9833333"}));

    // The last frame of a hold may leave the energy a hair below zero: still a plain decimal.
    stun->bulletCurrent = -1.9524246e-05f;
    Press();
    Frames(1);
    EXPECT_EQ(ErrorLines("bulletCurrent1").back(), "bulletCurrent1 = -0.000019524246");
}

TEST_F(StunGunTest, TheColourPictureTintsTheSparkUnderTheFinger) {
    Start();
    auto* stun = PickStun(2);
    // A 2 x 2 picture: red and green on the bottom row, blue and white on top, drawn 200 x 200
    // with its pivot at its lower-left corner, at screen point (100, 500).
    std::vector<std::uint8_t> pixels = {0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255};
    auto* wheel = engine::GameObject::Create("colorWheel");
    auto* rect = wheel->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 1};
    rect->anchoredPosition = {100, 500};
    rect->sizeDelta = {200, 200};
    auto* picker = wheel->AddComponent<game::ColorPicker>();
    picker->texture = rect;
    picker->refTexture = std::make_shared<engine::Texture2D>("wheel", 2, 2, pixels);

    const std::pair<engine::Vector2, engine::Color> cases[] =
        {
            {{110, 490}, engine::Color::red()}, {{250, 490}, {0, 1, 0, 1}},
            {{110, 350}, {0, 0, 1, 1}},         {{290, 310}, engine::Color::white()},
            {{310, 490}, engine::Color::red()},  // past the right edge: the picture repeats
        };
    for (const auto& [point, colour] : cases) {
        engine::Input::system().PointerMove(point.x, point.y);
        Frames(1);
        picker->OnClickPicker();
        EXPECT_EQ(stun->effectStunGun->main().startColor, colour) << point.x << "," << point.y;
    }

    Pick("special_1");
    picker->OnClickPicker();  // a firearm has no colour to change
}

}  // namespace
}  // namespace gunsim::test
