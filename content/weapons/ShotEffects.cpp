#include "content/weapons/ShotEffects.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/ui/Widgets.h"
#include "content/weapons/WeaponRig.h"
#include "content/weapons/WeaponTemplates.h"
#include "engine/core/SteppedComponents.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"
#include "gameplay/Gun.h"
#include "gameplay/ViewShake.h"

namespace content {

namespace {

// After the animation (100), before the particles (200).
using FlashFollower = engine::SteppedComponents<ShotEffects, 150>;

enum class Casing { None, Brass, Shell };

// How a family's shot looks; sizes in the weapon's units (its picture in hand is 480 wide).
struct Look {
    float flashLength;
    bool wideFlash;
    engine::Color flashTint;
    Casing casing;
    float casingSize;
    int smokePuffs;
    float smokeSize;
    float shake;  // largest jolt of the view, in the screen's units
};

Look LookOf(const FirearmFamily& family) {
    const engine::Color fire = engine::Color::white();
    const engine::Color energy{0.7f, 0.95f, 1.f, 1.f};
    if (family.name == families::Revolver.name) return {140, false, fire, Casing::None, 0, 2, 56, 5};
    if (family.name == families::Automatic.name) return {140, false, fire, Casing::Brass, 28, 1, 50, 3};
    if (family.name == families::Rifle.name) return {150, false, fire, Casing::Brass, 32, 1, 56, 4};
    if (family.name == families::Shotgun.name) return {170, true, fire, Casing::Shell, 44, 3, 70, 8};
    if (family.name == families::Precision.name) return {180, false, fire, Casing::Brass, 38, 2, 64, 7};
    if (family.name == families::Heavy.name) return {180, false, fire, Casing::Brass, 36, 1, 64, 5};
    if (family.name == families::Energy.name) return {140, false, energy, Casing::None, 0, 1, 42, 2};
    return {120, false, fire, Casing::Brass, 26, 2, 50, 4};  // pistols
}

std::vector<std::string> Numbered(const std::string& stem, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back("Textures/Effects/Shot/" + stem + std::to_string(i));
    return names;
}

std::vector<std::string> FlashPictures(const Look& look) {
    return look.wideFlash ? Numbered("flash_wide_", 3) : Numbered("flash_", 4);
}

std::vector<std::string> CasingPictures(const Look& look) {
    if (look.casing == Casing::None) return {};
    return {look.casing == Casing::Shell ? "Textures/Effects/Shot/casing_shell" : "Textures/Effects/Shot/casing_brass"};
}

std::vector<std::string> SmokePictures() {
    return Numbered("smoke_", 3);
}

std::vector<std::shared_ptr<engine::Sprite>> Sprites(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const std::string& name : names) {
        if (auto sprite = SpriteNamed(name)) sprites.push_back(sprite);
    }
    return sprites;
}

// An effect that plays once per shot: `count` particles at once, none on its own.
engine::ParticleSystem* MakeOneShot(engine::GameObject* parent, const std::string& name, int count) {
    auto* effect = MakeElement(parent, name, Centered(0, 0, 10, 10))->AddComponent<engine::ParticleSystem>();
    auto& main = effect->main();
    main.duration = 0.05f;
    main.loop = false;
    main.startSpeed = 0;
    main.playOnAwake = false;
    effect->emission().rateOverTime = 0;
    effect->emission().bursts = {{0.f, count}};
    return effect;
}

void MakeFlash(engine::ParticleSystem& flash, const Look& look) {
    auto& main = flash.main();
    // Born at the start of the shot's frame and aged by it: 2 or 3 frames at 60 Hz.
    main.startLifetime = 0.045f;
    main.startLifetimeRandom = 0.02f;
    main.startSize = look.flashLength * 0.9f;
    main.startSizeRandom = look.flashLength * 0.2f;
    main.startRotationRandom = 9;
    main.startColor = look.flashTint;
    main.maxParticles = 1;
}

void MakeCasing(engine::ParticleSystem& casing, const Look& look) {
    auto& main = casing.main();
    main.simulationSpace = engine::SimulationSpace::World;
    main.startLifetime = 2.5f;
    main.startSpeed = 560;
    main.startSpeedRandom = 100;
    main.startSize = look.casingSize;
    main.gravityModifier = 250;  // about 2500 units a second squared
    main.angularVelocity = 720;
    main.angularVelocityRandom = 360;
    main.startRotationRandom = 30;
    // Under a held automatic the oldest casings still fly when new ones come: a dozen at most.
    main.maxParticles = 12;
    // Up and back: the muzzle points right.
    casing.shape().direction = 195;
    casing.shape().angle = 8;
    casing.collision().enabled = true;
    casing.collision().bounce = 0.4f;
    casing.collision().friction = 0.4f;
    casing.collision().fadeAfter = 0.4f;
    casing.fade().out = 0.35f;
    if (look.casing == Casing::None) casing.emission().bursts.clear();
}

void MakeSmoke(engine::ParticleSystem& smoke, const Look& look) {
    auto& main = smoke.main();
    main.simulationSpace = engine::SimulationSpace::World;
    main.startLifetime = 0.9f;
    main.startLifetimeRandom = 0.5f;
    main.startSpeed = 30;
    main.startSpeedRandom = 35;
    // One start size, no turn: each puff's picture is drawn at a few sizes and shades only.
    main.startSize = look.smokeSize * 0.8f;
    main.startColor = {1, 1, 1, 0.6f};
    // A held automatic keeps a small cloud rather than a puff for every shot.
    main.maxParticles = 6;
    smoke.shape().direction = 160;  // up, leaning forward with the shot
    smoke.shape().angle = 30;
    smoke.sizeOverLifetime().end = 2.6f;
    smoke.fade().in = 0.04f;
    smoke.fade().out = 0.8f;
}

}  // namespace

void ShotEffects::AddTo(engine::GameObject& root, const FirearmFamily& family) {
    const Look look = LookOf(family);
    auto* effects = root.AddComponent<ShotEffects>();
    effects->flashLength = look.flashLength;
    effects->flashPictures = FlashPictures(look);
    effects->casingPictures = CasingPictures(look);
    effects->flash = MakeOneShot(&root, "fireGunEffect", 1);
    MakeFlash(*effects->flash, look);
    effects->casing = MakeOneShot(&root, "bulletCasingsVfx", 1);
    MakeCasing(*effects->casing, look);
    effects->smoke = MakeOneShot(effects->casing->gameObject(), "smoke", look.smokePuffs);
    MakeSmoke(*effects->smoke, look);
    auto* gun = root.GetComponent<game::Gun>();
    gun->fireGunEffect = effects->flash.get();
    gun->bulletCasingsVfx = effects->casing.get();
    root.AddComponent<game::ViewShake>()->amplitude = look.shake;
}

std::vector<std::string> ShotEffects::PicturesOf(const FirearmFamily& family) {
    const Look look = LookOf(family);
    std::vector<std::string> pictures = FlashPictures(look);
    for (std::vector<std::string> more : {CasingPictures(look), SmokePictures()})
        pictures.insert(pictures.end(), more.begin(), more.end());
    return pictures;
}

void ShotEffects::Start() {
    // The pictures are read only now, in hand: the pick waited for them (PicturesOf).
    if (flash) flash->renderer().sprites = Sprites(flashPictures);
    if (casing) casing->renderer().sprites = Sprites(casingPictures);
    if (smoke) smoke->renderer().sprites = Sprites(SmokePictures());
    auto* rig = GetComponent<WeaponRig>();
    if (!rig || !rig->layout() || !flash || !casing || !smoke) return;
    const auto muzzle = rig->PictureToLocal(rig->layout()->muzzle);
    if (!muzzle) return;
    const auto port = rig->layout()->ejection ? rig->PictureToLocal(*rig->layout()->ejection) : muzzle;
    if (rig->layout()->suppressed) {
        flash->main().startSize *= 0.45f;
        flash->main().startSizeRandom *= 0.45f;
    }
    // The flash picture's muzzle end is a quarter in from its left edge: its middle lies ahead.
    const float ahead = 0.25f * flash->main().startSize;
    _flashAt = *muzzle + engine::Vector2{ahead, 0};
    flash->GetComponent<engine::RectTransform>()->anchoredPosition = _flashAt;
    casing->GetComponent<engine::RectTransform>()->anchoredPosition = port ? *port : *muzzle;
    smoke->GetComponent<engine::RectTransform>()->anchoredPosition = *muzzle - (port ? *port : *muzzle);
}

void ShotEffects::OnEnable() {
    FlashFollower::Current().Add(this);
}

void ShotEffects::OnDisable() {
    FlashFollower::Current().Remove(this);
}

void ShotEffects::Step(double) {
    if (!flash || flash->particleCount() == 0) return;
    // Layout places children without their parents' turn; the flash's own picture turns with
    // the weapon, and here its place goes round the weapon's middle with it too.
    engine::Transform* weapon = transform();
    float degrees = 0;
    for (const engine::Transform* t = weapon; t; t = t->parent())
        degrees += t->localEulerAngles.z;
    const float r = degrees * 3.14159265f / 180.f;
    const engine::Vector2 turned{_flashAt.x * std::cos(r) + _flashAt.y * std::sin(r),
                                 -_flashAt.x * std::sin(r) + _flashAt.y * std::cos(r)};
    flash->transform()->localPosition = {turned.x - _flashAt.x, turned.y - _flashAt.y, 0};
}

}  // namespace content
