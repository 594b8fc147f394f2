#pragma once
// Sizes a picture element to its sprite's aspect ratio, from the sprite's pixel rectangle, at a
// fixed width or a fixed height. An image without a sprite keeps its size.
#include "engine/ui/Image.h"

namespace game {

void FitIconToWidth(engine::Image& image, float width);
void FitIconToHeight(engine::Image& image, float height);

}  // namespace game
