#pragma once
// BaseProcessBar: the base of value bars (health, progress). Every operation does nothing here;
// a bar overrides the ones it draws.
#include "engine/core/Component.h"

namespace game {

class BaseProcessBar : public engine::Component {
  public:
    virtual void SetMaxValue(float max_value);
    virtual void SetProcessBarValue(float value);
    virtual void SetTxHp(int hp);
    virtual void SetTxMaxHp(int hp);
    virtual void SetMaxValue(double max_value);
    virtual void SetProcessBarValue(double value);
};

}  // namespace game
