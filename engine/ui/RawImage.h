#pragma once
// RawImage: a texture drawn in the element's rectangle, for pictures that arrive at run time
// (ad icons and images) rather than from sprite sheets.
#include <memory>

#include "engine/resources/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
  public:
    // The picture; none draws a plain rectangle of color.
    std::shared_ptr<Texture2D> texture;
    // The part of the texture shown, in fractions of its size.
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
