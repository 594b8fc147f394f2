/*
 * Turns one stun gun design into a figure in drawing units, with y growing downwards. The body is
 * drawn first; that step reports where its top sits and how wide it is, and the electrodes are
 * then placed from those two values, over the finished body. Parts added later cover earlier ones,
 * so the order of calls within a body is part of the drawing. The figure and the electrode tips
 * are kept as members, and the tips hold no useful position until Build has run.
 */
#include "tools/assetgen/StunArt.h"

#include "tools/assetgen/Shading.h"

namespace assetgen {

namespace {

using B = StunDesign::Body;

const Rgba kDark = Rgba::Hex(0x0E1014, 0.5f);
const Rgba kLight = Rgba::Hex(0xFFFFFF, 0.22f);

}  // namespace

// Starts from an empty figure, so a second call redraws instead of adding to the first. BodyTop
// must run before Electrodes, which spaces the two posts by a share of the width it sets.
Figure StunArt::Build() {
    figure_ = Figure();
    float width = 0.0f;
    const Vec2 top = BodyTop(width);
    Electrodes(top, width);
    return figure_;
}

void StunArt::Body(const Shape& shape, Rgba colour) {
    figure_.AddBody(shape, Lit(shape, colour));
}

void StunArt::Detail(const Shape& shape, Rgba colour) {
    figure_.AddDetail(shape, Solid(colour));
}

// The halo goes down first, on the core grown by reach, and the brighter core over it; in the
// other order the halo would tint the core.
void StunArt::GlowStrip(const Shape& core, float reach) {
    figure_.AddDetail(core.Grown(reach), Glow(core, d_.palette.glow, reach));
    Detail(core, d_.palette.glow.Shade(1.4f));
}

// A case returns the middle of its cap's upper edge and sets width to the cap's width. Box's cap
// runs from x 4 to 60 at y 22, hence width 56 and top {32, 22}. Whoever moves or resizes a cap
// must change these values too, or the electrodes no longer sit on it.
Vec2 StunArt::BodyTop(float& width) {
    const Palette& p = d_.palette;
    switch (d_.body) {
        case B::Box: {
            Body(Shape::RoundedBox({0, 30}, {64, 160}, 12), p.body);
            Body(Shape::RoundedBox({4, 22}, {60, 44}, 6), p.grip);
            for (int i = 0; i < 5; ++i) {
                const float y = 100.0f + 10.0f * static_cast<float>(i);
                Detail(Shape::Capsule({12, y}, {52, y}, 2.2f), p.grip.Shade(0.7f));
            }
            Body(Shape::Circle({32, 70}, 9), p.accent);
            Detail(Shape::Circle({32, 70}, 4), p.accent.Shade(1.3f));
            GlowStrip(Shape::Capsule({14, 52}, {50, 52}, 2.5f), 5.0f);
            Detail(Shape::Capsule({6, 36}, {6, 150}, 1.5f), kLight);
            width = 56;
            return {32, 22};
        }
        case B::Baton: {
            Body(Shape::RoundedBox({14, 150}, {46, 250}, 12), p.grip);
            for (int i = 0; i < 7; ++i) {
                const float y = 160.0f + 12.0f * static_cast<float>(i);
                Detail(Shape::Capsule({18, y}, {42, y}, 2.0f), p.grip.Shade(0.6f));
            }
            Body(Shape::RoundedBox({10, 30}, {50, 155}, 10), p.body);
            // Radius 10 plus half the thickness of 4 brings the ring up to y 262 - 12 = 250, where
            // it just touches the grip's lower end.
            Body(Shape::Ring({30, 262}, 10, 4), p.metal.Shade(0.8f));
            Body(Shape::RoundedBox({6, 18}, {54, 40}, 6), p.metal);
            Body(Shape::Circle({30, 120}, 6), p.accent);
            GlowStrip(Shape::Capsule({30, 50}, {30, 100}, 2.5f), 5.0f);
            Detail(Shape::Capsule({15, 36}, {15, 150}, 1.5f), kLight);
            width = 48;
            return {30, 18};
        }
        case B::Pistol: {
            // A pistol pointing up: its grip reaches out sideways and down, the trigger guard above it.
            Body(Shape::Polygon({{50, 104}, {54, 140}, {128, 160}, {134, 124}}).Grown(5), p.grip);
            for (int i = 0; i < 4; ++i) {
                const float x = 76.0f + 13.0f * static_cast<float>(i);
                // The 0.2 * x term lowers each groove along the sloping grip: at x 76 it starts at
                // y 129.2, at x 115 at y 137.
                Detail(Shape::Capsule({x, 124.0f + 0.2f * x - 10.0f}, {x - 2.0f, 146.0f + 0.2f * x - 14.0f},
                                      2.0f),
                       p.grip.Shade(0.6f));
            }
            // Cutting the inner box out leaves a frame 6 units thick, open in the middle. Its left
            // side is hidden by the body drawn further down.
            Body(Shape::RoundedBox({50, 66}, {96, 110}, 14).Minus(Shape::RoundedBox({56, 72}, {90, 104}, 10)),
                 p.grip);
            Body(Shape::Capsule({62, 94}, {80, 86}, 3), p.accent);
            Body(Shape::RoundedBox({6, 20}, {62, 124}, 10), p.body);
            Body(Shape::RoundedBox({10, 14}, {58, 40}, 5), p.metal.Shade(0.6f));
            Detail(Shape::RoundedBox({16, 52}, {52, 96}, 4), p.grip.WithAlpha(0.35f));
            GlowStrip(Shape::Circle({34, 74}, 4), 6.0f);
            Detail(Shape::Capsule({11, 28}, {11, 116}, 1.5f), kLight);
            width = 48;
            return {34, 14};
        }
        case B::Knuckle: {
            Shape body = Shape::RoundedBox({0, 40}, {100, 110}, 18);
            for (int i = 0; i < 4; ++i) {
                // Hole centres fall at x 16, 38.6, 61.2 and 83.8, which leaves 4.6 units between
                // neighbouring holes of radius 9. They are cut before the body is painted, so they
                // are real openings, and they end at y 101, above the grip that starts at 108.
                body = body.Minus(Shape::Circle({16.0f + 22.6f * static_cast<float>(i), 92}, 9));
            }
            Body(body, p.body);
            Body(Shape::RoundedBox({10, 108}, {90, 128}, 9), p.grip);
            Body(Shape::RoundedBox({22, 26}, {78, 46}, 6), p.metal);
            GlowStrip(Shape::Capsule({16, 58}, {84, 58}, 2.5f), 5.0f);
            Detail(Shape::Capsule({10, 46}, {90, 46}, 1.2f), kLight);
            width = 56;
            return {50, 26};
        }
        case B::Torch: {
            Body(Shape::RoundedBox({18, 70}, {58, 210}, 10), p.body);
            for (int i = 0; i < 6; ++i) {
                const float y = 130.0f + 12.0f * static_cast<float>(i);
                Detail(Shape::Capsule({22, y}, {54, y}, 2.0f), p.body.Shade(0.6f));
            }
            Body(Shape::Polygon({{0, 24}, {76, 24}, {60, 76}, {16, 76}}).Grown(3), p.metal);
            Detail(Shape::Ellipse({38, 44}, {20, 10}), p.glow.WithAlpha(0.9f));
            Detail(Shape::Ellipse({33, 41}, {7, 3.5f}), Rgba::Hex(0xFFFFFF, 0.9f));
            Body(Shape::Circle({38, 100}, 7), p.accent);
            Detail(Shape::Capsule({22, 80}, {22, 200}, 1.5f), kLight);
            // The head's width before Grown adds 3 on either side. Its grown edge lies at y 21, so
            // a top at 22 sets the electrodes slightly into the metal.
            width = 76;
            return {38, 22};
        }
        case B::Pebble: {
            Body(Shape::Ellipse({40, 90}, {40, 62}), p.body);
            Body(Shape::Ellipse({40, 118}, {22, 16}), p.grip);
            Body(Shape::Circle({40, 118}, 8), p.accent);
            Body(Shape::RoundedBox({18, 22}, {62, 40}, 6), p.metal);
            GlowStrip(Shape::Capsule({28, 64}, {52, 64}, 2.5f), 5.0f);
            Detail(Shape::Ellipse({24, 70}, {5, 22}), kLight);
            width = 44;
            return {40, 22};
        }
        case B::Rod: {
            Body(Shape::RoundedBox({20, 40}, {44, 250}, 8), p.body);
            Body(Shape::RoundedBox({14, 180}, {50, 262}, 10), p.grip);
            for (int i = 0; i < 5; ++i) {
                const float y = 56.0f + 24.0f * static_cast<float>(i);
                Body(Shape::RoundedBox({16, y}, {48, y + 8}, 3), p.metal);
                // The strip lies 6 units below its own metal ring and 10 above the next, so a halo
                // of reach 4 fits between them.
                GlowStrip(Shape::Capsule({22, y + 14}, {42, y + 14}, 1.5f), 4.0f);
            }
            Body(Shape::RoundedBox({12, 22}, {52, 42}, 6), p.metal.Shade(0.9f));
            Detail(Shape::Capsule({24, 44}, {24, 176}, 1.2f), kLight);
            width = 40;
            return {32, 22};
        }
        case B::Wand: {
            Body(Shape::Polygon({{14, 30}, {50, 30}, {46, 200}, {18, 200}}).Grown(3), p.body);
            Body(Shape::RoundedBox({12, 150}, {52, 232}, 12), p.grip);
            Body(Shape::Circle({32, 166}, 7), p.accent);
            Body(Shape::RoundedBox({8, 18}, {56, 38}, 7), p.metal);
            GlowStrip(Shape::Capsule({32, 50}, {32, 136}, 2.2f), 6.0f);
            Detail(Shape::Capsule({18, 40}, {20, 196}, 1.4f), kLight);
            width = 48;
            return {32, 18};
        }
    }
    // Reached only if the design holds none of the kinds above; width then keeps Build's 0 and the
    // electrodes get no gap.
    return {};
}

void StunArt::Electrodes(Vec2 top, float width) {
    // The gap is measured between the posts' centre lines. With a share of 0.5 on a width of 56 it
    // is 28, so posts around x 32 stand at 18 and 46.
    const float gap = d_.electrodeGap * width;
    int tip = 0;
    // Left comes before right, which gives ElectrodeTips its promised order.
    for (float side : {-0.5f, 0.5f}) {
        const float x = top.x + side * gap;
        tips_[tip++] = {x, top.y - 21.0f};
        // The post runs 2 units below the top line so that no seam shows between it and the cap.
        Body(Shape::RoundedBox({x - 3.0f, top.y - 20.0f}, {x + 3.0f, top.y + 2.0f}, 1.5f), d_.palette.metal);
        Body(Shape::Circle({x, top.y - 21.0f}, 4.2f), d_.palette.metal.Shade(1.15f));
    }
    // The bridge between the posts stops 4 units short of each centre line, 1 unit clear of a
    // post's side. It is gap - 8 wide, so it needs a gap above 8; a gap of 28 gives 20.
    Body(Shape::RoundedBox({top.x - 0.5f * gap + 4.0f, top.y - 8.0f},
                           {top.x + 0.5f * gap - 4.0f, top.y + 1.0f}, 3.0f),
         d_.palette.grip.Shade(0.8f));
}

}  // namespace assetgen
