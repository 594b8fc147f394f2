#pragma once
// RotateEffect: spins its element about the screen axis at a constant speed.
#include "engine/core/Component.h"

namespace game {

class RotateEffect : public engine::Component {
  public:
    // The current angle in degrees, from 0 up to (not including) 360.
    float Rota() const { return rota; }
    // Degrees per second; a negative speed spins the other way.
    float SpeedRotZ() const { return _SpeedRotZ; }
    void setSpeedRotZ(float speed) { _SpeedRotZ = speed; }

    // Starts upright.
    void OnEnable() override;
    void Update() override;

    float _SpeedRotZ = 50;
    // Nothing reads it.
    float _SpeedRotY = 50;

  private:
    // Sets the element's rotation on the screen, whatever its parents' rotations.
    void SetWorldRotation(float degrees);

    float rota = 0;
};

}  // namespace game
