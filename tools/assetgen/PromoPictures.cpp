// Pictures of the three made-up apps that the cross-promotion slot and the local ad network show:
// 1 a paper-plane courier game, 2 a reef match-three game, 3 a rally racing game.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Shading.h"

namespace assetgen::pictures {

namespace {

const Rgba kWhite = Rgba::Hex(0xFFFFFF);

struct Brand {
    Rgba sky;
    Rgba ground;
    Rgba accent;
};

// Numbers other than 1 and 2 get the third set of colours, and Emblem likewise falls back to the
// car, but PlayPill tests for exactly 3. A new app needs a branch in all three.
Brand BrandOf(int app) {
    switch (app) {
        case 1:
            return {Rgba::Hex(0x5EC8F2), Rgba::Hex(0x2B7BD8), Rgba::Hex(0xFFD23F)};
        case 2:
            return {Rgba::Hex(0x21C6B5), Rgba::Hex(0x0B5E8C), Rgba::Hex(0xFF7A59)};
        default:
            return {Rgba::Hex(0xFF9F43), Rgba::Hex(0xB33939), Rgba::Hex(0x2D3436)};
    }
}

// The app's emblem in units 0 to 100.
Figure Emblem(int app) {
    Figure f;
    const Brand b = BrandOf(app);
    if (app == 1) {
        // The dashes climb from (8, 74) to (43, 54) and so end just short of the wing's inner
        // corner at (44, 54), as a trail behind the plane.
        for (int i = 0; i < 4; ++i) {
            const float x = 8.0f + 10.0f * static_cast<float>(i);
            f.AddDetail(Shape::Capsule({x, 74.0f - 6.0f * static_cast<float>(i)},
                                       {x + 5.0f, 72.0f - 6.0f * static_cast<float>(i)}, 2.2f),
                        Solid(kWhite.WithAlpha(0.8f)));
        }
        // Wing and keel share the edge from (94, 16) to (44, 54). Moving one of these points means
        // moving it in both, or a gap opens between them.
        const Shape wing = Shape::Polygon({{94, 16}, {20, 44}, {44, 54}});
        const Shape keel = Shape::Polygon({{94, 16}, {44, 54}, {52, 80}});
        f.AddBody(wing, Lit(wing, kWhite));
        f.AddBody(keel, Lit(keel, Rgba::Hex(0xD8E6F2)));
        f.AddDetail(Shape::Capsule({94, 16}, {48, 60}, 0.8f), Solid(Rgba::Hex(0x9FB3C8)));
    } else if (app == 2) {
        const Rgba tiles[] = {Rgba::Hex(0xFF5E7E), Rgba::Hex(0xFFD23F), Rgba::Hex(0x8E7CFF)};
        for (int i = 0; i < 3; ++i) {
            // Tiles are 24 wide at a step of 28, which leaves gaps of 4 and spans 10 to 90.
            const float x = 10.0f + 28.0f * static_cast<float>(i);
            const Shape tile = Shape::RoundedBox({x, 72}, {x + 24, 96}, 6);
            f.AddBody(tile, Lit(tile, tiles[i]));
        }
        // The ellipse's left tip is at x = 22 and the tail reaches in to 26, so the two overlap
        // and join into a single body that is lit as one shape.
        const Shape fish =
            Shape::Ellipse({52, 40}, {30, 20}).Plus(Shape::Polygon({{26, 40}, {6, 24}, {6, 56}}).Grown(2));
        f.AddBody(fish, Lit(fish, b.accent));
        f.AddDetail(Shape::Polygon({{44, 22}, {58, 10}, {64, 24}}).Grown(1), Solid(b.accent.Shade(0.8f)));
        f.AddDetail(Shape::Circle({68, 36}, 6), Solid(kWhite));
        f.AddDetail(Shape::Circle({70, 36}, 3), Solid(Rgba::Hex(0x1C2230)));
        // The box ends at x = 48, the ring's centre, so only the left half of the ring remains, as
        // a curved line on the fish's side.
        f.AddDetail(Shape::Ring({48, 40}, 12, 3).Within(Shape::RoundedBox({30, 20}, {48, 60}, 0)),
                    Solid(kWhite.WithAlpha(0.5f)));
    } else {
        for (int i = 0; i < 3; ++i) {
            const float y = 34.0f + 10.0f * static_cast<float>(i);
            f.AddDetail(Shape::Capsule({2, y}, {18, y}, 2), Solid(kWhite.WithAlpha(0.8f)));
        }
        const Shape body =
            Shape::Polygon({{22, 62}, {24, 46}, {42, 42}, {54, 28}, {76, 28}, {88, 42}, {98, 46}, {98, 62}})
                .Grown(3);
        f.AddBody(body, Lit(body, Rgba::Hex(0xE8413C)));
        f.AddDetail(Shape::Polygon({{46, 42}, {56, 32}, {64, 32}, {64, 42}}), Solid(Rgba::Hex(0xBDE4FF)));
        f.AddDetail(Shape::Polygon({{68, 32}, {75, 32}, {84, 42}, {68, 42}}), Solid(Rgba::Hex(0xBDE4FF)));
        f.AddDetail(Shape::RoundedBox({26, 50}, {96, 54}, 2), Solid(kWhite));
        // Both wheels are centred at y = 64 with radius 11 and so reach 75, ten units below the
        // body, whose lower edge at 62 is grown by 3 to 65.
        for (float x : {38.0f, 82.0f}) {
            f.AddBody(Shape::Circle({x, 64}, 11), Solid(b.accent));
            f.AddDetail(Shape::Circle({x, 64}, 5), Solid(Rgba::Hex(0xC9CED6)));
        }
    }
    return f;
}

// Sky gradient, a low horizon of the app's colour and a few floating shapes.
void Scenery(Raster& r, int app, const Box& area) {
    // Draws back to front: sky, circles, then ground. Callers run it before placing anything else,
    // because the sky covers the whole area.
    const Brand b = BrandOf(app);
    const View view;
    const float w = area.width();
    const float h = area.height();
    r.Fill(Shape::RoundedBox({area.x0, area.y0}, {area.x1, area.y1}, 0),
           Linear({0, area.y0}, b.sky.Shade(1.25f), {0, area.y1}, b.sky.Shade(0.85f)), view);
    // Circle sizes follow the shorter side, so they stay in proportion on a wide banner as well as
    // on a tall ad.
    const float m = std::min(w, h);
    for (int i = 0; i < 5; ++i) {
        // The fixed steps wrapped by fmod scatter the circles the same way on every run: fx goes
        // 0.17, 0.40, 0.63, 0.86, 0.09. Wrapping fy at 0.7 keeps the centres above the horizon at
        // 0.8.
        const float fx = std::fmod(0.17f + 0.23f * static_cast<float>(i), 1.0f);
        const float fy = std::fmod(0.12f + 0.31f * static_cast<float>(i), 0.7f);
        r.Fill(Shape::Circle({area.x0 + fx * w, area.y0 + fy * h},
                             m * (0.05f + 0.03f * static_cast<float>(i % 3))),
               Solid(kWhite.WithAlpha(0.16f)), view);
    }
    const float horizon = area.y0 + 0.8f * h;
    // Two overlapping ellipses centred below the picture's bottom edge show only their tops, as
    // hills peaking at 0.75 and 0.8 of the height. Within cuts off what would leave the area.
    r.Fill(Shape::Ellipse({area.x0 + 0.3f * w, horizon + 0.25f * h}, {0.7f * w, 0.3f * h})
               .Plus(Shape::Ellipse({area.x0 + 0.85f * w, horizon + 0.3f * h}, {0.5f * w, 0.3f * h}))
               .Within(Shape::RoundedBox({area.x0, area.y0}, {area.x1, area.y1}, 0)),
           Linear({0, horizon}, b.ground.Shade(1.1f), {0, area.y1}, b.ground.Shade(0.8f)), view);
}

// The play control drawn as a pill with a triangle: the call to action without words.
void PlayPill(Raster& r, int app, const Box& where) {
    Figure f;
    const Brand b = BrandOf(app);
    const Shape pill = Shape::RoundedBox({0, 0}, {200, 70}, 35);
    // App 3's accent is almost as dark as the triangle drawn on the pill, so that app gets green
    // instead.
    f.AddBody(pill, Lit(pill, app == 3 ? Rgba::Hex(0x2ECC71) : b.accent));
    f.AddDetail(Shape::Polygon({{86, 18}, {122, 35}, {86, 52}}).Grown(3), Solid(Rgba::Hex(0x1C2230)));
    Place(r, f, where);
}

}  // namespace

Raster AppIcon(int app, int size) {
    Raster r(size, size);
    const float s = static_cast<float>(size);
    Scenery(r, app, r.bounds());
    // Rounded icon corners: keep only the inside of a rounded square.
    Raster icon(size, size);
    const Shape corners = Shape::RoundedBox({0, 0}, {s, s}, 0.2f * s);
    // The default view makes units equal pixels. Fill asks for the colour at pixel centres such as
    // (3.5, 7.5), and the casts bring that back to pixel (3, 7), so the scenery is copied without
    // shifting. The paint refers to r, which outlives this call.
    icon.Fill(
        corners, [&r](Vec2 p) { return r.At(static_cast<int>(p.x), static_cast<int>(p.y)); }, View{});
    // The emblem goes on after the corners are cut, inset by 12% on each side.
    Place(icon, Emblem(app), {0.12f * s, 0.12f * s, 0.88f * s, 0.88f * s});
    return icon;
}

Raster AppBanner(int app, int width, int height) {
    Raster r(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Scenery(r, app, r.bounds());
    Place(r, Emblem(app), {0.04f * w, 0.05f * h, 0.04f * w + 0.9f * h, 0.95f * h});
    // The height also limits the pill, so it cannot crowd a flat banner. At 320 by 50 the width is
    // min(96, 63) = 63, and the pill's box runs from x = 244.2 to 307.2, clear of the emblem's,
    // which ends at 57.8.
    const float pillW = std::min(0.3f * w, 2.8f * 0.45f * h);
    PlayPill(r, app, {w - pillW - 0.04f * w, 0.3f * h, w - 0.04f * w, 0.7f * h});
    return r;
}

Raster FullScreenAd(int app, int width, int height, bool rewarded) {
    Raster r(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Scenery(r, app, r.bounds());
    // The box is a square of 0.8 w, so its height follows the width and the layout counts on a
    // portrait picture. At 1080 by 1920 it runs from y = 345.6 to 1209.6, well above the pill at
    // 1536.
    Place(r, Emblem(app), {0.1f * w, 0.18f * h, 0.9f * w, 0.18f * h + 0.8f * w});
    if (rewarded) {
        Figure gift;
        const Shape box = Shape::RoundedBox({10, 40}, {90, 96}, 6);
        gift.AddBody(box, Lit(box, Rgba::Hex(0xE5484D)));
        const Shape lid = Shape::RoundedBox({4, 28}, {96, 44}, 5);
        gift.AddBody(lid, Lit(lid, Rgba::Hex(0xFF6B6B)));
        gift.AddDetail(Shape::RoundedBox({44, 28}, {56, 96}, 0), Solid(Rgba::Hex(0xFFD23F)));
        // The two loops overlap between x = 48 and 52 and reach y = 29, just past the lid's top at
        // 28, so the bow is one piece that sits on the lid.
        gift.AddBody(Shape::Ellipse({38, 20}, {14, 9}).Plus(Shape::Ellipse({62, 20}, {14, 9})),
                     Solid(Rgba::Hex(0xFFD23F)));
        // Placed after the emblem because their boxes overlap: at 1080 by 1920 the gift's ends at
        // y = 456, below the emblem's top at 345.6.
        Place(r, gift, {0.36f * w, 0.08f * h, 0.64f * w, 0.08f * h + 0.28f * w});
    }
    // 0.5 w by 0.175 w has the pill's own proportions of 200 by 70.
    PlayPill(r, app, {0.25f * w, 0.8f * h, 0.75f * w, 0.8f * h + 0.175f * w});
    return r;
}

Raster NativeImage(int app, int width, int height) {
    Raster r(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Scenery(r, app, r.bounds());
    // A square of 0.84 h centred across the width: at 600 by 300 it spans x from 174 to 426 and y
    // from 24 to 276.
    Place(r, Emblem(app), {0.5f * w - 0.42f * h, 0.08f * h, 0.5f * w + 0.42f * h, 0.92f * h});
    return r;
}

Raster WelcomeBack(int width, int height) {
    Raster r = LoadingBackground(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Half the width, which together with x0 at a quarter centres the logo.
    Raster logo = Logo(static_cast<int>(0.5f * w));
    const float x0 = 0.25f * w;
    const float y0 = 0.3f * h;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const Rgba c = logo.At(x, y);
            // At returns the colour with alpha divided out and Blend multiplies it in again, so
            // soft edges survive the copy. Blend does not check its coordinates, so the logo's
            // last row, counted from y0, must still lie within the height.
            if (c.a > 0.0f) r.Blend(static_cast<int>(x0) + x, static_cast<int>(y0) + y, c, 1.0f);
        }
    }
    // Passing 3 selects the green pill; no emblem is drawn here.
    PlayPill(r, 3, {0.25f * w, 0.75f * h, 0.75f * w, 0.75f * h + 0.175f * w});
    return r;
}

}  // namespace assetgen::pictures
