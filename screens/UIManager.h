#pragma once
// UIManager: the screen controller of the game scene. It holds the elements that several
// components touch (the home panel, the two weapon screens, the settings pop-up, the reload
// prompt, the two shot overlays and the cross-promotion slot), switches between the home panel
// and the weapon screens, and forwards the weapons' read-outs to the screen that shows them
// (it is the weapons' WeaponReadout, registered while it lives).
// Every field is set where the scene is built.
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "foundation/SingletonMono.h"
#include "gameplay/CrossTrafficInfo.h"
#include "gameplay/WeaponReadout.h"
#include "screens/ReloadPopUp.h"
#include "screens/SettingPopUp.h"
#include "screens/SpecialGunMain.h"
#include "screens/StunGunMain.h"

namespace game {

class UIManager : public SingletonMono<UIManager>, public WeaponReadout {
  public:
    // Shown while a stun gun fires with the flash setting on.
    engine::Ref<engine::GameObject> effectOnShoot;
    // Shown briefly when a firearm fires with the flash setting on.
    engine::Ref<engine::GameObject> effectOnShoot2;
    // The settings buttons of every screen; each opens the settings pop-up.
    std::vector<engine::Ref<engine::Button>> settingButton;
    engine::Ref<engine::Button> stunModeButton;
    engine::Ref<engine::Button> specialModeButton;
    engine::Ref<engine::Button> backStunButton;
    engine::Ref<engine::Button> backSpecialButton;
    engine::Ref<SettingPopUp> settingPU;
    engine::Ref<ReloadPopUp> reloadPU;
    // The home panel with the two family buttons.
    engine::Ref<engine::GameObject> pickModePanel;
    // The visible reload prompt.
    engine::Ref<engine::GameObject> reloadObject;
    engine::Ref<StunGunMain> stunGunMainPanel;
    engine::Ref<SpecialGunMain> specialGunMainPanel;
    // The cross-promotion slot: a tappable picture in each form and the container of each.
    engine::Ref<engine::Button> ctBannerButton;
    engine::Ref<engine::Button> ctSquareButton;
    engine::Ref<engine::GameObject> ctBannerObj;
    engine::Ref<engine::GameObject> ctSquareObj;

    // Registers the controller as the weapons' readout, and clears that when it goes.
    void Awake() override;
    void OnDestroy() override;
    // Binds the family, back and settings buttons (listeners bound in the layout stay).
    void Start() override;
    // The back key that no back control took (see engine::Button's answersBack): on the home
    // panel with nothing over it, the app closes (in a browser: the page is left).
    void Update() override;

    void ActiveEffectOnShoot(bool isActive) override;
    void ActiveEffectOnShoot2(bool isActive) override;
    // Shows the reload prompt with the translation of `keyContent`, or hides it.
    void ActiveReloadTut(bool isActive, const std::string& keyContent) override;
    void CancelDelayedReload() override;
    // Pauses the game and opens the settings pop-up, unless a finger holds the trigger.
    void OpenSetting();
    // The bullets left of the firearm in hand; a negative count is ignored.
    void SpecialGunUpdate(int numberLeft) override;
    // The energy left of the stun gun in hand, as a fraction of the full energy.
    void StunGunUpdate(float numberLeft) override;
    void UpdateSpGunUI();
    void UpdateStGunUI();
    void OpenStunMode();
    void OpenSpecialMode();
    void BackFromStun();
    void BackFromSpecial();
    // Draws a promoted app by the game manager's weights and shows it.
    void ChangeCrossTraffic();
    // Shows one promoted app in the form the game manager's crossTrafficIndex selects.
    void ShowCrossTraffic(const CrossTrafficInfo& ctInfo);

    // The entry of `items` that a draw from 0 to 99 chooses with `rates`: the first whose running
    // sum of weights reaches the draw, else the first entry.
    static const CrossTrafficInfo& ChooseCrossTraffic(std::span<const CrossTrafficInfo> items,
                                                      const std::vector<int>& rates, int draw);
};

}  // namespace game
