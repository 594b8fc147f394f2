// ViewShake: the jolt a shot gives the view of the weapon in hand. Each Kick throws the
// weapon's holder (this object's parent) a few units off in a new random direction every frame,
// fading back to rest over `duration`; a kick during a shake starts it over. The holder's own
// place is kept and given back when the shake ends or the weapon goes.
#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class ViewShake : public engine::Component {
  public:
    // Largest offset, in the holder's parent's units, at the start of a shake.
    float amplitude = 4.f;
    // Seconds from a kick back to rest.
    float duration = 0.1f;

    void Kick();
    void Update() override;
    void OnDisable() override;
    // Whether the holder is off its place now.
    bool shaking() const { return _left > 0; }

  private:
    void Rest();

    engine::Ref<engine::Transform> _view;
    engine::Vector3 _rest;
    float _left = 0;
    std::minstd_rand _random{0x5ba6e};
};

}  // namespace game
