/*
 * Keeps on/off settings in PlayerPrefs and mirrors them in the toggles' pictures. The object
 * caches no setting: Init, run at each enabling, and Toggle both read the store, so the pictures
 * follow what is saved. The Change methods hand their static reader and writer to Toggle, which
 * holds the flow they share. Closing hides the pop-up and leaves a delayed call to resume play.
 */
#include "screens/SettingPopUp.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "gameplay/GameManager.h"
#include "gameplay/SoundManager.h"
#include "screens/PopUpClosing.h"

namespace game {

namespace {

bool IsOn(const char* key) {
    // A missing key takes the default 1 and reads as on; a stored value other than 1, be it 0 or
    // 2, reads as off.
    return engine::PlayerPrefs::GetInt(key, 1) == 1;
}

void Store(const char* key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

// Shows the toggle's picture for the setting's state, at the picture's size when asked.
void ShowToggle(const engine::Ref<engine::Button>& button, bool isOn,
                const std::shared_ptr<engine::Sprite>& on, const std::shared_ptr<engine::Sprite>& off,
                bool nativeSize) {
    auto* picture = button->GetComponent<engine::Image>();
    if (!picture) return;
    picture->sprite = isOn ? on : off;
    if (nativeSize) picture->SetNativeSize();
}

}  // namespace

bool SettingPopUp::isSound() {
    return IsOn("sound");
}
void SettingPopUp::setIsSound(bool value) {
    Store("sound", value);
    // Comes after the store because the setting is read from there; called earlier, it would act
    // on the former value.
    SoundManager::Instance()->CheckAndPlayTheme();
}
bool SettingPopUp::isVibrate() {
    return IsOn("vibrate");
}
void SettingPopUp::setIsVibrate(bool value) {
    Store("vibrate", value);
}
bool SettingPopUp::isFlash() {
    return IsOn("flash");
}
void SettingPopUp::setIsFlash(bool value) {
    Store("flash", value);
}
bool SettingPopUp::isShake() {
    return IsOn("shake");
}
void SettingPopUp::setIsShake(bool value) {
    Store("shake", value);
}

void SettingPopUp::Start() {
    closeButton->onClick.AddListener({this, &SettingPopUp::ClosePopUp});
    soundButton->onClick.AddListener({this, &SettingPopUp::ChangeSound});
    vibrateButton->onClick.AddListener({this, &SettingPopUp::ChangeVibrate});
    flashButton->onClick.AddListener({this, &SettingPopUp::ChangeFlash});
}

void SettingPopUp::OnEnable() {
    Init();
}

// The shake toggle is left out because a layout need not bind shakeButton, and ShowToggle goes
// through the button without testing it.
void SettingPopUp::Init() {
    ShowToggle(soundButton, isSound(), soundOn, soundOf, true);
    ShowToggle(vibrateButton, isVibrate(), vibrateOn, vibrateOf, true);
    ShowToggle(flashButton, isFlash(), flashOn, flashOf, true);
}

void SettingPopUp::ChangeSound() {
    Toggle(&isSound, &setIsSound, soundButton, soundOn, soundOf);
}
void SettingPopUp::ChangeVibrate() {
    Toggle(&isVibrate, &setIsVibrate, vibrateButton, vibrateOn, vibrateOf);
}
void SettingPopUp::ChangeFlash() {
    Toggle(&isFlash, &setIsFlash, flashButton, flashOn, flashOf);
}
void SettingPopUp::ChangeShake() {
    Toggle(&isShake, &setIsShake, shakeButton, shakeOn, shakeOf);
}

void SettingPopUp::Toggle(bool (*read)(), void (*write)(bool), const engine::Ref<engine::Button>& button,
                          const std::shared_ptr<engine::Sprite>& on,
                          const std::shared_ptr<engine::Sprite>& off) {
    GameManager::Instance()->ShowInterAds();
    write(!read());
    // Reads the setting back instead of reusing the flipped value, so the picture shows what the
    // store holds. The element keeps its present size here; only Init fits it to the picture.
    ShowToggle(button, read(), on, off, false);
}

void SettingPopUp::ClosePopUp() {
    // A delayed call outlives the hiding below.
    Invoke("ChangeState", 0.1f, [this] { ChangeState(); });
    gameObject()->SetActive(false);
}

// Reached through the delayed call of ClosePopUp, when the pop-up is already hidden.
void SettingPopUp::ChangeState() {
    ResumePlayAfterPopUp();
}

}  // namespace game
