/*
 * Connects the home panel, the two weapon screens, the pop-ups and the promotion slot. Taps on the
 * home panel swap it for a weapon screen, whose activation makes that screen rebuild its own list,
 * and the back buttons bound here swap it back. Weapons reach the display through the readout
 * registered in Awake, which passes ammunition, energy, shot overlays and the reload prompt on to
 * the elements concerned. The promotion slot is filled by a weighted draw and rebound for each app
 * shown.
 */
#include "screens/UIManager.h"

#include <random>

#include "engine/app/Application.h"
#include "engine/core/RandomSeed.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "foundation/Debug.h"
#include "gameplay/GameManager.h"
#include "gameplay/SoundManager.h"
#include "gameplay/TouchManager.h"
#include "kit/remote/FireBaseManager.h"
#include "screens/ScreenAnalytics.h"

namespace game {

namespace {

int DrawPercent() {
    // Static, so it is seeded once, on the first draw, and later draws continue the same sequence.
    // Both ends of the range, 0 and 99, can come up.
    static std::mt19937 random{engine::RandomSeed()};
    return std::uniform_int_distribution<int>(0, 99)(random);
}

}  // namespace

void UIManager::Awake() {
    SingletonMono::Awake();
    // Only the object that the singleton holds as its instance registers, so a duplicate
    // controller does not take over the weapons' read-outs.
    if (Instance() == this) WeaponReadout::Register(this);
}

void UIManager::OnDestroy() {
    SingletonMono::OnDestroy();
    WeaponReadout::Unregister(this);
}

void UIManager::Start() {
    stunModeButton->onClick.AddListener({this, &UIManager::OpenStunMode});
    specialModeButton->onClick.AddListener({this, &UIManager::OpenSpecialMode});
    backStunButton->onClick.AddListener({this, &UIManager::BackFromStun});
    backSpecialButton->onClick.AddListener({this, &UIManager::BackFromSpecial});
    for (const auto& button : settingButton)
        button->onClick.AddListener({this, &UIManager::OpenSetting});
}

void UIManager::Update() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events || !events->backUnanswered() || !pickModePanel || !pickModePanel->activeInHierarchy()) return;
    // The button serves as a probe: if the event system cannot reach it, something lies over the
    // home panel and the app stays open.
    if (specialModeButton && events->Reaches(*specialModeButton->gameObject())) engine::Application::Quit();
}

void UIManager::ActiveEffectOnShoot(bool isActive) {
    effectOnShoot->SetActive(isActive);
}

void UIManager::ActiveEffectOnShoot2(bool isActive) {
    effectOnShoot2->SetActive(isActive);
}

void UIManager::ActiveReloadTut(bool isActive, const std::string& keyContent) {
    reloadObject->SetActive(isActive);
    // The text is set only when showing; on hiding, keyContent is ignored and the old message
    // stays in place.
    if (isActive) reloadPU->UpdateContent(keyContent);
}

void UIManager::CancelDelayedReload() {
    reloadPU->CancelDelayedReload();
}

void UIManager::OpenSetting() {
    // Tests the finger flag alone, whereas the buttons of the firing views ask
    // IsTriggerHeldOrReloading.
    if (TouchManager::Instance()->isFingerDownToFire) return;
    ZELK::FireBaseManager::Instant()->LogClickBtnEvent("btn_gameplay", "setting", -1, "");
    GameManager* manager = GameManager::Instance();
    manager->CurrentGamePhase = Common::GamePhase::Pause;
    manager->ShowInterAds();
    settingPU->gameObject()->SetActive(true);
}

void UIManager::SpecialGunUpdate(int numberLeft) {
    if (numberLeft >= 0) specialGunMainPanel->UpdateBulletLeft(numberLeft);
}

void UIManager::StunGunUpdate(float numberLeft) {
    stunGunMainPanel->imgEnergy->setFillAmount(numberLeft);
}

void UIManager::UpdateSpGunUI() {
    specialGunMainPanel->UpdateUI();
}

void UIManager::UpdateStGunUI() {
    stunGunMainPanel->UpdateUI();
}

void UIManager::OpenStunMode() {
    pickModePanel->SetActive(false);
    // Activating the panel runs StunGunMain::OnEnable, which fills the list, so no separate
    // UpdateUI call is needed.
    stunGunMainPanel->gameObject()->SetActive(true);
    Debug::LogError("OpenStunMode");
    SoundManager::Instance()->PlayButtonSound();
    LogScreenEvent("btn_click", "id_click", "btn_taser");
    LogScreenEvent("screen_view_data", "id_screen", "select_taser_start");
}

void UIManager::OpenSpecialMode() {
    Debug::LogError("OpenSpecialMode");
    pickModePanel->SetActive(false);
    specialGunMainPanel->gameObject()->SetActive(true);
    SoundManager::Instance()->PlayButtonSound();
    LogScreenEvent("btn_click", "id_click", "btn_special");
    LogScreenEvent("screen_view_data", "id_screen", "select_special_start");
}

// Leaves the weapon list for the home panel; StunGunMain::Back is the step before it, from the
// firing view to the list.
void UIManager::BackFromStun() {
    Debug::LogError("BackFromStun");
    pickModePanel->SetActive(true);
    stunGunMainPanel->gameObject()->SetActive(false);
    SoundManager::Instance()->PlayButtonSound();
}

void UIManager::BackFromSpecial() {
    Debug::LogError("BackFromSpecial");
    pickModePanel->SetActive(true);
    specialGunMainPanel->gameObject()->SetActive(false);
    SoundManager::Instance()->PlayButtonSound();
}

// With rates 30, 50 and 20 the running sums are 30, 80 and 100: draw 30 takes the first entry, 31
// the second and 81 the third. With rates 10 and 10, draw 50 is never reached and the first entry
// is returned. Surplus rates or items are ignored. The result refers into `items`, which must not
// be empty.
const CrossTrafficInfo& UIManager::ChooseCrossTraffic(std::span<const CrossTrafficInfo> items,
                                                      const std::vector<int>& rates, int draw) {
    float sum = 0;
    for (std::size_t i = 0; i < rates.size() && i < items.size(); ++i) {
        sum += static_cast<float>(rates[i]);
        if (sum >= static_cast<float>(draw)) return items[i];
    }
    return items.front();
}

void UIManager::ChangeCrossTraffic() {
    const GameManager* manager = GameManager::Instance();
    // ChooseCrossTraffic falls back on the first entry, so an empty list has to stop here.
    if (manager->crossTrafficLst.empty()) return;
    ShowCrossTraffic(
        ChooseCrossTraffic(manager->crossTrafficLst, manager->crossTrafficRateLst, DrawPercent()));
}

void UIManager::ShowCrossTraffic(const CrossTrafficInfo& ctInfo) {
    LogScreenEvent("screen_view_data", "id_screen", "cross_traffic_show");
    engine::Button* target = nullptr;
    std::shared_ptr<engine::Sprite> picture;
    // Index 2 selects the banner and 1 the square, each hiding the other; with another value both
    // containers and their buttons stay as they were.
    switch (GameManager::Instance()->crossTrafficIndex) {
        case 2:
            ctBannerObj->SetActive(true);
            ctSquareObj->SetActive(false);
            target = ctBannerButton.get();
            picture = ctInfo.ctBannerSprite;
            break;
        case 1:
            ctBannerObj->SetActive(false);
            ctSquareObj->SetActive(true);
            target = ctSquareButton.get();
            picture = ctInfo.ctSquareSprite;
            break;
        default:
            return;
    }
    if (auto* image = target->GetComponent<engine::Image>()) image->sprite = picture;
    // The button is reused for each app shown; without this, one tap would also open the links of
    // the apps shown before.
    target->onClick.RemoveAllListeners();
    // The link is copied into the listener, which therefore does not depend on ctInfo still
    // existing when the tap comes.
    target->onClick.AddListener([link = ctInfo.ctLink] {
        LogScreenEvent("screen_view_data", "id_screen", "cross_traffic_click");
        engine::Application::OpenURL(link);
    });
}

}  // namespace game
