/*
 * Derives paints from a shape's geometry: a vertical gradient across its bounding box, or an alpha
 * that falls with distance from it.
 */
#include "tools/assetgen/Shading.h"

#include <algorithm>

namespace assetgen {

Paint Lit(const Shape& shape, Rgba base) {
    const Box& b = shape.bounds();
    const float x = b.centre().x;
    return Linear3({x, b.y0}, base.Shade(1.28f), base, {x, b.y1}, base.Shade(0.68f));
}

Paint Glow(const Shape& core, Rgba colour, float reach) {
    return [core, colour, reach](Vec2 p) {
        const float d = std::max(core.DistanceAt(p), 0.0f);
        // Squared below, so halfway out a quarter of the alpha remains.
        const float t = std::clamp(1.0f - d / reach, 0.0f, 1.0f);
        return colour.WithAlpha(colour.a * t * t);
    };
}

}  // namespace assetgen
