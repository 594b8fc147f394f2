// The motion of a firearm's action through a magazine: the slide cycles with each round and
// stays back after the last, a pull on the empty weapon moves only the trigger, and the reload
// lets the slide home; the shots themselves keep their times.
#include "tests/gameplay/GameplayWorld.h"

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "gameplay/Gun.h"

namespace gunsim::test {
namespace {

class FirearmMotionTest : public GameplayTest {
  protected:
    engine::GameObject* weapon() { return game::GameManager::Instance()->gunInUse.get(); }
    engine::Transform* Part(const std::string& name) { return weapon()->transform()->Find(name); }
    std::string KickState() {
        return weapon()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(1).name;
    }
};

TEST_F(FirearmMotionTest, TheSlideCyclesStaysBackAfterTheLastRoundAndGoesHomeOnReload) {
    Start();
    Pick("special_1", 2);
    game::GameManager::Instance()->GameMode = Common::GameMode::Single;
    ASSERT_NE(Part("slide"), nullptr) << "the pistol is built from its parts";
    ASSERT_NE(Part("frame"), nullptr);

    TapField();
    Frames(2);
    EXPECT_LT(Part("slide")->localPosition.x, -8) << "the slide runs back after the shot";
    RunFor(0.4);
    EXPECT_NEAR(Part("slide")->localPosition.x, 0, 0.01) << "and home again";
    EXPECT_NEAR(weapon()->transform()->localEulerAngles.z, 0, 0.01);

    TapField();  // the last round
    RunFor(0.6);
    EXPECT_EQ(KickState(), "locked");
    const float locked = Part("slide")->localPosition.x;
    EXPECT_LT(locked, -8) << "the slide stays back on an empty magazine";

    game::GameManager::Instance()->ReloadTheGun();
    RunFor(0.3);
    EXPECT_EQ(KickState(), "rest");
    RunFor(1.0);
    EXPECT_NEAR(Part("slide")->localPosition.x, 0, 0.01) << "racked home by the end of the reload";
    EXPECT_NEAR(Part("magazine") ? Part("magazine")->localPosition.y : 0.f, 0, 0.01);
}

// The reload follows its sound: the magazine drops out with the catch, the new one is seated
// with the thump at 0.42 s, and the weapon is back at rest when the reload ends.
TEST_F(FirearmMotionTest, TheReloadDropsTheMagazineAndSeatsANewOneOnTheSoundsBeats) {
    Start();
    Pick("special_6");
    auto* manager = game::GameManager::Instance();
    manager->CurrentGamePhase = Common::GamePhase::AmmoOut;
    manager->ReloadTheGun();
    RunFor(0.16);
    const float out = Part("magazine")->localPosition.y;
    EXPECT_GT(out, 80) << "out of the well, downwards";
    EXPECT_GT(weapon()->transform()->localEulerAngles.z, 5) << "the weapon tipped up to show the well";
    RunFor(0.3);  // 0.46 s: seated, the weapon still tipped (which moves the magazine with it)
    EXPECT_LT(std::abs(Part("magazine")->localPosition.y), 0.5f * out);
    EXPECT_FLOAT_EQ(Part("magazine")->GetComponent<engine::Image>()->color.a, 1) << "the new one shows";
    RunFor(1.0);
    EXPECT_EQ(manager->CurrentGamePhase, Common::GamePhase::Play) << "the reload wait is as long as before";
    EXPECT_NEAR(Part("magazine")->localPosition.y, 0, 0.01);
    EXPECT_NEAR(weapon()->transform()->localEulerAngles.z, 0, 0.01);
}

TEST_F(FirearmMotionTest, APullOnAnEmptyWeaponMovesTheTriggerAndClicks) {
    Start();
    Pick("special_4", 0);  // a revolver: its hammer moves too
    game::GameManager::Instance()->GameMode = Common::GameMode::Single;
    journal.clear();
    engine::Input::system().PointerDown(200, 300);
    Frames(2);
    EXPECT_LT(Part("trigger")->localEulerAngles.z, -8) << "the trigger is pulled";
    EXPECT_NE(Part("hammer")->localEulerAngles.z, 0) << "the hammer moves";
    EXPECT_FLOAT_EQ(weapon()->transform()->localPosition.x, 0) << "no recoil without a round";
    engine::Input::system().PointerUp();
    RunFor(0.5);
    EXPECT_NEAR(Part("trigger")->localEulerAngles.z, 0, 0.01);
    EXPECT_EQ(JournalOf({"sound"}), Journal{"sound empty"});
}

// Held, every family fires as often as before: the motion of each round is over before the next.
TEST_F(FirearmMotionTest, EveryRoundsKickIsOverBeforeTheNextOfAHeldTrigger) {
    Start();
    for (const char* gunId : {"special_6", "special_11", "special_25"}) {
        SCOPED_TRACE(gunId);
        Pick(gunId, 40);
        game::GameManager::Instance()->GameMode = Common::GameMode::Hold;
        auto* gun = dynamic_cast<game::Gun*>(game::GameManager::Instance()->gunUnit.get());
        const float interval = weapon()
                                   ->GetComponent<engine::Animator>()
                                   ->runtimeAnimatorController()
                                   ->FindState("shoot")
                                   ->motion->length();
        engine::Input::system().PointerDown(200, 300);
        int shots = 0, settled = 0;
        int seen = gun->bulletCurrent;
        bool atRest = true;
        for (int frame = 0; frame < 90; ++frame) {
            const bool rest = std::abs(weapon()->transform()->localPosition.x) < 0.5f;
            if (gun->bulletCurrent < seen) {
                ++shots;
                if (atRest || shots == 1) ++settled;
                seen = gun->bulletCurrent;
            }
            atRest = rest;
            Frames(1);
        }
        engine::Input::system().PointerUp();
        Frames(2);
        EXPECT_NEAR(shots, 1 + 1.5f / interval, 1) << "1.5 s held";
        EXPECT_EQ(settled, shots) << "each round found the weapon back at rest";
    }
}

}  // namespace
// A part that turns on its axis (the revolver's cylinder with each shot, the rotary barrels while
// the trigger is held) shows one of its pictures at a time, each of them in turn, and at rest
// only its own.
TEST_F(FirearmMotionTest, ATurningPartShowsOnePictureAtATimeAndAtRestItsOwn) {
    Start();
    struct Turning {
        const char* gunId;
        const char* part;
        Common::GameMode mode;
    };
    for (const Turning& c : {Turning{"special_4", "cylinder", Common::GameMode::Single},
                             Turning{"special_30", "barrels", Common::GameMode::Hold}}) {
        SCOPED_TRACE(c.gunId);
        Pick(c.gunId, 40);
        game::GameManager::Instance()->GameMode = c.mode;
        const std::string part = c.part;
        const std::vector<std::string> pictures{part, part + "_turn_1", part + "_turn_2"};
        auto shown = [&] {
            std::vector<int> lit;
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                engine::Transform* piece = Part(pictures[i]);
                if (!piece) {
                    ADD_FAILURE() << pictures[i] << " is missing";
                    return lit;
                }
                if (piece->GetComponent<engine::Image>()->color.a > 0.5f) lit.push_back(static_cast<int>(i));
            }
            return lit;
        };
        EXPECT_EQ(shown(), std::vector<int>{0}) << "at rest";
        std::set<int> seen;
        engine::Input::system().PointerDown(200, 300);
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            const std::vector<int> lit = shown();
            EXPECT_EQ(lit.size(), 1u) << "frame " << frame;
            seen.insert(lit.begin(), lit.end());
            if (c.mode == Common::GameMode::Single && frame == 0) engine::Input::system().PointerUp();
        }
        engine::Input::system().PointerUp();
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "each picture in turn";
        RunFor(1.0);
        EXPECT_EQ(shown(), std::vector<int>{0}) << "at rest again";
    }
}

}  // namespace gunsim::test
