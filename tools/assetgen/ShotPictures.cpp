/*
 * Draws a shot's flashes, smoke and ejected cases and registers them with the manifest under their
 * resource names. Flash and SmokePuff fill translucent shapes straight into a raster, so the order
 * of fills decides what lies on top; Casing builds a figure and lets it draw itself. The random
 * pictures take their variation from one generator per picture, so adding, dropping or reordering
 * a draw changes what is drawn after it for the same seed.
 */
#include "tools/assetgen/ShotPictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/Figure.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Random.h"

namespace assetgen::shot {

namespace {

// Light fading from `inner` at a point to nothing at `radii` away, as a smooth bell.
Paint Bell(Vec2 centre, Vec2 radii, Rgba inner) {
    return [centre, radii, inner](Vec2 p) {
        const Vec2 d = p - centre;
        // Capped at 1 because the bell below would rise again beyond it; halfway out it gives 0.75
        // * 0.75, about 0.56 of the alpha.
        const float t = std::min(1.0f, Length({d.x / radii.x, d.y / radii.y}));
        const float fall = (1.0f - t * t) * (1.0f - t * t);
        return inner.WithAlpha(inner.a * fall);
    };
}

Paint Bell(Vec2 centre, float radius, Rgba inner) {
    return Bell(centre, {radius, radius}, inner);
}

// A tongue of flame from the base, pointing at `degrees` (0 is straight ahead), `length` long.
Shape Tongue(Vec2 base, float degrees, float length, float width) {
    const Vec2 ahead = Rotate({1, 0}, degrees);
    const Vec2 side = Rotate({0, 1}, degrees);
    // width is half the thickness at the base; it narrows to 0.6 of that at 55% of the length,
    // then to a point.
    return Shape::Polygon({base + side * width, base + ahead * (0.55f * length) + side * (0.6f * width),
                           base + ahead * length, base + ahead * (0.55f * length) - side * (0.6f * width),
                           base - side * width});
}

}  // namespace

Raster Flash(int width, int height, std::uint64_t seed, bool wide) {
    Raster r(width, height);
    Random random(seed);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The muzzle sits a quarter in: the burst also spills back and to the sides of it, so that
    // it shows even where the barrel ends at the screen's edge.
    const Vec2 base{kFlashBase * w, 0.5f * h};
    const View view;
    const float reach = 0.96f * (w - base.x);
    const Vec2 glowCentre{base.x + 0.18f * w, base.y};
    const Vec2 glowRadii{0.5f * w, 0.46f * h};
    r.Fill(Shape::Ellipse(glowCentre, glowRadii), Bell(glowCentre, glowRadii, Rgba::Hex(0xFF9A2E, 0.5f)), view);
    const Paint flame = [base, reach](Vec2 p) {
        const float t = std::clamp(Length(p - base) / reach, 0.0f, 1.0f);
        const Rgba hot = Mix(Rgba::Hex(0xFFF6D8), Rgba::Hex(0xFFB53A), std::min(1.0f, t * 1.6f));
        // Fading starts at t = 0.4 / 1.4, about 0.29, and is complete at reach. It follows
        // distance from the muzzle rather than the tongue's own length, so a tongue half of reach
        // long still has 70% alpha at its tip.
        return Mix(hot, Rgba::Hex(0xFF5A10, 0.0f), std::max(0.0f, t * 1.4f - 0.4f));
    };
    auto tongue = [&](float degrees, float length, float thick) {
        // Tips stay inside the picture.
        const float radians = degrees * 3.14159265f / 180.0f;
        const float across = std::fabs(std::sin(radians));
        // Tongues pointing backwards are limited by the distance to the left edge instead.
        const float back = std::cos(radians) < 0 ? (base.x - 2.0f * thick) / -std::cos(radians) : reach;
        // Slanted tongues stop short of the top or bottom edge: with h 128 and thick 10, one at 30
        // degrees gets (64 - 20) / 0.5 = 88. Nearly level ones skip the division by almost zero.
        const float room = across > 0.01f ? (0.5f * h - 2.0f * thick) / across : reach;
        r.Fill(Tongue(base, degrees, std::min({length, reach, room, back}), thick), flame, view, 1.5f);
    };
    const int tongues = wide ? 9 : 5;
    const float spread = wide ? 52.0f : 30.0f;
    for (int i = 0; i < tongues; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(tongues - 1);
        // Five tongues aim near -30, -15, 0, 15 and 30 degrees, each shifted by up to 6.
        const float degrees = (share * 2.0f - 1.0f) * spread + random.Range(-6.0f, 6.0f);
        // The middle tongue is the longest; the side ones shorter, as a flash hider shapes them.
        const float centred = 1.0f - std::fabs(share * 2.0f - 1.0f);
        const float length = reach * (wide ? random.Range(0.55f, 0.9f) : (0.45f + 0.5f * centred)) *
                             random.Range(0.85f, 1.0f);
        tongue(degrees, length, (wide ? 0.07f : 0.09f) * h * random.Range(0.8f, 1.2f));
    }
    // Prongs out to the sides and a little back, where the gas leaves the muzzle's ports.
    for (float side : {-1.0f, 1.0f}) {
        tongue(side * random.Range(95.0f, 120.0f), 0.45f * h, 0.06f * h);
        tongue(side * random.Range(140.0f, 160.0f), 0.8f * base.x, 0.05f * h);
    }
    // Drawn last so the white core covers the roots of the tongues. The ellipse cuts the bell off
    // while it still has alpha, about half of it above and below at 256 by 128, so the edge is
    // softened.
    r.Fill(Shape::Ellipse({base.x + 0.06f * w, base.y}, {0.14f * w, 0.18f * h}),
           Bell({base.x + 0.04f * w, base.y}, 0.18f * w, Rgba::Hex(0xFFFFFF)), view, 2.0f);
    return r;
}

Raster SmokePuff(int size, std::uint64_t seed) {
    Raster r(size, size);
    Random random(seed);
    const float s = static_cast<float>(size);
    const View view;
    for (int i = 0; i < 6; ++i) {
        // Braces fix the order of the two draws, x before y. Centres within 0.3 to 0.7 and radii
        // below 0.3 keep each circle inside the picture.
        const Vec2 c{s * random.Range(0.3f, 0.7f), s * random.Range(0.3f, 0.7f)};
        const float radius = s * random.Range(0.18f, 0.3f);
        const float grey = random.Range(0.72f, 0.9f);
        r.Fill(Shape::Circle(c, radius), Bell(c, radius, Rgba{grey, grey, grey, 0.42f}), view);
    }
    return r;
}

Raster Casing(int width, int height, bool shotgunShell) {
    Raster r(width, height);
    Figure f;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (shotgunShell) {
        // The hull starts at 0.3 of the width and the brass head ends at 0.34; the overlap leaves
        // no gap.
        const Shape hull = Shape::RoundedBox({0.3f * w, 0.12f * h}, {0.98f * w, 0.88f * h}, 0.1f * h);
        f.AddBody(hull, Linear3({0, 0.12f * h}, Rgba::Hex(0xE0423A), Rgba::Hex(0xB81E1E), {0, 0.88f * h},
                                Rgba::Hex(0x6E0F12)));
        f.AddBody(Shape::RoundedBox({0.02f * w, 0.04f * h}, {0.34f * w, 0.96f * h}, 0.08f * h),
                  Linear3({0, 0.04f * h}, Rgba::Hex(0xF6D98A), Rgba::Hex(0xC8962E), {0, 0.96f * h},
                          Rgba::Hex(0x7A5514)));
        f.AddDetail(Shape::Capsule({0.36f * w, 0.3f * h}, {0.94f * w, 0.3f * h}, 0.05f * h),
                    Solid(Rgba::Hex(0xFFFFFF, 0.3f)));
    } else {
        const Shape body = Shape::RoundedBox({0.1f * w, 0.14f * h}, {0.98f * w, 0.86f * h}, 0.12f * h);
        f.AddBody(body, Linear3({0, 0.14f * h}, Rgba::Hex(0xFBE39A), Rgba::Hex(0xD9A63A), {0, 0.86f * h},
                                Rgba::Hex(0x8A5E12)));
        f.AddBody(Shape::RoundedBox({0.02f * w, 0.06f * h}, {0.14f * w, 0.94f * h}, 0.06f * h),
                  Solid(Rgba::Hex(0xB88A2E)));
        f.AddDetail(Shape::Capsule({0.2f * w, 0.32f * h}, {0.9f * w, 0.32f * h}, 0.06f * h),
                    Solid(Rgba::Hex(0xFFFFFF, 0.45f)));
    }
    FigureStyle style = pictures::StyleFor(r.bounds());
    // Cases are drawn without the house shadow: no offset and zero alpha.
    style.shadowOffsetPixels = {0, 0};
    style.shadow = Rgba::Hex(0x000000, 0.0f);
    f.Draw(r, {1, 1, w - 1, h - 1}, style);
    return r;
}

void AddPictures(Manifest& m) {
    const std::string folder = "Textures/Effects/Shot/";
    // Seeds are a base plus i, 501 to 504 here, and the bases lie far enough apart that no two
    // pictures share a seed.
    for (int i = 1; i <= kFlashes; ++i)
        m.AddPicture(folder + "flash_" + std::to_string(i), Flash(256, 128, 500 + static_cast<unsigned>(i), false));
    for (int i = 1; i <= kWideFlashes; ++i) {
        m.AddPicture(folder + "flash_wide_" + std::to_string(i),
                     Flash(256, 192, 600 + static_cast<unsigned>(i), true));
    }
    for (int i = 1; i <= kSmokePuffs; ++i)
        m.AddPicture(folder + "smoke_" + std::to_string(i), SmokePuff(128, 700 + static_cast<unsigned>(i)));
    m.AddPicture(folder + "casing_brass", Casing(64, 20, false));
    m.AddPicture(folder + "casing_shell", Casing(96, 32, true));
}

}  // namespace assetgen::shot
