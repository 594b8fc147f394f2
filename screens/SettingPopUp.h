#pragma once
// SettingPopUp: the settings pop-up with on/off toggles for sound, vibration and flash, and a
// shake toggle the layout may bind. The settings live in the settings store under "sound",
// "vibrate", "flash" and "shake" (1 on, 0 off, a missing key on); their readers read the store
// each time they act, so a change takes effect at once.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"

namespace game {

class SettingPopUp : public engine::Component {
  public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> vibrateButton;
    engine::Ref<engine::Button> flashButton;
    engine::Ref<engine::Button> shakeButton;
    std::shared_ptr<engine::Sprite> soundOn, soundOf;
    std::shared_ptr<engine::Sprite> vibrateOn, vibrateOf;
    std::shared_ptr<engine::Sprite> flashOn, flashOf;
    std::shared_ptr<engine::Sprite> shakeOn, shakeOf;

    // A setting is on exactly when its stored value is 1.
    static bool isSound();
    // Stores the setting and lets the sound manager start or stop the lobby theme.
    static void setIsSound(bool value);
    static bool isVibrate();
    static void setIsVibrate(bool value);
    static bool isFlash();
    static void setIsFlash(bool value);
    static bool isShake();
    static void setIsShake(bool value);

    // Binds close, sound, vibration and flash (shake is left to the layout).
    void Start() override;
    void OnEnable() override;

    // Shows the sound, vibration and flash toggles as stored, each at its picture's size.
    void Init();
    void ChangeSound();
    void ChangeVibrate();
    void ChangeFlash();
    void ChangeShake();
    // Hides the pop-up; play resumes 0.1 s later.
    void ClosePopUp();
    void ChangeState();

  private:
    // Runs the interstitial gate, flips the setting and shows its new picture.
    void Toggle(bool (*read)(), void (*write)(bool), const engine::Ref<engine::Button>& button,
                const std::shared_ptr<engine::Sprite>& on, const std::shared_ptr<engine::Sprite>& off);
};

}  // namespace game
