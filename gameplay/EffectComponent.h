// EffectComponent: the placeholder effect part of weapon templates made in the editor; it
// plays nothing, and nothing calls it.
#pragma once
#include "engine/core/Component.h"
#include "gameplay/IOnEffect.h"

namespace game {

class EffectComponent : public engine::Component, public IOnEffect {
  public:
    void ActiveEffect() override {}
};

}  // namespace game
