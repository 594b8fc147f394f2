#include "content/GameScene.h"

#include <memory>

#include "content/TemplateKeeper.h"
#include "content/screens/Controls.h"
#include "content/screens/CrossTrafficEntries.h"
#include "content/screens/GameScreens.h"
#include "content/startup/BoundText.h"
#include "content/ui/Widgets.h"
#include "content/weapons/WeaponCatalogue.h"
#include "data/UserDatas.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameplay/FlashlightPlugin.h"
#include "gameplay/GameManager.h"
#include "gameplay/SoundManager.h"
#include "gameplay/TouchManager.h"

namespace content {

namespace {

// The weapon in hand is drawn just under the weapon screens: their firing views are
// see-through, so it shows behind their controls and never covers one.
engine::Transform* BuildGunPosition(engine::GameObject& canvas, int beforeSibling) {
    engine::GameObject* position = MakeElement(&canvas, "GunPosition", HeightFraction(0.22f, 0.84f));
    position->SetSiblingIndex(beforeSibling);
    return position->transform();
}

// The panel that shows the weapon a reload unlocked; its own button closes it.
struct FreeUnlockPanel {
    engine::Image* small = nullptr;
    engine::Image* full = nullptr;
};

FreeUnlockPanel BuildFreeUnlockPanel(engine::GameObject& canvas) {
    auto* panel = MakeImage(&canvas, "freeGunPanel", Stretch(), {}, {0, 0, 0, 0.78f})->gameObject();
    MakeImage(panel, "freeGunBurst", Centered(0, -60, 520, 520), "Textures/UI/unlock_burst");
    FreeUnlockPanel made;
    // One clear picture of the new weapon, upright over the rays. The game manager also gives its
    // picture to a second image it turns for firearms (a picture drawn upright for it); its
    // weapons' pictures lie flat, so that image stays hidden rather than show the weapon twice.
    made.full = MakeImage(panel, "_imageGunUnlockFull", Centered(0, -60, 420, 210), "");
    made.full->setEnabled(false);
    // The small picture's parent is the panel itself: that is what the game manager shows.
    made.small = MakeImage(panel, "_imageGunUnlockSmall", Centered(0, -60, 420, 210), "");
    made.small->preserveAspect = true;
    MakeBoundText(panel, "freeGunTitle", Centered(0, -330, 520, 60), "NEW WEAPON UNLOCKED!", 30);
    auto* close = MakeBoundButton(panel, "closeFreeGunButton", Centered(0, 300, 300, 90),
                                  "Textures/UI/button_primary", "OK", 32);
    close->answersBack = true;
    close->onClick.AddPersistentListener(engine::Ref<engine::GameObject>(panel),
                                         &engine::GameObject::SetActive, false);
    // Taps on the panel must not fire the weapon it covers.
    MarkUI(panel);
    panel->SetActive(false);
    return made;
}

engine::AudioSource* AddSource(engine::GameObject* owner, bool loop) {
    auto* source = owner->AddComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    source->setLoop(loop);
    return source;
}

constexpr const char* kLobbyTheme = "Sounds/Music/lobby_theme";

void BuildSoundManager(engine::Scene& scene) {
    auto root = engine::GameObject::CreateDetached("SoundManager");
    AddSource(root.get(), false);  // the one-shot source, found on the manager's own object
    auto* manager = root->AddComponent<game::SoundManager>();
    auto* music = root->AddChild(engine::GameObject::CreateDetached("themeAudio"));
    manager->themeAudio = AddSource(music, true);
    auto* loop = root->AddChild(engine::GameObject::CreateDetached("stunEffectAudio"));
    manager->stunEffectAudio = AddSource(loop, true);
    // Where files come over the network the music comes in the background, and plays once in.
    auto building = std::make_shared<bool>(true);
    engine::Resources::WhenReady({{kLobbyTheme, engine::ResourceKind::Audio}},
                                 [manager = engine::Ref<game::SoundManager>(manager), building] {
                                     if (!manager) return;
                                     manager->themeLobby = engine::Resources::LoadAudioClip(kLobbyTheme);
                                     if (!*building) manager->CheckAndPlayTheme();
                                 });
    *building = false;
    for (const char* name : {"button_click", "Button_X", "empty", "bullet_drop", "reload"}) {
        if (auto clip = engine::Resources::LoadAudioClip(std::string("Sounds/Effects/") + name)) {
            manager->sfx.push_back(std::move(clip));
        }
    }
    scene.AddRootGameObject(std::move(root));
}

}  // namespace

void BuildGameScene(engine::Scene& scene, engine::SceneSteps& steps) {
    // What the steps share until the last one hands it to the scene.
    struct Parts {
        std::unique_ptr<engine::GameObject> keeperRoot, canvasRoot, managerRoot;
        WeaponList special, stun;
    };
    auto parts = std::make_shared<Parts>();
    parts->keeperRoot = engine::GameObject::CreateDetached("TemplateKeeper");
    auto* keeper = parts->keeperRoot->AddComponent<TemplateKeeper>();

    // Drawn through the camera, as native ads must be to take clicks; the start-up scene's
    // language pop-up (a camera canvas too) and the kit's overlays stay above it.
    parts->canvasRoot = MakeCanvas("GameCanvas", 0, engine::RenderMode::ScreenSpaceCamera);
    engine::GameObject& canvas = *parts->canvasRoot;
    GameScreens screens = BuildGameScreens(canvas);
    keeper->Keep(std::move(screens.templates.specialItem));
    keeper->Keep(std::move(screens.templates.stunItem));
    keeper->Keep(std::move(screens.templates.bulletIcon));
    engine::GameObject* firstWeaponScreen = canvas.FindChild("specialGunMainPanel");
    int gunSlot = firstWeaponScreen ? firstWeaponScreen->GetSiblingIndex() : static_cast<int>(canvas.children().size());
    engine::Transform* gunPosition = BuildGunPosition(canvas, gunSlot);
    // The shot overlays flash over the weapon and the firing view, under the pop-ups.
    if (engine::GameObject* firstPopUp = canvas.FindChild("reloadObject")) {
        for (const char* overlay : {"effectOnShoot", "effectOnShoot2"}) {
            if (engine::GameObject* found = canvas.FindChild(overlay)) {
                found->SetSiblingIndex(firstPopUp->GetSiblingIndex());
            }
        }
    }
    FreeUnlockPanel unlock = BuildFreeUnlockPanel(canvas);

    parts->managerRoot = engine::GameObject::CreateDetached("GameManager");
    auto* manager = parts->managerRoot->AddComponent<game::GameManager>();
    manager->GunPositionTrans = gunPosition;
    manager->_imageGunUnlockSmall = unlock.small;
    manager->_imageGunUnlockFull = unlock.full;

    // The weapons a few at a time: each builds its template and reads its icon.
    for (std::size_t i = 0; i < SpecialWeaponCount(); ++i)
        steps.Then([parts, i] { AddSpecialWeapon(parts->special, i); });
    for (std::size_t i = 0; i < StunWeaponCount(); ++i)
        steps.Then([parts, i] { AddStunWeapon(parts->stun, i); });

    steps.Then([&scene, parts, keeper, manager] {
        manager->specialGunObjects = parts->special.infos;
        manager->stunGunObjects = parts->stun.infos;
        keeper->Keep(std::move(parts->special.templates));
        keeper->Keep(std::move(parts->stun.templates));
        CrossTrafficEntries crossTraffic = LoadCrossTrafficEntries();
        manager->crossTrafficLst = crossTraffic.items;
        if (!crossTraffic.rates.empty()) manager->crossTrafficRateLst = crossTraffic.rates;

        scene.AddRootGameObject(std::move(parts->keeperRoot));
        scene.AddRootGameObject(std::move(parts->managerRoot));
        scene.AddRootGameObject(std::move(parts->canvasRoot));
    });
    steps.Then([&scene] {
        scene.AddRootGameObject(engine::GameObject::CreateDetached("TouchManager"))
            ->AddComponent<game::TouchManager>();
        BuildSoundManager(scene);
        scene.AddRootGameObject(engine::GameObject::CreateDetached("FlashlightPlugin"))
            ->AddComponent<game::FlashlightPlugin>();
        scene.AddRootGameObject(engine::GameObject::CreateDetached("UserDatas"))->AddComponent<game::UserDatas>();
    });
}

}  // namespace content
