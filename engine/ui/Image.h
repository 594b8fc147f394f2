#pragma once
// Image: a sprite drawn in the element's rectangle, tinted by color. A filled image shows only
// the fillAmount part of the sprite (a bar, a countdown ring).
#include <memory>

#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // The picture; none draws a plain rectangle of color.
    std::shared_ptr<Sprite> sprite;
    // Whole sprite, or only the filled part.
    Type type = Type::Simple;
    // Which way a filled image fills.
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts: 0 left (or bottom, or top for radial), 1 the other end.
    int fillOrigin = 0;
    // Keeps the sprite's aspect ratio inside the rectangle instead of stretching it.
    bool preserveAspect = false;

    // The shown part of a filled image, 0..1.
    float fillAmount() const { return _fillAmount; }
    // Sets the shown part, limited to 0..1.
    void setFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    // Sizes the element to the sprite's pixel size (nothing without a sprite or a RectTransform).
    void SetNativeSize();

  private:
    float _fillAmount = 1;
};

}  // namespace engine
