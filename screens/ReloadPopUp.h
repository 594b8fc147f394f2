#pragma once
// ReloadPopUp: the reload prompt shown when the weapon in hand runs dry, with a translated
// message and a reload button. At the reload-tap counts of the game manager's
// timeToShowAdsOnReloadLst the reload first shows an interstitial.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class ReloadPopUp : public engine::Component {
  public:
    engine::Ref<engine::Button> reloadButton;
    engine::Ref<engine::Text> mainContentText;
    // Reload taps in this run; not stored.
    std::int32_t reloadTime = 0;

    // Binds the reload button.
    void Start() override;
    // Shows the translation of `keyText`.
    void UpdateContent(const std::string& keyText);
    void ReloadGun();
    // Calls off a reload still waiting for its ad's half second.
    void CancelDelayedReload();
};

}  // namespace game
