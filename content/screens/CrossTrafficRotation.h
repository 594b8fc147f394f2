#pragma once
// CrossTrafficRotation: the layout's trigger of the cross-promotion slot. It sits on the home
// panel and draws a new promoted app each time the panel is shown: once the scene has started
// (the managers are all there by then) and again each time the user comes back from a weapon
// screen.
#include "engine/core/Component.h"

namespace content {

class CrossTrafficRotation : public engine::Component {
  public:
    void Start() override;
    void OnEnable() override;

  private:
    bool _started = false;
};

}  // namespace content
