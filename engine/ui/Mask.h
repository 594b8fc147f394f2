#pragma once
// Mask: clips the element's children to its rectangle, for drawing and for the pointer; a
// disabled mask clips nothing.
#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
  public:
    // Whether the masking element's own graphic is drawn.
    bool showMaskGraphic = true;
};

}  // namespace engine
