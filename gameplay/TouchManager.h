// TouchManager: turns the finger and the phone's movement into trigger pulls and releases of
// the weapon in hand. The weapon registers what a pull, a hold and a release mean; this
// component calls them according to the game manager's fire mode, and only while the phase
// is Play and the kit reports an internet connection.
//
//   Single  a tap outside the "UI" controls pulls and releases in the same frame
//   Hold    a press pulls, every held frame calls the hold action, the release releases
//   Shake   an acceleration of ShakeDetectionThreshold g or more pulls and releases, at most
//           once per MinShakeInterval seconds
#pragma once
#include <functional>

#include "foundation/SingletonMono.h"

namespace game {

class TouchManager : public SingletonMono<TouchManager> {
  public:
    // One action, replaced whole when set; empty for none.
    using Action = std::function<void()>;

    // True while a finger that started firing is held; the screens ignore their buttons then.
    bool isFingerDownToFire = false;
    Action ActionOnTouchDown;
    Action ActionOnTouchMove;
    Action ActionOnTouchUp;
    // The picked weapon's delay between shots; kept, not applied to firing.
    float Cooldown = 1;
    float CooldownCountdown = 0;
    // Acceleration, in g, that counts as a shake.
    float ShakeDetectionThreshold = 3;
    // Shortest time between two shakes, seconds.
    float MinShakeInterval = 0.2f;
    // The current press began over a control / outside the controls.
    bool isClickUI = false;
    bool isClickDown = false;
    float sqrShakeDetectionThreshold = 0;
    // Unscaled time of the last accepted shake.
    float timeSinceLastShake = 0;

    void Start() override;
    void Update() override;

    void DeleteAllAction();
    // Whether the primary pointer is over an element tagged "UI".
    static bool IsPointerOverUIObject();
    // The stored "shake" setting (1 on, missing reads as on).
    bool isShake() const;
    void setIsShake(bool value);

  private:
    void MouseTouchSingle();
    void MouseTouchHold();
    void MouseTouchShake();
};

}  // namespace game
