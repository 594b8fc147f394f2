// IOnAnimate: what a firearm asks of its animation: the idle, shoot and reload states, how
// long the reload lasts, and the motion of each shot and of a pull on an empty weapon.
#pragma once

namespace game {

class IOnAnimate {
  public:
    virtual ~IOnAnimate() = default;
    virtual void Idle() = 0;
    virtual void Shoot() = 0;
    virtual void Reload() = 0;
    // Seconds of the reload animation.
    virtual float GetReloadLength() = 0;
    // A round was fired; `last` when it emptied the magazine.
    virtual void Fired(bool last) { (void)last; }
    // The trigger was pulled on an empty weapon.
    virtual void DryFire() {}
};

}  // namespace game
