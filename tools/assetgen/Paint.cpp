/*
 * Builds paints as closures that hold their colours and points by value, so they outlive the
 * arguments. The gradients reduce a point to a position from 0 to 1 and mix by it.
 */
#include "tools/assetgen/Paint.h"

#include <algorithm>

namespace assetgen {

namespace {

// Projects p onto the line: from (0, 0) to (0, 10), the point (7, 5) gives 50 / 100 = 0.5.
// Coinciding ends give 0 instead of a division by zero.
float Along(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    return len2 > 0.0f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

Paint Solid(Rgba colour) {
    return [colour](Vec2) { return colour; };
}

Paint Linear(Vec2 a, Rgba c0, Vec2 b, Rgba c1) {
    return [=](Vec2 p) { return Mix(c0, c1, Along(p, a, b)); };
}

Paint Linear3(Vec2 a, Rgba c0, Rgba mid, Vec2 b, Rgba c1) {
    return [=](Vec2 p) {
        const float t = Along(p, a, b);
        return t < 0.5f ? Mix(c0, mid, t * 2.0f) : Mix(mid, c1, t * 2.0f - 1.0f);
    };
}

Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    return [=](Vec2 p) { return Mix(inner, outer, std::clamp(Length(p - centre) / radius, 0.0f, 1.0f)); };
}

}  // namespace assetgen
