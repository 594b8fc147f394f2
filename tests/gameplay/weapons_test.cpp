// The shipped weapon records and templates: every weapon has its pictures, its sound and a
// template that carries the right weapon, and every firearm's animator fires while held.
#include "engine/anim/Animator.h"
#include "gameplay/Gun.h"
#include "gameplay/MechanimAnimComponent.h"
#include "gameplay/StunGun.h"
#include "tests/gameplay/GameplayWorld.h"

namespace gunsim::test {
namespace {

class WeaponsTest : public GameplayTest {};

TEST_F(WeaponsTest, EveryFirearmHasItsIconShotTemplateAndAHeldFireAnimation) {
    // A wrong count stops the test here, before the loop reports on records that do not belong.
    ASSERT_EQ(specials.infos.size(), 30u);
    for (std::size_t i = 0; i < specials.infos.size(); ++i) {
        const auto& info = *specials.infos[i];
        // Ids count from 1 and the list from 0, so record 0 must be special_1. The order of the
        // records is therefore part of what is checked.
        EXPECT_EQ(info.gunId, "special_" + std::to_string(i + 1));
        EXPECT_TRUE(info.iconUnit) << info.gunId;
        const auto shot = engine::Resources::LoadAudioClip(info.gunSoundName);
        // The checks on the clip, template, animator and state are ASSERTs because later lines
        // dereference them. The EXPECTs let the loop go on to the next weapon.
        ASSERT_TRUE(shot) << info.gunId;
        EXPECT_EQ(shot->name(), info.gunId + "_shot");
        ASSERT_TRUE(info.UnitPrefab) << info.gunId;
        EXPECT_TRUE(info.UnitPrefab->GetComponent<game::Gun>()) << info.gunId;
        EXPECT_TRUE(info.UnitPrefab->GetComponent<game::MechanimAnimComponent>()) << info.gunId;
        auto* animator = info.UnitPrefab->GetComponent<engine::Animator>();
        ASSERT_TRUE(animator && animator->runtimeAnimatorController()) << info.gunId;
        const auto* shoot = animator->runtimeAnimatorController()->FindState("shoot");
        ASSERT_TRUE(shoot) << info.gunId;
        // The clip lasts exactly delayShoot and carries one EffectOn event, so each pass of the
        // clip means one call per delay. Changing either the clip's length or the record's delay
        // alone breaks the match.
        EXPECT_FLOAT_EQ(shoot->motion->length(), info.delayShoot) << "the delay is the fire rate";
        ASSERT_EQ(shoot->motion->events().size(), 1u);
        EXPECT_EQ(shoot->motion->events()[0].functionName, "EffectOn");
    }
}

TEST_F(WeaponsTest, EveryStunGunHasItsIconCrackleTemplateAndCatalogueEnergy) {
    ASSERT_EQ(stuns.infos.size(), 8u);
    // Seconds of energy in catalogue order: stun_1 has 10, stun_8 has 11. The size check above
    // keeps energy[i] inside these eight entries, so a new stun gun needs both numbers changed.
    const std::int32_t energy[] = {10, 15, 8, 9, 12, 6, 14, 11};
    for (std::size_t i = 0; i < stuns.infos.size(); ++i) {
        const auto& info = *stuns.infos[i];
        EXPECT_EQ(info.gunId, "stun_" + std::to_string(i + 1));
        EXPECT_EQ(info.bulletTape, energy[i]) << info.gunId;
        EXPECT_TRUE(info.iconUnit) << info.gunId;
        const auto crackle = engine::Resources::LoadAudioClip(info.gunSoundName);
        ASSERT_TRUE(crackle) << info.gunId;
        EXPECT_EQ(crackle->name(), info.gunId + "_crackle");
        ASSERT_TRUE(info.UnitPrefab) << info.gunId;
        auto* stun = info.UnitPrefab->GetComponent<game::StunGun>();
        ASSERT_TRUE(stun) << info.gunId;
        // The template must already point at its effect, and that object must be switched off; a
        // copy made from an active one would start with the spark showing.
        ASSERT_TRUE(stun->effectStunGun) << info.gunId;
        EXPECT_FALSE(stun->effectStunGun->gameObject()->activeSelf()) << "the spark waits for the trigger";
    }
}

TEST_F(WeaponsTest, APickedWeaponsEffectsAreItsOwnCopies) {
    Start();
    Pick("special_1");
    auto* gun = dynamic_cast<game::Gun*>(game::GameManager::Instance()->gunUnit.get());
    // This is the template that special_1 was picked from, so the two effects compared below
    // belong to the same weapon.
    const auto* original = specials.infos[0]->UnitPrefab->GetComponent<game::Gun>();
    EXPECT_NE(gun->fireGunEffect.get(), original->fireGunEffect.get());
    // A different pointer alone could still be an effect elsewhere in the scene. The parent check
    // ties it to the picked gun's own object.
    EXPECT_EQ(gun->fireGunEffect->gameObject()->parent(), gun->gameObject());
}

}  // namespace
}  // namespace gunsim::test
