/*
 * Sets the Play phase before running the interstitial gate, so play has resumed when the gate
 * runs.
 */
#include "screens/PopUpClosing.h"

#include "foundation/Debug.h"
#include "gameplay/GameManager.h"

namespace game {

void ResumePlayAfterPopUp() {
    Debug::Log("ChangeState");
    GameManager* manager = GameManager::Instance();
    manager->CurrentGamePhase = Common::GamePhase::Play;
    manager->ShowInterAds();
}

}  // namespace game
