/*
 * Resets the game manager's two pacing fields, and brackets an interstitial request with two such
 * resets.
 */
#include "screens/InterstitialPacing.h"

#include "gameplay/GameManager.h"
#include "kit/ads/AdManager.h"

namespace game {

void RestartInterstitialPacing() {
    GameManager* manager = GameManager::Instance();
    manager->currentCountDown = 0;
    manager->setIsPlayInter(false);
}

void ShowInterstitialOutsidePacing() {
    RestartInterstitialPacing();
    ZELK::AdManager::Instant()->ShowInterstitial(
        [](ZELK::InterVideoState state) {
            // Discards whatever was counted between the request and the close.
            if (state == ZELK::InterVideoState::Closed) RestartInterstitialPacing();
        },
        false);
}

}  // namespace game
