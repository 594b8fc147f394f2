/*
 * Plain aggregates passed by value: operators return new values and leave their operands alone.
 * Equality is the defaulted field-by-field comparison with no tolerance, so two results that
 * differ by rounding are unequal.
 */
#pragma once
// Small value types shared by the engine and the system: vectors, colours, rectangles.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static Vector3 one() { return {1, 1, 1}; }
};

struct Color {
    // A default colour is opaque white, not transparent; use clear() for all zeros.
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color x, Color y) = default;
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    // From 8-bit channels, as pictures and colour pickers give them.
    static Color FromBytes(int r, int g, int b, int a = 255) {
        // Nothing is clamped: 51 becomes 0.2 and 255 becomes 1, but 510 would become 2.
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A negative width or height contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    Vector2 Centre() const { return {x + width / 2, y + height / 2}; }
    friend bool operator==(Rect a, Rect b) = default;
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
// Clamping t keeps the result from running past b: Lerp(10, 20, 1.5f) gives 20, and a negative t
// gives a.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

}  // namespace engine
