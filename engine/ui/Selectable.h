#pragma once
// Selectable: the base of the controls (buttons, toggles, sliders): an interactable switch
// that canvas groups above can override.
#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
  public:
    // Whether the control accepts input by itself.
    bool interactable = true;

    // Active, enabled, interactable and allowed by every canvas group above.
    bool IsInteractable() const;
};

}  // namespace engine
