/*
 * Runs two views of one screen, a list of firearms and a firing view, and swaps them as a weapon
 * is picked or given up. Enabling the screen rebuilds the list from the game manager; a tap on an
 * entry returns through the callback given to it and leads to PlaySpecialMode, and Back reverses
 * that swap. The handlers for back, information, hiding and fire mode do nothing while
 * IsTriggerHeldOrReloading answers true. The fire mode itself is kept in the game manager, and the
 * check marks are set beside it.
 */
#include "screens/SpecialGunMain.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UIRegistry.h"
#include "foundation/Debug.h"
#include "gameplay/GameManager.h"
#include "gameplay/TouchManager.h"
#include "screens/GunList.h"
#include "screens/ScreenAnalytics.h"
#include "screens/UIManager.h"

namespace game {

void SpecialGunMain::Start() {
    backButton->onClick.AddListener({this, &SpecialGunMain::Back});
    inforButton->onClick.AddListener({this, &SpecialGunMain::OpenInfo});
    modeSingleBtn->onClick.AddListener({this, &SpecialGunMain::ChangeModeSingle});
    // The hold button runs the interstitial gate even when the guard keeps the mode.
    modeHoldBtn->onClick.AddListener([screen = engine::Ref<SpecialGunMain>(this)] {
        // The ad call stays in this listener because UpdateUI also runs ChangeModeHold, and there
        // each list rebuild would ask for an ad.
        screen->ChangeModeHold();
        GameManager::Instance()->ShowInterAds();
    });
    shakeBtn->onClick.AddListener({this, &SpecialGunMain::ChangeModeShake});
    showHideUIButton->onClick.AddListener({this, &SpecialGunMain::ShowHideUI});
}

void SpecialGunMain::OnEnable() {
    UpdateUI();
}

void SpecialGunMain::UpdateUI() {
    // Puts the fire mode back to hold with each rebuild, so a choice of single or shake does not
    // outlast the return to the list.
    ChangeModeHold();
    Debug::Log("UpdateUI SpecialGunMain");
    GameManager* manager = GameManager::Instance();
    RecycledGunList::Rows rows;
    // The setUp callback below reads the same dictionary with at(), which throws for an absent
    // gunId, so this filter has to refuse such weapons.
    rows.offered = [manager](const UnitInfo& weapon) {
        if (manager->gunSubInfoDict.contains(weapon.gunId)) return true;
        // Without its catalogue record a firearm has no magazine: not offered.
        Debug::LogError("SpecialGunMain: no catalogue record for " + weapon.gunId);
        return false;
    };
    rows.setUp = [screen = engine::Ref<SpecialGunMain>(this), manager](GunItemUI& entry, const UnitInfo& weapon,
                                                                      bool announce) {
        entry.Init(
            weapon, manager->gunSubInfoDict.at(weapon.gunId),
            [screen] {
                if (screen) screen->PlaySpecialMode();
            },
            announce);
    };
    rows.lockList = manager->specialLockLst;
    RebuildGunList(*contentSpecialGunMain, *itemUI, manager->specialGunObjects, 1, std::move(rows));
}

// Writes the count as given: UIManager::SpecialGunUpdate drops negative counts beforehand, while a
// direct call with -1 would show "X-1".
void SpecialGunMain::UpdateBulletLeft(int numberLeft) {
    bulletLeft->text = "X" + std::to_string(numberLeft);
}

// Icons are reused and never removed. With 5 made, a count of 3 shows the first three and hides
// two; a later count of 7 makes two more and shows all seven.
void SpecialGunMain::UpdateBulletCountUI(int gunCount) {
    // Must come before the cast: -1 as std::size_t is the largest value, and the loop below would
    // go on creating icons.
    if (gunCount < 0) return;
    const auto count = static_cast<std::size_t>(gunCount);
    while (bulletUIItem.size() < count) {
        bulletUIItem.emplace_back(engine::Instantiate(bulletUIPre.get(), contentBullet->transform()));
    }
    for (std::size_t i = 0; i < bulletUIItem.size(); ++i)
        bulletUIItem[i]->SetActive(i < count);
}

void SpecialGunMain::PlaySpecialMode() {
    GameManager::Instance()->setScreenState(Common::ScreenState::GAMEPLAY);
    mainGunPanel->SetActive(true);
    pickerPanel->SetActive(false);
    // The way back leads to the list: its pictures may be made ready meanwhile.
    engine::UIRegistry::Current().Expect(pickerPanel.get(), true);
}

void SpecialGunMain::Back() {
    if (IsTriggerHeldOrReloading()) return;
    CountBackPress();
    // Rebuilds the list while the picker is still hidden, and through ChangeModeHold resets the
    // fire mode too.
    UIManager::Instance()->specialGunMainPanel->UpdateUI();
    mainGunPanel->SetActive(false);
    pickerPanel->SetActive(true);
    engine::UIRegistry::Current().Expect(pickerPanel.get(), false);
    GameManager* manager = GameManager::Instance();
    manager->setScreenState(Common::ScreenState::HOME);
    manager->DestroyTheGun();
    LogGameplayClick("back");
    // UIManager::OpenSetting refuses to open while this flag is set, so it must not stay true
    // after the weapon is gone.
    TouchManager::Instance()->isFingerDownToFire = false;
}

void SpecialGunMain::OpenInfo() {
    if (IsTriggerHeldOrReloading()) return;
    GameManager* manager = GameManager::Instance();
    manager->ShowInterAds();
    manager->CurrentGamePhase = Common::GamePhase::Pause;
    gunInforPU->gameObject()->SetActive(true);
    gunInforPU->OpenPopUp(manager->gunUnit.get());
}

void SpecialGunMain::ShowHideUI() {
    if (IsTriggerHeldOrReloading()) return;
    isShow = !isShow;
    GameManager::Instance()->ShowInterAds();
    // showHideUIButton is not among the parts switched here, since it has to stay tappable to
    // bring them back.
    settingButton->gameObject()->SetActive(isShow);
    toggleModeContain->SetActive(isShow);
    inforButton->gameObject()->SetActive(isShow);
    backButton->gameObject()->SetActive(isShow);
    if (auto* picture = showHideUIButton->GetComponent<engine::Image>())
        picture->sprite = isShow ? uiOn : uiOff;
    LogGameplayClick("hide_ui");
}

void SpecialGunMain::ChangeModeSingle() {
    if (IsTriggerHeldOrReloading()) return;
    GameManager::Instance()->ShowInterAds();
    ShowMode(true, false, false);
    GameManager::Instance()->GameMode = Common::GameMode::Single;
    LogGameplayClick("single");
}

void SpecialGunMain::ChangeModeHold() {
    if (IsTriggerHeldOrReloading()) return;
    ShowMode(false, true, false);
    GameManager::Instance()->GameMode = Common::GameMode::Hold;
    LogGameplayClick("hold");
}

void SpecialGunMain::ChangeModeShake() {
    if (IsTriggerHeldOrReloading()) return;
    GameManager::Instance()->ShowInterAds();
    ShowMode(false, false, true);
    GameManager::Instance()->GameMode = Common::GameMode::Shake;
    LogGameplayClick("shake");
}

void SpecialGunMain::ShowMode(bool single, bool hold, bool shake) {
    singleTick->SetActive(single);
    holdTick->SetActive(hold);
    shakeTick->SetActive(shake);
}

}  // namespace game
