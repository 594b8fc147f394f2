/*
 * Turns mouse, touch and shake input into the down, move and up actions that the weapon in hand
 * has registered. Update passes each frame to the handler of the current game mode, but only with
 * an internet connection and in the Play phase. Hold mode alone sends move steps; the other two
 * send down and up together as one complete shot. Empty actions are tested for before a call, so
 * input without a weapon does nothing.
 */
#include "gameplay/TouchManager.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/Kit.h"
#include "kit/root/MasterLib.h"
#include "kit/root/ZELK3rdLib.h"

namespace game {

void TouchManager::Start() {
    // Squared once here so that MouseTouchShake can compare squared lengths and needs no square
    // root.
    sqrShakeDetectionThreshold = ShakeDetectionThreshold * ShakeDetectionThreshold;
}

void TouchManager::Update() {
    if (!Kit<ZELK::ZELK3rdLib>().CheckInternetConnection()) return;
    GameManager* manager = GameManager::Instance();
    if (manager->CurrentGamePhase != Common::GamePhase::Play) return;
    switch (manager->GameMode) {
        case Common::GameMode::Single:
            MouseTouchSingle();
            break;
        case Common::GameMode::Hold:
            MouseTouchHold();
            break;
        case Common::GameMode::Shake:
            MouseTouchShake();
            break;
    }
}

void TouchManager::DeleteAllAction() {
    ActionOnTouchDown = nullptr;
    ActionOnTouchMove = nullptr;
    ActionOnTouchUp = nullptr;
}

bool TouchManager::IsPointerOverUIObject() {
    for (const auto& hit : engine::EventSystem::current()->RaycastAll(engine::Input::mousePosition())) {
        // Only hits tagged "UI" block firing; other objects under the pointer do not.
        if (hit.gameObject->CompareTag("UI")) return true;
    }
    return false;
}

bool TouchManager::isShake() const {
    return engine::PlayerPrefs::GetInt("shake", 1) == 1;
}

void TouchManager::setIsShake(bool value) {
    engine::PlayerPrefs::SetInt("shake", value ? 1 : 0);
}

void TouchManager::MouseTouchSingle() {
    if (IsPointerOverUIObject()) return;
    if (engine::Input::GetMouseButtonDown(0) && ActionOnTouchDown && ActionOnTouchUp) {
        ActionOnTouchDown();
        ActionOnTouchUp();
    }
}

void TouchManager::MouseTouchHold() {
    if (engine::Input::GetMouseButtonDown(0)) {
        if (IsPointerOverUIObject()) {
            // Remembers that the press began on the interface, so sliding off it with the finger
            // still down does not start firing.
            isClickUI = true;
            return;
        }
        isClickUI = false;
        isClickDown = true;
        if (ActionOnTouchDown) {
            // Set before the pull, so that a pull that empties the weapon, which clears the
            // flag, leaves it clear: the release of that press is never delivered.
            isFingerDownToFire = true;
            ActionOnTouchDown();
        }
    } else if (engine::Input::GetMouseButton(0)) {
        // Sliding onto the interface only suspends the hold steps; they go on when the pointer
        // leaves it, as long as isClickDown is still set.
        if (IsPointerOverUIObject() || isClickUI || !isClickDown) return;
        if (ActionOnTouchMove) {
            isFingerDownToFire = true;
            ActionOnTouchMove();
        }
    } else if (engine::Input::GetMouseButtonUp(0)) {
        isClickUI = false;
        isClickDown = false;
        // The release goes only to a press that reached the weapon, and it is delivered even when
        // the pointer is over the interface by then.
        if (ActionOnTouchUp && isFingerDownToFire) {
            ActionOnTouchUp();
            isFingerDownToFire = false;
        }
    }
}

void TouchManager::MouseTouchShake() {
    engine::Vector3 a = engine::Input::acceleration();
    // For example, an acceleration of (0, 2, 1) has a squared length of 5 and passes a threshold
    // of 2, stored as 4.
    if (a.x * a.x + a.y * a.y + a.z * a.z < sqrShakeDetectionThreshold) return;
    float now = engine::Time::unscaledTime();
    // Unscaled time keeps the interval independent of the game's time scale. With an interval of
    // 0.5 and a last shake at 10.0, one at 10.3 is dropped and one at 10.5 counts.
    if (now < timeSinceLastShake + MinShakeInterval) return;
    timeSinceLastShake = now;
    if (ActionOnTouchDown && ActionOnTouchUp) {
        ActionOnTouchDown();
        ActionOnTouchUp();
    }
}

}  // namespace game
