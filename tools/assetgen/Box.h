/*
 * Holds a rectangle as its lowest and highest corners, with an inverted default that serves as the
 * neutral start for United and Include, so bounds can be gathered without a special first step.
 */
#pragma once

#include <algorithm>
#include <limits>

#include "tools/assetgen/Vec2.h"

namespace assetgen {

// An axis-aligned rectangle in drawing units; the default one is empty and absorbs nothing.
struct Box {
    float x0 = std::numeric_limits<float>::max();
    float y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest();
    float y1 = std::numeric_limits<float>::lowest();

    static Box Of(Vec2 a, Vec2 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // The comparison is strict, so a box around a single point has zero size but is not empty.
    bool empty() const { return x1 < x0 || y1 < y0; }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }

    // A negative d shrinks the box and can invert it: a 4 by 4 box grown by -3 becomes empty.
    Box Grown(float d) const { return empty() ? *this : Box{x0 - d, y0 - d, x1 + d, y1 + d}; }
    Box Moved(Vec2 d) const { return empty() ? *this : Box{x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
    Box United(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    Box Include(Vec2 p) const { return United(Box{p.x, p.y, p.x, p.y}); }
};

}  // namespace assetgen
