// The firearm in hand: the road of one shot, the magazine, its effects, the held trigger that
// the shoot animation keeps firing, and the reload.
#include "engine/anim/Animator.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/Gun.h"
#include "gameplay/MechanimAnimComponent.h"
#include "tests/gameplay/GameplayWorld.h"
#include "tests/screens/Tap.h"

namespace gunsim::test {
namespace {

// Fires a firearm through simulated presses and frame steps of 1/60 s, and checks the ammunition,
// phase, animator, effects and journal that result. A press reaches the gun through the touch
// manager; the shot lowers the count, starts torch, effects, vibration and sound, and while the
// trigger is held the shoot clip fires the following rounds. The round that empties the magazine
// moves the phase to AmmoOut, and a reload brings it back to Play. Tests call Start(), then
// Pick(), then Mode() before pressing, since the helpers below read the weapon in hand from the
// shared GameManager.
class FirearmTest : public GameplayTest {
  protected:
    // Gives null when the unit in hand is not a Gun, and the tests use the result unchecked, so
    // call it with a firearm picked.
    game::Gun* gun() { return dynamic_cast<game::Gun*>(game::GameManager::Instance()->gunUnit.get()); }
    engine::Animator* animator() {
        return game::GameManager::Instance()->gunInUse->GetComponent<engine::Animator>();
    }
    void Mode(Common::GameMode mode) { game::GameManager::Instance()->GameMode = mode; }
};

TEST_F(FirearmTest, OneTapInSingleModeGoesTheWholeRoadOfAShot) {
    Start();
    Pick("special_1");  // 12 rounds
    Mode(Common::GameMode::Single);
    EXPECT_EQ(specialScreen->bulletLeft->text, "X12");
    journal.clear();
    // The probe's text is added to each journal line after a bar, which freezes the state at the
    // moment of that effect. It shows the order inside one shot: the trigger is set and the count
    // lowered before the torch lights, and overlay, muzzle and casing are on before the casing
    // sound.
    device->probe = [this] {
        return std::string(animator()->GetTrigger("shoot") ? "shoot " : "") +
               (animator()->GetTrigger("idle") ? "idle " : "") + specialScreen->bulletLeft->text +
               (screens->effectOnShoot2->activeSelf() ? " overlay" : "") +
               (gun()->fireGunEffect->isPlaying() ? " muzzle" : "") +
               (gun()->bulletCasingsVfx->isPlaying() ? " casing" : "");
    };

    engine::Input::system().PointerDown(200, 300);
    Frames(1);
    // Removed before the torch goes off, as the check on the last journal line below expects plain
    // "torch off" with no state after it.
    device->probe = nullptr;

    // (The mix limit's volume trims are left out.)
    EXPECT_EQ(JournalOf({"torch", "sound", "vibrate", "handheld"}),
              (Journal{
                  "torch on | shoot X11",
                  "sound bullet_drop | shoot X11 overlay muzzle casing",
                  "vibrate 60 | shoot X11 overlay muzzle casing",
                  "handheld | shoot X11 overlay muzzle casing",
                  "sound special_1_shot | shoot X11 overlay muzzle casing",
              }));
    // The release came in the same frame: the animator took "shoot" and holds "idle" for its next step.
    EXPECT_TRUE(animator()->GetCurrentAnimatorStateInfo().IsName("shoot"));
    EXPECT_TRUE(animator()->GetTrigger("idle"));
    EXPECT_TRUE(device->torchOn());

    engine::Input::system().PointerUp();
    Frames(4);  // 0.083 s after the shot
    EXPECT_TRUE(device->torchOn());
    EXPECT_TRUE(screens->effectOnShoot2->activeSelf());
    // With the frame of the press, the two looks fall at 5/60 and 7/60 s, so the torch and the
    // overlay must go off between 0.083 and 0.117 s.
    Frames(2);  // 0.117 s
    EXPECT_FALSE(device->torchOn());
    EXPECT_FALSE(screens->effectOnShoot2->activeSelf());
    EXPECT_EQ(JournalOf({"torch", "sound", "vibrate", "handheld"}).back(), "torch off");
    EXPECT_EQ(gun()->bulletCurrent, 11);
    EXPECT_EQ(game::GameManager::Instance()->CurrentGamePhase, Common::GamePhase::Play);
    EXPECT_TRUE(animator()->GetCurrentAnimatorStateInfo().IsName("idle"));
}

TEST_F(FirearmTest, TheLastBulletShowsTheReloadPromptAndStopsInput) {
    Start();
    Pick("special_1", 1);
    Mode(Common::GameMode::Single);
    auto* touch = game::TouchManager::Instance();
    // Raised by hand because this is a single tap; the check below then proves that the last round
    // itself lowers the flag.
    touch->isFingerDownToFire = true;

    TapField();
    EXPECT_EQ(gun()->bulletCurrent, 0);
    EXPECT_EQ(specialScreen->bulletLeft->text, "X0");
    EXPECT_TRUE(screens->reloadObject->activeSelf());
    EXPECT_EQ(screens->reloadPU->mainContentText->text, "OUT OF AMMO");
    EXPECT_EQ(game::GameManager::Instance()->CurrentGamePhase, Common::GamePhase::AmmoOut);
    EXPECT_FALSE(touch->isFingerDownToFire);

    journal.clear();
    TapField();
    EXPECT_EQ(JournalOf({"sound", "torch on", "vibrate"}), Journal{}) << "no input is read in AmmoOut";

    Tap(screens->reloadPU->reloadButton->gameObject());
    EXPECT_FALSE(screens->reloadObject->activeSelf());
    EXPECT_EQ(gun()->bulletCurrent, 1);
    EXPECT_EQ(JournalOf({"sound reload"}), Journal{"sound reload"});
    RunFor(1.0);  // the pistol's reload clip
    EXPECT_EQ(game::GameManager::Instance()->CurrentGamePhase, Common::GamePhase::Play);
    TapField();
    EXPECT_EQ(gun()->bulletCurrent, 0) << "firing again after the reload";
}

TEST_F(FirearmTest, AHoldPressThatFiresTheLastBulletLeavesTheScreensUsable) {
    Start();
    Pick("special_1", 1);
    Mode(Common::GameMode::Hold);
    engine::Input::system().PointerDown(200, 300);
    Frames(1);
    EXPECT_EQ(game::GameManager::Instance()->CurrentGamePhase, Common::GamePhase::AmmoOut);
    // The press raises the flag and fires the last round in one go, and the flag must end up
    // lowered. No input is read in AmmoOut, so a flag left up here would not be cleared by the
    // release.
    EXPECT_FALSE(game::TouchManager::Instance()->isFingerDownToFire);
}

TEST_F(FirearmTest, AnEmptyCatalogueMagazineOnlyClicks) {
    Start();
    Pick("special_1", 0);
    Mode(Common::GameMode::Single);
    journal.clear();
    TapField();
    TapField();
    EXPECT_EQ(JournalOf({"sound", "torch", "vibrate"}), (Journal{"sound empty", "sound empty"}));
    EXPECT_EQ(gun()->bulletCurrent, 0);
    // The prompt and AmmoOut come from spending the last round, not from a count of zero, so a
    // weapon picked empty stays in Play and clicks on each tap.
    EXPECT_FALSE(screens->reloadObject->activeSelf());
    EXPECT_EQ(game::GameManager::Instance()->CurrentGamePhase, Common::GamePhase::Play);
}

TEST_F(FirearmTest, WithoutAMuzzleEffectNeitherEffectNorCasingSoundPlays) {
    Start();
    Pick("special_1");
    Mode(Common::GameMode::Single);
    auto* casings = gun()->bulletCasingsVfx.get();
    // The casings effect is still set on the gun, yet it stays still too: both it and the casing
    // sound depend on the muzzle effect. Torch, vibration and shot sound do not.
    gun()->fireGunEffect = nullptr;
    journal.clear();
    TapField();
    EXPECT_EQ(JournalOf({"sound", "torch on", "vibrate"}),
              (Journal{"torch on", "vibrate 60", "sound special_1_shot"}));
    EXPECT_FALSE(casings->isPlaying());
}

TEST_F(FirearmTest, WithFlashOffTheTorchStaysDarkButIsStillTurnedOff) {
    engine::PlayerPrefs::SetInt("flash", 0);
    Start();
    Pick("special_1");
    Mode(Common::GameMode::Single);
    journal.clear();
    TapField();
    EXPECT_FALSE(screens->effectOnShoot2->activeSelf());
    RunFor(0.2);
    // The setting is checked when lighting the torch, but the delayed turn-off runs regardless, so
    // "off" appears with no "on" before it.
    EXPECT_EQ(JournalOf({"torch"}), Journal{"torch off"});
    EXPECT_FALSE(screens->effectOnShoot2->activeSelf());
}

TEST_F(FirearmTest, EachShotJoltsTheViewForAMomentAndNotWithFlashesOff) {
    Start();
    Pick("special_1");
    Mode(Common::GameMode::Single);
    engine::Transform* view = game::GameManager::Instance()->GunPositionTrans.get();
    // A copy, not a reference, so it keeps the resting place while the view moves.
    const engine::Vector3 rest = view->localPosition;
    // The largest offset from rest over the frames after a tap, and where the view is after them.
    auto shot = [&] {
        TapField();
        float largest = 0;
        // Twelve frames cover 0.2 s. Each offset is read before its step, so the position after
        // the last step is left to the exact comparison with rest below; an offset left over from
        // a jolt would fail it.
        for (int frame = 0; frame < 12; ++frame) {
            const engine::Vector3 d = view->localPosition - rest;
            largest = std::max(largest, d.magnitude());
            Frames(1);
        }
        return largest;
    };
    const float jolt = shot();
    EXPECT_GT(jolt, 1.f) << "a shot moves the view a few units";
    EXPECT_LT(jolt, 12.f);
    EXPECT_EQ(view->localPosition, rest) << "and puts it back within a fifth of a second";
    engine::PlayerPrefs::SetInt("flash", 0);
    // The setting was changed after Start() and after a shot, so it has to be read anew for each
    // shot.
    EXPECT_EQ(shot(), 0.f) << "with flashes off the view keeps still";
}

TEST_F(FirearmTest, AHeldTriggerFiresOnceFromInputThenOncePerShootClip) {
    Start();
    Pick("special_8");  // a rifle: 30 rounds, a shot every 0.12 s while held
    Mode(Common::GameMode::Hold);
    auto* touch = game::TouchManager::Instance();

    engine::Input::system().PointerDown(200, 300);
    Frames(1);
    EXPECT_EQ(gun()->bulletCurrent, 29) << "the press fires the first shot";
    EXPECT_TRUE(touch->isFingerDownToFire);
    Frames(30);  // 0.517 s since the press: four passes of the shoot clip
    // 0.517 / 0.12 is a little over 4, so the clip has fired four more rounds: 29 - 4 = 25. With
    // the first shot from the press that makes the five shot sounds counted at the end.
    EXPECT_EQ(gun()->bulletCurrent, 25);

    engine::Input::system().PointerUp();
    Frames(1);
    EXPECT_FALSE(touch->isFingerDownToFire);
    // Long enough for about eight more passes of the clip, so a shot after the release would show
    // in the count.
    RunFor(1.0);
    EXPECT_EQ(gun()->bulletCurrent, 25) << "released, the animation fires no more";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound special_8_shot"), 5);
}

TEST_F(FirearmTest, AHeldTriggerEmptiesTheMagazineAndHandsOverToTheReload) {
    Start();
    Pick("special_17");  // a pocket pistol: 2 rounds, a shot every 0.25 s while held
    Mode(Common::GameMode::Hold);
    engine::Input::system().PointerDown(200, 300);
    // The press fires one round and the clip the second at about 0.25 s. The pointer stays down
    // for the rest of the second, yet the flag must be lowered and the animator back in idle.
    RunFor(1.0);
    EXPECT_EQ(gun()->bulletCurrent, 0);
    EXPECT_EQ(game::GameManager::Instance()->CurrentGamePhase, Common::GamePhase::AmmoOut);
    EXPECT_TRUE(screens->reloadObject->activeSelf());
    EXPECT_FALSE(game::TouchManager::Instance()->isFingerDownToFire);
    EXPECT_TRUE(animator()->GetCurrentAnimatorStateInfo().IsName("idle"));
}

TEST_F(FirearmTest, ReloadRefillsToFullAndResumesPlayAfterTheReloadClip) {
    Start();
    Pick("special_1");  // a pistol: its "r_reload" clip lasts 1 s
    Mode(Common::GameMode::Single);
    TapField();
    TapField();
    auto* manager = game::GameManager::Instance();
    // Two taps leave 10 of 12 rounds, so the phase would still be Play; it is set by hand to let
    // the checks below see when the reload gives it back.
    manager->CurrentGamePhase = Common::GamePhase::AmmoOut;
    journal.clear();

    manager->ReloadTheGun();
    EXPECT_EQ(gun()->bulletCurrent, 12) << "refilled, not topped up";
    EXPECT_EQ(specialScreen->bulletLeft->text, "X12");
    EXPECT_EQ(JournalOf({"sound"}), Journal{"sound reload"});
    EXPECT_TRUE(manager->isReloading);
    Frames(1);
    EXPECT_TRUE(animator()->GetCurrentAnimatorStateInfo().IsName("reload"));
    RunFor(0.9);
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::AmmoOut);
    // One frame and 0.9 s make 0.917 s, short of the 1 s clip; 0.15 s more makes 1.067 s, just
    // past it.
    RunFor(0.15);
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Play);
    EXPECT_FALSE(manager->isReloading);
    EXPECT_EQ(Events("count_reload"), std::vector<std::string>{"id_gun=special_1"});
}

TEST_F(FirearmTest, ReloadLengthIsTheRReloadClipOrZeroWithoutOne) {
    Start();
    auto bare = engine::GameObject::CreateDetached("bare");
    bare->AddComponent<game::Gun>();
    // The animator gets no controller and so has no "r_reload" clip to measure, which makes the
    // reload wait zero.
    bare->AddComponent<engine::Animator>();
    bare->AddComponent<game::MechanimAnimComponent>();
    game::UnitInfo info;
    info.gunId = "special_1";
    info.UnitPrefab = bare.get();
    auto* manager = game::GameManager::Instance();
    manager->PickAGun(info, manager->gunSubInfoDict.at("special_1"));
    Frames(1);
    manager->CurrentGamePhase = Common::GamePhase::AmmoOut;
    manager->ReloadTheGun();
    Frames(1);
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Play)
        << "no reload clip: play resumes next frame";

    Pick("special_25");  // heavy weapons reload for 2.4 s
    auto* adapter = manager->gunInUse->GetComponent<game::MechanimAnimComponent>();
    EXPECT_FLOAT_EQ(adapter->reloadLength, 2.4f);
}

}  // namespace
}  // namespace gunsim::test
