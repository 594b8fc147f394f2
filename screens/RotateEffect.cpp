/*
 * Advances an angle by frame time and converts it to a local rotation.
 */
#include "screens/RotateEffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotateEffect::OnEnable() {
    SetWorldRotation(0);
    rota = 0;
}

void RotateEffect::Update() {
    rota = std::fmod(rota + engine::Time::deltaTime() * _SpeedRotZ, 360.f);
    // fmod keeps the sign of its dividend: a step of -15 from 10 gives -5, stored as 355.
    if (rota < 0) rota += 360;
    SetWorldRotation(rota);
}

void RotateEffect::SetWorldRotation(float degrees) {
    // For 90 degrees on screen under parents turned by 30 and 20, the local angle is 40.
    float parents = 0;
    for (const engine::Transform* parent = transform()->parent(); parent; parent = parent->parent()) {
        parents += parent->localEulerAngles.z;
    }
    transform()->localEulerAngles = {0, 0, degrees - parents};
}

}  // namespace game
