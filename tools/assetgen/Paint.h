#pragma once

#include <functional>

#include "tools/assetgen/Rgba.h"
#include "tools/assetgen/Vec2.h"

namespace assetgen {

// The colour of a region at each point, in drawing units.
using Paint = std::function<Rgba(Vec2)>;

Paint Solid(Rgba colour);
// Runs from c0 at a to c1 at b and stays at the end colours beyond them.
Paint Linear(Vec2 a, Rgba c0, Vec2 b, Rgba c1);
// Three stops: c0 at a, mid halfway, c1 at b; the usual lit-from-above shading of a part.
Paint Linear3(Vec2 a, Rgba c0, Rgba mid, Vec2 b, Rgba c1);
Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer);

}  // namespace assetgen
