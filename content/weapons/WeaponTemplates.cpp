#include "content/weapons/WeaponTemplates.h"

#include <map>

#include "content/ui/Widgets.h"
#include "content/weapons/HandPicture.h"
#include "content/weapons/ShotEffects.h"
#include "content/weapons/StunArcs.h"
#include "content/weapons/WeaponRig.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/Gun.h"
#include "gameplay/MechanimAnimComponent.h"
#include "gameplay/StunGun.h"

namespace content {

std::string HandPictureOf(const std::string& gunId) {
    return "Textures/Guns/" + gunId + "_hand";
}

namespace {

// The weapon's root: its picture in hand (read when `picked`, else by the rig), centred in the weapon
// position. The picture does not catch the pointer, so a tap on the weapon fires it.
std::unique_ptr<engine::GameObject> MakeHand(const std::string& gunId, engine::Vector2 size, bool picked) {
    auto root = engine::GameObject::CreateDetached(gunId);
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    auto* picture = root->AddComponent<engine::Image>();
    if (picked) root->AddComponent<HandPicture>()->resource = HandPictureOf(gunId);
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    return root;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> FirearmController(const FirearmFamily& family) {
    static std::map<std::string, std::shared_ptr<const engine::AnimatorController>> made;
    auto& controller = made[family.name];
    if (controller) return controller;

    auto shoot = std::make_shared<engine::AnimationClip>("shoot", family.shotInterval, true);
    shoot->AddEvent(family.shotInterval, "EffectOn");
    auto built = std::make_shared<engine::AnimatorController>(family.name);
    built->AddState("idle", std::make_shared<engine::AnimationClip>("idle", 1.f, true));
    built->AddState("shoot", shoot);
    built->AddState("reload", std::make_shared<engine::AnimationClip>("r_reload", family.reloadLength));
    using engine::AnimatorConditionMode;
    built->AddTransition("idle", "shoot").AddCondition(AnimatorConditionMode::Trigger, "shoot");
    built->AddTransition("shoot", "idle").AddCondition(AnimatorConditionMode::Trigger, "idle");
    // A release without a shot (a dry pull) leaves "idle" set; taking it here keeps it from
    // cutting the next held burst short.
    built->AddTransition("idle", "idle").AddCondition(AnimatorConditionMode::Trigger, "idle");
    built->AddAnyStateTransition("reload").AddCondition(AnimatorConditionMode::Trigger, "reload");
    built->AddTransition("reload", "idle").ExitTime(1.f);
    controller = built;
    return controller;
}

std::unique_ptr<engine::GameObject> BuildFirearm(const std::string& gunId, const FirearmFamily& family) {
    // Pictures of firearms are 1024 x 512 with the muzzle at the right; the weapon fits the
    // layout's 540 wide screen, so that the muzzle and its flash show.
    // The rig shows the picture, built from its parts, and gives the animator their motion.
    auto root = MakeHand(gunId, {480, 240}, false);
    root->AddComponent<game::Gun>();
    root->AddComponent<engine::Animator>()->setRuntimeAnimatorController(FirearmController(family));
    root->AddComponent<game::MechanimAnimComponent>();
    auto* rig = root->AddComponent<WeaponRig>();
    rig->gunId = gunId;
    rig->family = family;
    ShotEffects::AddTo(*root, family);
    return root;
}

std::unique_ptr<engine::GameObject> BuildStunGun(const std::string& gunId) {
    // Pictures of stun guns are 512 x 1024 with the electrodes up.
    auto root = MakeHand(gunId, {360, 720}, true);
    auto* stun = root->AddComponent<game::StunGun>();
    auto* spark = MakeElement(root.get(), "effectStunGun", Centered(0, -330, 120, 120));
    stun->effectStunGun = spark->AddComponent<engine::ParticleSystem>();
    auto& main = stun->effectStunGun->main();
    main.duration = 1.f;
    main.loop = true;
    main.startLifetime = 0.15f;
    main.startSpeed = 3;
    main.startSize = 40;
    main.startColor = engine::Color::FromBytes(140, 200, 255);
    stun->effectStunGun->emission().rateOverTime = 80;
    StunArcs::AddTo(*spark, *stun->effectStunGun, gunId);
    spark->SetActive(false);
    return root;
}

}  // namespace content
