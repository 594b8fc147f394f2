#pragma once
// WeaponFit: keeps a weapon in hand within the screen's width. Each frame it scales the weapon
// (its picture, parts and effects alike) down, never up, so that its box and a margin each side
// fit the width of the place it is held in.
#include "engine/core/Component.h"

namespace content {

class WeaponFit : public engine::Component {
  public:
    // Units left free at each side.
    static constexpr float kMargin = 12;

    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace content
