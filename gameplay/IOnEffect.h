// IOnEffect: a weapon part that plays an effect on request.
#pragma once

namespace game {

class IOnEffect {
  public:
    virtual ~IOnEffect() = default;
    virtual void ActiveEffect() = 0;
};

}  // namespace game
