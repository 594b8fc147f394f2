#pragma once
// BoxCollider2D: a rectangular click area, centred on the element's pivot plus offset, in the
// element's own units. The event system hits enabled colliders on active objects wherever they
// are, canvas groups aside; under a canvas, the masks above clip them as they clip graphics, so
// a click area scrolled out of a list takes no taps.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D : public Component {
  public:
    // Width and height of the box, in the element's units.
    Vector2 size{1, 1};
    // Centre of the box relative to the element's pivot.
    Vector2 offset;

    // Starts the event system, which hits colliders.
    void Awake() override;
    // The box on the screen.
    Rect screenRect() const;

  protected:
    void LiveChanged(bool live) final;
};

}  // namespace engine
