// IOnAnimate: what a firearm asks of its animation: the idle, shoot and reload states, and
// how long the reload lasts.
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
};

}  // namespace game
