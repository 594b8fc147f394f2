#pragma once
// StunGunMain: the screen of the stun guns. Its picker view is a list with one entry per stun
// gun and native ads in the game manager's ad places; its small firing view has the energy bar
// and a back button. Stun guns always fire while held, so there are no fire-mode buttons.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/GunItemUI.h"

namespace game {

class StunGunMain : public engine::Component {
  public:
    // Template of one list entry.
    engine::Ref<GunItemUI> itemUI;
    // The firing view.
    engine::Ref<engine::GameObject> mainGunPanel;
    // The picker view.
    engine::Ref<engine::GameObject> pickerPanel;
    // Parent of the list entries.
    engine::Ref<engine::GameObject> contentStunGunMain;
    // The energy bar, drawn as a fill amount.
    engine::Ref<engine::Image> imgEnergy;
    engine::Ref<engine::Button> backButton;

    // Binds the back button.
    void Start() override;
    // Rebuilds the list each time the screen is shown.
    void OnEnable() override;

    void UpdateUI();
    // Handed to every list entry: switches to the firing view.
    void PlayStunMode();
    void UpdateBulletLeft(float currentEnergy);
    void Back();
};

}  // namespace game
