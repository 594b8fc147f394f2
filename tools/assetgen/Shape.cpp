/*
 * Describes regions as closures from a point to a signed distance, each paired with a bounding
 * box. Factories capture their measurements by value and the combining methods capture copies of
 * their operands' closures, so a result outlives the shapes it was made from. Moves, turns and
 * flips map the sampled point backwards through the change, while the box is mapped forwards.
 */
#include "tools/assetgen/Shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

// A turned box has its extremes at its corners, so four points suffice. The result can be looser
// than the shape inside: a circle's 2 by 2 box turned 45 degrees grows to about 2.83 by 2.83.
Box TurnedBounds(const Box& b, Vec2 pivot, float degrees) {
    Box out;
    for (Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
        out = out.Include(pivot + Rotate(corner - pivot, degrees));
    }
    return out;
}

}  // namespace

Shape::Shape(Distance distance, Box bounds) : distance_(std::move(distance)), bounds_(bounds) {}

Shape Shape::Circle(Vec2 centre, float radius) {
    return Shape([=](Vec2 p) { return Length(p - centre) - radius; },
                 Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

Shape Shape::Ellipse(Vec2 centre, Vec2 radii) {
    // Scaling the circle distance by the smaller radius keeps edges crisp for moderate eccentricity.
    const float k = std::min(radii.x, radii.y);
    return Shape(
        [=](Vec2 p) {
            // Neither radius may be zero. Distances along the longer axis read short: with radii 4
            // and 2, the point 6 out gives (1.5 - 1) * 2 = 1.
            const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
            return (Length(q) - 1.0f) * k;
        },
        Box{centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y});
}

Shape Shape::RoundedBox(Vec2 a, Vec2 b, float cornerRadius, float degrees) {
    const Box box = Box::Of(a, b);
    const Vec2 c = box.centre();
    const Vec2 half{box.width() * 0.5f, box.height() * 0.5f};
    // Corners cannot exceed half a side: 10 by 4 with radius 3 gets 2, a pill.
    const float r = std::min({cornerRadius, half.x, half.y});
    return Shape(
        [=](Vec2 p) {
            const Vec2 local = Rotate(p - c, -degrees);
            // Folds the four quadrants into one and measures from the centre of the corner's arc.
            // At most one of the two terms below is non-zero: the first outside that inner box,
            // the second within it.
            const Vec2 q{std::fabs(local.x) - half.x + r, std::fabs(local.y) - half.y + r};
            const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        degrees == 0.0f ? box : TurnedBounds(box, c, degrees));
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    Box bounds;
    // Must run before the points are moved into the closure. At least one point is needed, as
    // pts[0] is read unconditionally.
    for (Vec2 p : points)
        bounds = bounds.Include(p);
    return Shape(
        [pts = std::move(points)](Vec2 p) {
            const std::size_t n = pts.size();
            float best = Dot(p - pts[0], p - pts[0]);
            float sign = 1.0f;
            for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                const Vec2 e = pts[j] - pts[i];
                const Vec2 w = p - pts[i];
                const float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
                const Vec2 d = w - e * t;
                best = std::min(best, Dot(d, d));
                const bool up = p.y >= pts[i].y;
                const bool down = p.y < pts[j].y;
                const bool left = e.x * w.y > e.y * w.x;
                // Each edge crossed by a horizontal ray from p flips the sign, so an odd count
                // means inside in either winding. Pairing >= with < counts a corner shared by two
                // edges once.
                if ((up && down && left) || (!up && !down && !left)) sign = -sign;
            }
            return sign * std::sqrt(best);
        },
        bounds);
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radius) {
    return Shape(
        [=](Vec2 p) {
            const Vec2 ab = b - a;
            const float len2 = Dot(ab, ab);
            // Coinciding ends would divide by zero; they give a circle instead.
            const float t = len2 > 0.0f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            return Length(p - (a + ab * t)) - radius;
        },
        Box::Of(a, b).Grown(radius));
}

Shape Shape::Ring(Vec2 centre, float radius, float thickness) {
    // The radius runs to the middle of the band: 10 with thickness 4 covers 8 to 12.
    const float half = thickness * 0.5f;
    return Shape([=](Vec2 p) { return std::fabs(Length(p - centre) - radius) - half; },
                 Box{centre.x, centre.y, centre.x, centre.y}.Grown(radius + half));
}

Shape Shape::Star(Vec2 centre, float outerRadius, float innerRadius, int points, float degrees) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        const float angle = (degrees - 90.0f) * kPi / 180.0f + static_cast<float>(i) * kPi / points;
        corners.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return Polygon(std::move(corners));
}

Shape Shape::Plus(const Shape& other) const {
    return Shape([a = distance_, b = other.distance_](Vec2 p) { return std::min(a(p), b(p)); },
                 bounds_.United(other.bounds_));
}

Shape Shape::Minus(const Shape& other) const {
    // Negating b turns it inside out; removing area cannot enlarge the box.
    return Shape([a = distance_, b = other.distance_](Vec2 p) { return std::max(a(p), -b(p)); }, bounds_);
}

Shape Shape::Within(const Shape& other) const {
    const Box& o = other.bounds_;
    const Box overlap{std::max(bounds_.x0, o.x0), std::max(bounds_.y0, o.y0), std::min(bounds_.x1, o.x1),
                      std::min(bounds_.y1, o.y1)};
    return Shape([a = distance_, b = other.distance_](Vec2 p) { return std::max(a(p), b(p)); }, overlap);
}

Shape Shape::Grown(float d) const {
    return Shape([a = distance_, d](Vec2 p) { return a(p) - d; }, bounds_.Grown(std::max(d, 0.0f)));
}

Shape Shape::Moved(Vec2 d) const {
    return Shape([a = distance_, d](Vec2 p) { return a(p - d); }, bounds_.Moved(d));
}

Shape Shape::Turned(Vec2 pivot, float degrees) const {
    return Shape([a = distance_, pivot, degrees](Vec2 p) { return a(pivot + Rotate(p - pivot, -degrees)); },
                 TurnedBounds(bounds_, pivot, degrees));
}

Shape Shape::FlippedVertically(float axisY) const {
    // The box's edges swap under the mirror: 2 to 5 about axisY 10 becomes 15 to 18.
    return Shape(
        [a = distance_, axisY](Vec2 p) {
            return a({p.x, 2.0f * axisY - p.y});
        },
        Box{bounds_.x0, 2.0f * axisY - bounds_.y1, bounds_.x1, 2.0f * axisY - bounds_.y0});
}

}  // namespace assetgen
