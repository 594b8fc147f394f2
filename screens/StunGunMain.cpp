/*
 * Lists the stun guns and swaps between that list and a small firing view. Enabling the screen
 * rebuilds the list, an entry's callback leads to PlayStunMode, and Back rebuilds the list, shows
 * it again and has the manager destroy the gun in hand.
 */
#include "screens/StunGunMain.h"

#include "engine/ui/UIRegistry.h"
#include "gameplay/GameManager.h"
#include "screens/GunList.h"
#include "screens/ScreenAnalytics.h"
#include "screens/UIManager.h"

namespace game {

void StunGunMain::Start() {
    backButton->onClick.AddListener({this, &StunGunMain::Back});
}

void StunGunMain::OnEnable() {
    UpdateUI();
}

void StunGunMain::UpdateUI() {
    GameManager* manager = GameManager::Instance();
    // The mode lives in the game manager, which the firearm screen writes as well, so it is set
    // here instead of relying on what was left there.
    manager->GameMode = Common::GameMode::Hold;
    RecycledGunList::Rows rows;
    rows.offered = [](const UnitInfo&) { return true; };
    rows.setUp = [screen = engine::Ref<StunGunMain>(this)](GunItemUI& entry, const UnitInfo& weapon, bool announce) {
        // Stun guns have no text record; their energy comes from the weapon record.
        entry.InitStun(
            weapon, Common::GunSubInfo{},
            [screen] {
                if (screen) screen->PlayStunMode();
            },
            announce);
    };
    rows.lockList = manager->stunLockLst;
    RebuildGunList(*contentStunGunMain, *itemUI, manager->stunGunObjects, 6, std::move(rows));
}

void StunGunMain::PlayStunMode() {
    GameManager::Instance()->setScreenState(Common::ScreenState::GAMEPLAY);
    mainGunPanel->SetActive(true);
    pickerPanel->SetActive(false);
    // The way back leads to the list: its pictures may be made ready meanwhile.
    engine::UIRegistry::Current().Expect(pickerPanel.get(), true);
}

// Expects a fraction for the fill amount. UIManager::StunGunUpdate sets the same bar directly, so
// a change made here alone does not reach that path.
void StunGunMain::UpdateBulletLeft(float currentEnergy) {
    imgEnergy->setFillAmount(currentEnergy);
}

void StunGunMain::Back() {
    if (IsTriggerHeldOrReloading()) return;
    CountBackPress();
    UIManager::Instance()->stunGunMainPanel->UpdateUI();
    GameManager* manager = GameManager::Instance();
    manager->setScreenState(Common::ScreenState::HOME);
    mainGunPanel->SetActive(false);
    pickerPanel->SetActive(true);
    // Withdraws the expectation set in PlayStunMode, now that the list is on show.
    engine::UIRegistry::Current().Expect(pickerPanel.get(), false);
    manager->DestroyTheGun();
    LogGameplayClick("back");
}

}  // namespace game
