// Buttons, panels, icons and cards of the app's screens, in one flat style: rounded shapes, a soft
// top light, a dark outline and a short drop shadow.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Shading.h"

namespace assetgen::pictures {

namespace {

const Rgba kWhite = Rgba::Hex(0xFFFFFF);
const Rgba kInk = Rgba::Hex(0x1C2230);
const Rgba kGreen = Rgba::Hex(0x2ECC71);
const Rgba kGold = Rgba::Hex(0xFFC83D);
const Rgba kGrey = Rgba::Hex(0x8A94A6);
const Rgba kRed = Rgba::Hex(0xE5484D);
const Rgba kBlue = Rgba::Hex(0x2F80ED);

// A rounded tile with a glossy top band: the base of buttons and round icons.
void Tile(Figure& f, const Shape& shape, Rgba colour) {
    f.AddBody(shape, Lit(shape, colour));
    const Box& b = shape.bounds();
    // Within clips the band to the tile, so the gloss follows round corners although its own box
    // is square. On a Badge the circle spans y 2 to 98, so the band ends at 2 + 0.45 * 96 = 45.2.
    const Shape gloss = shape.Within(Shape::RoundedBox({b.x0, b.y0}, {b.x1, b.y0 + 0.45f * b.height()}, 0));
    f.AddDetail(gloss, Linear({0, b.y0}, kWhite.WithAlpha(0.28f), {0, b.y0 + 0.45f * b.height()},
                              kWhite.WithAlpha(0.04f)));
}

// A round icon badge of the given colour, on which a white symbol is drawn (units 0 to 100).
Figure Badge(Rgba colour) {
    Figure f;
    Tile(f, Shape::Circle({50, 50}, 48), colour);
    return f;
}

Raster Draw(int size, const Figure& f) {
    Raster r(size, size);
    // The whole raster is the target, so one drawing in units of 0 to 100 serves different icon
    // sizes.
    Place(r, f, r.bounds());
    return r;
}

Shape Arrow(Vec2 tail, Vec2 head, float thickness) {
    // Tail and head must differ, since their distance is the divisor here.
    const Vec2 dir = (head - tail) * (1.0f / Length(head - tail));
    const Vec2 side{-dir.y, dir.x};
    const float wing = 2.4f * thickness;
    // The shaft stops one thickness short of head and the point passes it by one. For tail {72,
    // 50}, head {26, 50} and thickness 6, the shaft ends at x 32, the point lies at x 20, and the
    // wings sit at x 40.4, 14.4 above and below the shaft's line.
    return Shape::Capsule(tail, head - dir * thickness, thickness)
        .Plus(Shape::Polygon(
            {head + dir * thickness, head - dir * wing + side * wing, head - dir * wing - side * wing}));
}

Shape Bolt() {
    return Shape::Polygon({{56, 14}, {30, 54}, {47, 54}, {40, 86}, {70, 44}, {53, 44}, {62, 14}});
}

Shape Phone() {
    // The screen is cut out, so the badge's colour shows through it. The rim is 4 units at the
    // sides, 6 at the top and 10 at the bottom.
    return Shape::RoundedBox({36, 22}, {64, 78}, 6).Minus(Shape::RoundedBox({40, 28}, {60, 68}, 2));
}

}  // namespace

Raster Button(int width, int height, Rgba colour) {
    Raster r(width, height);
    Figure f;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Drawn in the raster's own width and height instead of 0 to 100, so the corner radius of half
    // the height gives half-round ends at different proportions.
    Tile(f, Shape::RoundedBox({0, 0}, {w, h}, 0.5f * h), colour);
    Place(r, f, r.bounds());
    return r;
}

Raster Panel(int width, int height, Rgba colour, float cornerRatio) {
    Raster r(width, height);
    Figure f;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The shorter side sets the corner, which keeps it in proportion on long panels: 400 by 200
    // with a ratio of 0.1 gives 20.
    const float corner = cornerRatio * std::min(w, h);
    const Shape outer = Shape::RoundedBox({0, 0}, {w, h}, corner);
    f.AddBody(outer, Linear({0, 0}, colour.Shade(1.15f), {0, h}, colour.Shade(0.85f)));
    // A faint inner line, made by cutting a box 3 units smaller on each side from another. The
    // inset is a share of the width on all four sides, so the margin is even: 12 units on a panel
    // 400 wide.
    f.AddDetail(Shape::RoundedBox({0.03f * w, 0.03f * w}, {w - 0.03f * w, h - 0.03f * w}, 0.8f * corner)
                    .Minus(Shape::RoundedBox({0.03f * w + 3, 0.03f * w + 3},
                                             {w - 0.03f * w - 3, h - 0.03f * w - 3}, 0.8f * corner)),
                Solid(kWhite.WithAlpha(0.12f)));
    Place(r, f, r.bounds());
    return r;
}

Raster CheckMark(int size) {
    Figure f = Badge(kGreen);
    // Both strokes share the point {44, 68}, so the bend of the tick has no gap.
    f.AddDetail(Shape::Capsule({28, 52}, {44, 68}, 7).Plus(Shape::Capsule({44, 68}, {74, 34}, 7)),
                Solid(kWhite));
    return Draw(size, f);
}

Raster Lock(int size) {
    Figure f;
    // The shackle is a ring cut off below y 40 and carried on by two legs. Each leg is 9 wide,
    // centred 20 from the middle, to match the ring's thickness and radius, and starts at 38 to
    // overlap the cut. The light is taken from one box around the whole shackle. The lock's body,
    // from y 46, must be drawn after it to hide the leg ends at 50.
    f.AddBody(Shape::Ring({50, 40}, 20, 9)
                  .Minus(Shape::RoundedBox({20, 40}, {80, 90}, 0))
                  .Plus(Shape::RoundedBox({25.5f, 38}, {34.5f, 50}, 1))
                  .Plus(Shape::RoundedBox({65.5f, 38}, {74.5f, 50}, 1)),
              Lit(Shape::RoundedBox({20, 10}, {80, 50}, 0), Rgba::Hex(0xC3CAD2)));
    Tile(f, Shape::RoundedBox({16, 46}, {84, 92}, 10), kGold);
    f.AddDetail(Shape::Circle({50, 64}, 7).Plus(Shape::RoundedBox({46.5f, 64}, {53.5f, 80}, 3)), Solid(kInk));
    return Draw(size, f);
}

Raster AdBadge(int size) {
    Figure f;
    Tile(f, Shape::RoundedBox({6, 18}, {94, 82}, 14), kGold);
    f.AddDetail(Shape::Polygon({{40, 34}, {66, 50}, {40, 66}}).Grown(3), Solid(kInk));
    return Draw(size, f);
}

Raster BulletIcon(int width, int height) {
    Raster r(width, height);
    Figure f;
    f.AddBody(Shape::RoundedBox({10, 40}, {30, 100}, 2),
              Lit(Shape::RoundedBox({10, 40}, {30, 100}, 0), Rgba::Hex(0xE0B04A)));
    // Only the ellipse's upper part is kept, from y 14 to 42. It overlaps the case's top at 40 by
    // 2 units, which leaves no seam.
    const Shape tip = Shape::Ellipse({20, 40}, {10, 26}).Within(Shape::RoundedBox({0, 0}, {40, 42}, 0));
    f.AddBody(tip, Lit(tip, Rgba::Hex(0xC06A3A)));
    f.AddDetail(Shape::Capsule({15, 46}, {15, 94}, 1.6f), Solid(kWhite.WithAlpha(0.35f)));
    Place(r, f, r.bounds());
    return r;
}

// The track fills its whole picture, edge to edge, as its fill does: a bar's fill, sized by its
// value inside the track's rectangle, then lies inside the track drawn.
Raster BarFrame(int width, int height) {
    Raster r(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const View view;
    // Filled straight into the raster, without a Figure or Place, so that the picture has no
    // border around the track.
    r.Fill(Shape::RoundedBox({0, 0}, {w, h}, 0.5f * h), Solid(kInk), view);
    // The inner radius is the outer one less the inset, 0.5 - 0.08 = 0.42 of the height, which
    // keeps the rim equally thick round the ends. At a height of 50 the rim is 4 and the radii are
    // 25 and 21.
    r.Fill(Shape::RoundedBox({0.08f * h, 0.08f * h}, {w - 0.08f * h, h - 0.08f * h}, 0.42f * h),
           Solid(Rgba::Hex(0x0B0E14)), view);
    return r;
}

Raster BarFill(int width, int height, Rgba from, Rgba to) {
    Raster r(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Shape bar = Shape::RoundedBox({0, 0}, {w, h}, 0.5f * h);
    // The colours run over the full width of the picture, and the end radius is the same share of
    // the height as in BarFrame, so both have the same outline at equal sizes.
    r.Fill(bar, Linear({0, 0}, from, {w, 0}, to), View{});
    r.Fill(bar.Within(Shape::RoundedBox({0, 0}, {w, 0.45f * h}, 0)), Solid(kWhite.WithAlpha(0.3f)), View{});
    return r;
}

Raster Star(int size, bool lit) {
    Figure f;
    const Shape star = Shape::Star({50, 53}, 47, 21, 5).Grown(2);
    f.AddBody(star, Lit(star, lit ? kGold : Rgba::Hex(0x4A5263)));
    // The highlight is a smaller star moved up and to the left, as if lit from there. An unlit
    // star stays plain.
    if (lit) f.AddDetail(Shape::Star({50, 53}, 30, 13, 5).Moved({-3, -4}), Solid(kWhite.WithAlpha(0.25f)));
    return Draw(size, f);
}

Raster Toggle(int width, int height, bool on) {
    Raster r(width, height);
    Figure f;
    Tile(f, Shape::RoundedBox({0, 0}, {100, 50}, 25), on ? kGreen : kGrey);
    // The knob's radius of 20 leaves 5 units to the track's edge at either stop. Its light comes
    // from a circle in the middle of the track, so the shading doesn't depend on the state.
    f.AddBody(Shape::Circle({on ? 75.0f : 25.0f, 25}, 20), Lit(Shape::Circle({50, 25}, 20), kWhite));
    Place(r, f, r.bounds());
    return r;
}

Raster SettingIcon(int size, const std::string& setting, bool on) {
    Figure f = Badge(on ? kBlue : kGrey);
    const Paint white = Solid(kWhite);
    if (setting == "sound") {
        f.AddDetail(Shape::Polygon({{22, 40}, {36, 40}, {54, 24}, {54, 76}, {36, 60}, {22, 60}}).Grown(2),
                    white);
        // Clipping the rings to the right of the speaker turns them into sound waves; both share
        // the centre {52, 50}, so the arcs run parallel.
        f.AddDetail(Shape::Ring({52, 50}, 14, 5).Within(Shape::RoundedBox({60, 20}, {90, 80}, 0)), white);
        f.AddDetail(Shape::Ring({52, 50}, 26, 5).Within(Shape::RoundedBox({64, 14}, {94, 86}, 0)), white);
    } else if (setting == "vibrate") {
        f.AddDetail(Phone(), white);
        for (float x : {24.0f, 76.0f}) {
            // A narrow zigzag on each side of the phone, reaching 3 units either way from x and
            // then thickened. The inner points, at x 27 and 73, stay 9 units from the phone before
            // thickening.
            f.AddDetail(
                Shape::Polygon({{x - 3, 36}, {x + 3, 42}, {x - 3, 50}, {x + 3, 58}, {x - 3, 64}}).Grown(2.2f),
                white);
        }
    } else if (setting == "flash") {
        f.AddDetail(Bolt().Grown(1.5f), white);
    } else {
        // Any setting name other than the three above ends here and gets the tilted phone with an
        // arrow up on its left and one down on its right.
        f.AddDetail(Phone().Turned({50, 50}, -18), white);
        f.AddDetail(Arrow({20, 30}, {20, 16}, 3).Plus(Arrow({80, 70}, {80, 84}, 3)), white);
    }
    // Drawn last so that the stroke crosses the finished symbol; the badge is grey in this state
    // as well.
    if (!on) f.AddDetail(Shape::Capsule({24, 24}, {76, 76}, 5), Solid(kRed));
    return Draw(size, f);
}

Raster BackArrow(int size) {
    Figure f = Badge(Rgba::Hex(0x3A4458));
    f.AddDetail(Arrow({72, 50}, {26, 50}, 6), Solid(kWhite));
    return Draw(size, f);
}

Raster ReloadIcon(int size) {
    Figure f = Badge(Rgba::Hex(0xFF8A1F));
    // The wedge starts at the ring's centre and its far side lies about 41 units out, beyond the
    // ring's outer edge at 28.5, so it cuts right through and leaves a gap at the upper right.
    f.AddDetail(Shape::Ring({50, 52}, 24, 9).Minus(Shape::Polygon({{50, 52}, {76, 20}, {96, 40}})),
                Solid(kWhite));
    // The arrow head sits at one end of the gap and points along the ring, clockwise.
    f.AddDetail(Shape::Polygon({{73, 40}, {69, 22}, {55, 39}}).Grown(2), Solid(kWhite));
    return Draw(size, f);
}

Raster GearIcon(int size) {
    Figure f = Badge(Rgba::Hex(0x3A4458));
    Shape gear = Shape::Circle({50, 50}, 22);
    for (int i = 0; i < 8; ++i) {
        // A tooth spans y 18 to 34 and the wheel's rim is at y 28, so it sinks in by 6 units and
        // stands out by 10. Eight turns of 45 degrees complete the circle.
        gear = gear.Plus(
            Shape::RoundedBox({45, 18}, {55, 34}, 2).Turned({50, 50}, 45.0f * static_cast<float>(i)));
    }
    // The hub is cut only after the teeth are joined, leaving a single shape with the badge
    // showing through.
    f.AddDetail(gear.Minus(Shape::Circle({50, 50}, 9)), Solid(kWhite));
    return Draw(size, f);
}

Raster InfoIcon(int size) {
    Figure f = Badge(kBlue);
    f.AddDetail(Shape::Circle({50, 28}, 7).Plus(Shape::RoundedBox({43, 42}, {57, 76}, 5)), Solid(kWhite));
    return Draw(size, f);
}

Raster CloseIcon(int size) {
    Figure f = Badge(kRed);
    f.AddDetail(Shape::Capsule({32, 32}, {68, 68}, 6).Plus(Shape::Capsule({68, 32}, {32, 68}, 6)),
                Solid(kWhite));
    return Draw(size, f);
}

Raster EyeIcon(int size, bool open) {
    Figure f = Badge(Rgba::Hex(0x3A4458));
    // Two circles of radius 50, centred 72 units apart, overlap in a lens from y 36 to 64 and
    // about x 15 to 85, which gives the eye its pointed corners.
    const Shape eye = Shape::Circle({50, 86}, 50).Within(Shape::Circle({50, 14}, 50));
    // Subtracting the lens shrunk by 5 leaves an outline of that thickness.
    f.AddDetail(eye.Minus(eye.Grown(-5)), Solid(kWhite));
    f.AddDetail(Shape::Circle({50, 50}, 11), Solid(kWhite));
    if (!open) f.AddDetail(Shape::Capsule({24, 24}, {76, 76}, 5), Solid(kRed));
    return Draw(size, f);
}

Raster NoInternetIcon(int size) {
    Figure f = Badge(Rgba::Hex(0x3A4458));
    // Both sides of the fan leave {50, 74} at 45 degrees, so each ring around that point is cut to
    // a quarter arc.
    const Shape fan = Shape::Polygon({{50, 74}, {4, 28}, {96, 28}});
    for (float radius : {16.0f, 30.0f, 44.0f}) {
        f.AddDetail(Shape::Ring({50, 74}, radius, 7).Within(fan), Solid(kWhite));
    }
    f.AddDetail(Shape::Circle({50, 74}, 6), Solid(kWhite));
    f.AddDetail(Shape::Capsule({22, 22}, {78, 78}, 5), Solid(kRed));
    return Draw(size, f);
}

Raster FamilyCard(int width, int height, const Figure& weapon, Rgba colour) {
    Raster r(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Figure card;
    const Shape body = Shape::RoundedBox({0, 0}, {w, h}, 0.1f * h);
    card.AddBody(body, Linear({0, 0}, colour.Shade(1.2f), {w, h}, colour.Shade(0.6f)));
    // Diagonal light stripes across the card.
    for (int i = 0; i < 4; ++i) {
        // The stripes start at 0.15, 0.37, 0.59 and 0.81 of the width and lean 0.2 of it to the
        // left on the way down. The first would end outside the card, so each is clipped to the
        // body.
        const float x = w * (0.15f + 0.22f * static_cast<float>(i));
        card.AddDetail(
            Shape::Polygon({{x, 0}, {x + 0.08f * w, 0}, {x - 0.2f * w, h}, {x - 0.28f * w, h}}).Within(body),
            Solid(kWhite.WithAlpha(0.07f)));
    }
    // The glow's alpha reaches zero exactly at the circle's edge, so no rim shows behind the
    // weapon.
    card.AddDetail(Shape::Circle({0.5f * w, 0.5f * h}, 0.42f * h),
                   Radial({0.5f * w, 0.5f * h}, 0.42f * h, kWhite.WithAlpha(0.25f), kWhite.WithAlpha(0.0f)));
    Place(r, card, r.bounds());
    // The weapon goes on after the card is in the raster, or the card would cover it. Its box
    // leaves 12 percent free on each side, and the style is chosen for that box's size: 304 by 152
    // on a card of 400 by 200.
    weapon.Draw(r, {0.12f * w, 0.12f * h, 0.88f * w, 0.88f * h}, StyleFor({0, 0, 0.76f * w, 0.76f * h}));
    return r;
}

Raster UnlockBurst(int size) {
    Raster r(size, size);
    const float s = static_cast<float>(size);
    const Vec2 c{0.5f * s, 0.5f * s};
    const View view;
    for (int i = 0; i < 12; ++i) {
        // A ray is about 16 degrees wide and the next is turned by 30, which leaves about 14
        // degrees open between them. Its colour fades out at half the picture's size, the distance
        // from the centre to the nearest edge.
        const Shape ray = Shape::Polygon({c, {c.x - 0.07f * s, 0.0f}, {c.x + 0.07f * s, 0.0f}})
                              .Turned(c, 30.0f * static_cast<float>(i));
        r.Fill(ray, Radial(c, 0.5f * s, kGold.WithAlpha(0.7f), kGold.WithAlpha(0.0f)), view);
    }
    // Filled after the rays, so it covers the point where they all meet.
    r.Fill(Shape::Circle(c, 0.3f * s), Radial(c, 0.3f * s, kWhite.WithAlpha(0.8f), kGold.WithAlpha(0.0f)),
           view);
    return r;
}

Raster Logo(int size) {
    Figure f;
    Tile(f, Shape::RoundedBox({0, 0}, {100, 100}, 22), Rgba::Hex(0xFF8A1F));
    const Paint ink = Solid(kInk);
    f.AddDetail(Shape::Ring({50, 50}, 30, 7), ink);
    // The ticks cross the ring, which spans y 16.5 to 23.5 at the top: they stand out by 8.5 units
    // and reach in by 6.5.
    f.AddDetail(Shape::RoundedBox({47, 8}, {53, 30}, 2).Plus(Shape::RoundedBox({47, 70}, {53, 92}, 2)), ink);
    f.AddDetail(Shape::RoundedBox({8, 47}, {30, 53}, 2).Plus(Shape::RoundedBox({70, 47}, {92, 53}, 2)), ink);
    f.AddDetail(Shape::Circle({50, 50}, 8), Solid(kWhite));
    return Draw(size, f);
}

Raster LoadingBackground(int width, int height) {
    Raster r(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const View view;
    // Covers the whole picture and so must come first; the layers after it are translucent.
    r.Fill(Shape::RoundedBox({0, 0}, {w, h}, 0),
           Linear({0, 0}, Rgba::Hex(0x243049), {0, h}, Rgba::Hex(0x0D111A)), view);
    const Vec2 c{0.5f * w, 0.42f * h};
    // With a radius of 0.6 of the width the glow runs off both sides, while its fade to zero alpha
    // hides the circle's edge.
    r.Fill(Shape::Circle(c, 0.6f * w),
           Radial(c, 0.6f * w, Rgba::Hex(0xFF8A1F, 0.25f), Rgba::Hex(0xFF8A1F, 0.0f)), view);
    for (float radius : {0.25f, 0.38f, 0.52f}) {
        r.Fill(Shape::Ring(c, radius * w, 0.006f * w), Solid(kWhite.WithAlpha(0.08f)), view);
    }
    for (int i = 0; i < 8; ++i) {
        // Left ends run from 0.72 to 0.965 of the height in equal steps; each line rises by 0.2 of
        // the height towards the right and is 3 units thick, measured vertically.
        const float y = h * (0.72f + 0.035f * static_cast<float>(i));
        r.Fill(Shape::Polygon({{0, y}, {w, y - 0.2f * h}, {w, y - 0.2f * h + 3}, {0, y + 3}}),
               Solid(kWhite.WithAlpha(0.04f)), view);
    }
    return r;
}

}  // namespace assetgen::pictures
