#pragma once

#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Shape.h"

namespace assetgen {

// The house look of every drawn part: lit from above, lighter at the top edge, darker below.
Paint Lit(const Shape& shape, Rgba base);
// A soft glow around `core`, strongest on it and fading out over `reach` units.
Paint Glow(const Shape& core, Rgba colour, float reach);

}  // namespace assetgen
