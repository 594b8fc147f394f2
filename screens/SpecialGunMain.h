#pragma once
// SpecialGunMain: the screen of the special weapons (the firearms). Its picker view is a list
// with one entry per weapon and native ads in the game manager's ad places; its firing view is
// the display shown while a weapon is in hand: the ammunition text, the three fire-mode buttons
// with their check marks, the weapon information, settings and back buttons, and a button that
// hides or shows the rest of the display.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/GunInforPopUp.h"
#include "screens/GunItemUI.h"

namespace game {

class SpecialGunMain : public engine::Component {
  public:
    // Template of one list entry.
    engine::Ref<GunItemUI> itemUI;
    // Template of one bullet icon.
    engine::Ref<engine::GameObject> bulletUIPre;
    // The firing view.
    engine::Ref<engine::GameObject> mainGunPanel;
    // The picker view.
    engine::Ref<engine::GameObject> pickerPanel;
    // Frame around the bullet icons; nothing reads it.
    engine::Ref<engine::GameObject> bulletContain;
    // Parent of the list entries.
    engine::Ref<engine::GameObject> contentSpecialGunMain;
    // Parent of the bullet icons.
    engine::Ref<engine::GameObject> contentBullet;
    // Container of the three fire-mode buttons.
    engine::Ref<engine::GameObject> toggleModeContain;
    // The ammunition text.
    engine::Ref<engine::Text> bulletLeft;
    engine::Ref<engine::Button> showHideUIButton;
    engine::Ref<engine::Button> backButton;
    // Wired by the screen controller's settings buttons, not here.
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::Button> inforButton;
    // The bullet icons made so far.
    std::vector<engine::Ref<engine::GameObject>> bulletUIItem;
    engine::Ref<engine::Button> modeSingleBtn;
    engine::Ref<engine::Button> modeHoldBtn;
    engine::Ref<engine::Button> shakeBtn;
    engine::Ref<engine::GameObject> singleTick;
    engine::Ref<engine::GameObject> holdTick;
    engine::Ref<engine::GameObject> shakeTick;
    engine::Ref<GunInforPopUp> gunInforPU;
    // Picture of showHideUIButton while the display is shown, and while it is hidden.
    std::shared_ptr<engine::Sprite> uiOn;
    std::shared_ptr<engine::Sprite> uiOff;
    // Whether the optional parts of the firing view are shown.
    bool isShow = true;

    // Binds the firing view's buttons.
    void Start() override;
    // Rebuilds the list each time the screen is shown.
    void OnEnable() override;

    void UpdateUI();
    // The ammunition text: "X" and the count.
    void UpdateBulletLeft(int numberLeft);
    // Shows `gunCount` bullet icons; a negative count changes nothing.
    void UpdateBulletCountUI(int gunCount);
    // Handed to every list entry: switches to the firing view.
    void PlaySpecialMode();
    void Back();
    void OpenInfo();
    void ShowHideUI();
    void ChangeModeSingle();
    void ChangeModeHold();
    void ChangeModeShake();

  private:
    void ShowMode(bool single, bool hold, bool shake);
};

}  // namespace game
