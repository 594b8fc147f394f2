#include "content/weapons/WeaponTemplates.h"

#include <map>

#include "content/ui/Widgets.h"
#include "content/weapons/HandPicture.h"
#include "content/weapons/WeaponFit.h"
#include "content/weapons/WeaponRig.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/Gun.h"
#include "gameplay/MechanimAnimComponent.h"
#include "gameplay/StunGun.h"

namespace content {

namespace {

// The weapon's root: its picture in hand (read when `picked`, else by the rig), centred in the weapon
// position and scaled down to the screen's width where it is narrower. The picture does not catch
// the pointer, so a tap on the weapon fires it.
std::unique_ptr<engine::GameObject> MakeHand(const std::string& gunId, engine::Vector2 size, bool picked) {
    auto root = engine::GameObject::CreateDetached(gunId);
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    auto* picture = root->AddComponent<engine::Image>();
    if (picked) root->AddComponent<HandPicture>()->resource = "Textures/Guns/" + gunId + "_hand";
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    root->AddComponent<WeaponFit>();
    return root;
}

// An effect that plays once per shot: `count` particles at once, none on its own.
engine::ParticleSystem* MakeBurst(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                                  int count, float lifetime, float speed, float size, float gravity) {
    auto* effect =
        MakeElement(parent, name, Centered(at.x, at.y, size, size))->AddComponent<engine::ParticleSystem>();
    auto& main = effect->main();
    main.duration = 0.05f;
    main.loop = false;
    main.startLifetime = lifetime;
    main.startSpeed = speed;
    main.startSize = size;
    main.gravityModifier = gravity;
    main.playOnAwake = false;
    effect->emission().rateOverTime = 0;
    effect->emission().bursts = {{0.f, count}};
    return effect;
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
    // Pictures of firearms are 1024 x 512 with the muzzle at the right.
    // The rig shows the picture, built from its parts, and gives the animator their motion.
    auto root = MakeHand(gunId, {800, 400}, false);
    auto* gun = root->AddComponent<game::Gun>();
    root->AddComponent<engine::Animator>()->setRuntimeAnimatorController(FirearmController(family));
    root->AddComponent<game::MechanimAnimComponent>();
    auto* rig = root->AddComponent<WeaponRig>();
    rig->gunId = gunId;
    rig->family = family;
    gun->fireGunEffect = MakeBurst(root.get(), "fireGunEffect", {400, -40}, 12, 0.08f, 3, 180, 0);
    gun->bulletCasingsVfx = MakeBurst(root.get(), "bulletCasingsVfx", {60, -90}, 1, 0.6f, 4, 40, 1);
    gun->fireGunEffect->main().startColor = engine::Color::FromBytes(255, 214, 120);
    gun->bulletCasingsVfx->main().startColor = engine::Color::FromBytes(212, 170, 60);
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
    spark->SetActive(false);
    return root;
}

}  // namespace content
