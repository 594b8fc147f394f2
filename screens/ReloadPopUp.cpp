/*
 * Fills the reload prompt and answers its button. A tap counts itself and then reloads the gun,
 * either at once or half a second after asking for an interstitial.
 */
#include "screens/ReloadPopUp.h"

#include <algorithm>

#include "gameplay/GameManager.h"
#include "gameplay/SoundManager.h"
#include "kit/localisation/LanguageManager.h"
#include "screens/InterstitialPacing.h"
#include "screens/UIManager.h"

namespace game {

namespace {
// Scheduling and cancelling must use the same name, or CancelDelayedReload would miss the pending
// call.
constexpr const char* kDelayedReload = "ReloadTheGun";
}

void ReloadPopUp::Start() {
    reloadButton->onClick.AddListener({this, &ReloadPopUp::ReloadGun});
}

void ReloadPopUp::UpdateContent(const std::string& keyText) {
    ZELK::LanguageManager* languages = ZELK::LanguageManager::Instant();
    // Without a language manager the key itself is shown.
    mainContentText->text = languages ? languages->Translator(keyText) : keyText;
}

void ReloadPopUp::ReloadGun() {
    UIManager::Instance()->ActiveReloadTut(false, "");
    ++reloadTime;
    GameManager* manager = GameManager::Instance();
    const auto& adAt = manager->timeToShowAdsOnReloadLst;
    // The current tap is already counted: a list holding only 3 brings the ad on the third tap,
    // and the fourth reloads at once again.
    const bool adFirst = std::find(adAt.begin(), adAt.end(), reloadTime) != adAt.end();
    SoundManager::Instance()->PlayButtonSound();
    if (!adFirst) {
        manager->ReloadTheGun();
        return;
    }
    ShowInterstitialOutsidePacing();
    // The prompt may be hidden by now; a delayed call still runs. The reload does not wait for
    // the ad to close.
    Invoke(kDelayedReload, 0.5f, [] { GameManager::Instance()->ReloadTheGun(); });
}

void ReloadPopUp::CancelDelayedReload() {
    CancelInvoke(kDelayedReload);
}

}  // namespace game
