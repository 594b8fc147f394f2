#pragma once

#include <functional>
#include <vector>

#include "tools/assetgen/Box.h"
#include "tools/assetgen/Vec2.h"

namespace assetgen {

// A filled region described by its signed distance: negative inside, positive outside, in drawing
// units. Distances give anti-aliased edges, outlines and soft shadows from one description.
// NOTE: combinations (Plus, Minus, Grown, Rounded) keep the outside distance only approximately,
// which is all that edge coverage and outlines of a few pixels need.
class Shape {
  public:
    using Distance = std::function<float(Vec2)>;

    Shape(Distance distance, Box bounds);

    static Shape Circle(Vec2 centre, float radius);
    static Shape Ellipse(Vec2 centre, Vec2 radii);
    // A rectangle from a to b with rounded corners, optionally turned about its centre.
    static Shape RoundedBox(Vec2 a, Vec2 b, float cornerRadius, float degrees = 0.0f);
    // A closed polygon through the points, in either winding.
    static Shape Polygon(std::vector<Vec2> points);
    // A thick line with round ends.
    static Shape Capsule(Vec2 a, Vec2 b, float radius);
    static Shape Ring(Vec2 centre, float radius, float thickness);
    static Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points, float degrees = 0.0f);

    float DistanceAt(Vec2 p) const { return distance_(p); }
    const Box& bounds() const { return bounds_; }

    Shape Plus(const Shape& other) const;
    Shape Minus(const Shape& other) const;
    Shape Within(const Shape& other) const;
    // Grows the region by d units (shrinks for negative d); growing a polygon rounds its corners.
    Shape Grown(float d) const;
    Shape Moved(Vec2 d) const;
    Shape Turned(Vec2 pivot, float degrees) const;
    // Mirror image across the horizontal line y = axisY.
    Shape FlippedVertically(float axisY) const;

  private:
    Distance distance_;
    Box bounds_;
};

}  // namespace assetgen
