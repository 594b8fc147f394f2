// FlashWithEffect: torch switches for interface controls and animation events made in the
// editor.
#pragma once
#include "engine/core/Component.h"

namespace game {

class FlashWithEffect : public engine::Component {
  public:
    void FlashOn();
    void FlashOff();
};

}  // namespace game
