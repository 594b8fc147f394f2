#pragma once
// Graphic: the base of everything a host draws on a canvas (images, raw images, texts). A
// graphic with raycastTarget set is what the pointer hits.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
  public:
    // Tint and opacity of the graphic.
    Color color = Color::white();
    // Whether the pointer can hit this graphic.
    bool raycastTarget = true;

    // The element's RectTransform, or nullptr when the object has a plain transform.
    RectTransform* rectTransform() const;
    // color.a times the alpha of the canvas groups above: the opacity hosts draw with.
    float EffectiveAlpha() const;

  protected:
    void LiveChanged(bool live) final;
};

}  // namespace engine
