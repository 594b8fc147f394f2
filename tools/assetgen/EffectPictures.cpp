// The stun gun's spark and the colour wheel its colour is picked from.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Shading.h"

namespace assetgen::pictures {

namespace {

constexpr float kPi = 3.14159265f;

// Splits the hue circle into six sectors. In each, one channel holds the full chroma c, one the
// ramp x, and one stays at zero until m lifts all three to the requested value. Hue 0.25 with full
// saturation and value gives h = 1.5 and x = 0.5, so sector 1 returns (0.5, 1, 0). The hue must
// not be negative.
Rgba FromHsv(float hue, float saturation, float value) {
    const float h = hue * 6.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    // The remainder folds hue 1.0, which gives h = 6, back into sector 0.
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

}  // namespace

Raster Blank(int width, int height) {
    return Raster(width, height);
}

// Scales the finish with the shorter side, with floors that keep lines visible in small pictures.
// At 512 pixels the outline is about 6.1; below 125 pixels it stays at 1.5.
FigureStyle StyleFor(const Box& target) {
    const float size = std::min(target.width(), target.height());
    FigureStyle style;
    style.outlinePixels = std::max(1.5f, size * 0.012f);
    style.seamPixels = std::max(1.0f, size * 0.004f);
    style.shadowOffsetPixels = {0.0f, std::max(1.5f, size * 0.018f)};
    style.shadowSoftnessPixels = std::max(1.5f, size * 0.02f);
    return style;
}

void Place(Raster& raster, const Figure& figure, const Box& target) {
    figure.Draw(raster, target, StyleFor(target));
}

Raster Spark(int size) {
    Raster r(size, size);
    const float s = static_cast<float>(size);
    const Vec2 c{0.5f * s, 0.5f * s};
    const View view;
    // Drawn white so that the stun gun's chosen colour tints it.
    r.Fill(Shape::Circle(c, 0.5f * s),
           Radial(c, 0.5f * s, Rgba::Hex(0xFFFFFF, 0.7f), Rgba::Hex(0xFFFFFF, 0.0f)), view);
    r.Fill(Shape::Star(c, 0.48f * s, 0.05f * s, 4, 0.0f),
           Radial(c, 0.48f * s, Rgba::Hex(0xFFFFFF), Rgba::Hex(0xFFFFFF, 0.0f)), view, 1.0f);
    r.Fill(Shape::Circle(c, 0.09f * s), Solid(Rgba::Hex(0xFFFFFF)), view, 1.5f);
    return r;
}

Raster ColourWheel(int size) {
    Raster r(size, size);
    const float s = static_cast<float>(size);
    const Vec2 c{0.5f * s, 0.5f * s};
    const float radius = 0.49f * s;
    // Hue around the centre, saturation growing outwards: every pixel is a spark colour to pick.
    const Paint wheel = [c, radius](Vec2 p) {
        const Vec2 d = p - c;
        // atan2 runs from -pi to pi, so hue 0 and hue 1 meet on the left side; fmod below folds 1
        // to 0.
        const float hue = (std::atan2(d.y, d.x) + kPi) / (2.0f * kPi);
        const float sat = std::clamp(Length(d) / radius, 0.0f, 1.0f);
        // The root makes colours strong early: a quarter of the way out already has saturation
        // 0.5.
        return FromHsv(std::fmod(hue, 1.0f), std::sqrt(sat), 1.0f);
    };
    r.Fill(Shape::Circle(c, radius), wheel, View{});
    return r;
}

}  // namespace assetgen::pictures
