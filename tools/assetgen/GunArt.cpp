/*
 * Builds the side view of a firearm from its design as a layered Figure, and reports the points on
 * it where things turn, fire or eject. The origin is the rear top corner of the receiver: x grows
 * towards the muzzle, y grows downwards, and most sizes are fractions of the body length L_ or
 * height H_. Build calls one method per region from back to front, so later pieces hide the joints
 * of earlier ones. Moving pieces go into named parts, and those that swing also leave a pivot
 * under the same name. PartPivot depends on a finished Build, while the muzzle and ejection points
 * come from the design alone.
 */
#include "tools/assetgen/GunArt.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Shading.h"

namespace assetgen {

namespace {

using A = GunDesign::Action;
using M = GunDesign::Magazine;
using S = GunDesign::Stock;
using V = GunDesign::Sight;
using Z = GunDesign::Muzzle;

// Both are translucent, so one constant darkens or brightens whatever colour lies beneath it.
const Rgba kDark = Rgba::Hex(0x0E1014, 0.55f);
const Rgba kLight = Rgba::Hex(0xFFFFFF, 0.22f);
const Rgba kRubber = Rgba::Hex(0x16181C);

std::vector<Vec2> Offset(std::vector<Vec2> points, Vec2 d) {
    for (Vec2& p : points)
        p = p + d;
    return points;
}

}  // namespace

GunArt::GunArt(const GunDesign& design) : d_(design), L_(design.bodyLength), H_(design.bodyHeight) {}

// Starts from an empty figure and no pivots, so it can be called again. The order is the drawing
// order: stock, magazine, grip and barrels reach a little into the receiver, and the receiver
// drawn after them covers those ends. Muzzle device, energy parts and sights come last because
// they sit on top. The figure is returned as a copy, and figure_ stays behind for PartPivot.
Figure GunArt::Build() {
    figure_ = Figure();
    pivots_.clear();
    Stock();
    Magazine();
    Grip();
    TriggerGuard();
    Barrels();
    Forend();
    Receiver();
    MuzzleDevice();
    EnergyParts();
    Sights();
    return figure_;
}

void GunArt::Body(const Shape& shape, Rgba colour) {
    figure_.AddBody(shape, Lit(shape, colour));
}

void GunArt::Detail(const Shape& shape, Rgba colour) {
    figure_.AddDetail(shape, Solid(colour));
}

void GunArt::Shine(Vec2 a, Vec2 b, float radius) {
    Detail(Shape::Capsule(a, b, radius), kLight);
}

// The long gun's layout is chained from here: grip, then trigger guard, then magazine, each
// starting from where the one before ends. Moving the grip therefore moves all three.
float GunArt::LongGripX() const {
    return (d_.action == A::Energy ? 0.14f : 0.2f) * L_;
}

float GunArt::LongGripWidth() const {
    return 0.72f * H_;
}

float GunArt::LongGuardEnd() const {
    return LongGripX() + LongGripWidth() + 0.9f * H_;
}

// The magazine may not run into the trigger guard. For special_8 (length 130, height 32) the guard
// ends at 26 + 23.04 + 28.8 = 77.84, so the magazine starts at 79.76 instead of at 0.47 of the
// length, which is 61.1.
float GunArt::MagazineX() const {
    return std::max(0.47f * L_, LongGuardEnd() + 0.06f * H_);
}

// Height of the barrel's axis below the top of the body. With two barrels it is the axis of the
// upper one, and with three it is the middle of the cluster. Muzzle devices, forends and coils are
// placed from it as well.
float GunArt::BarrelY() const {
    switch (d_.action) {
        case A::Pistol:
            return 0.35f * H_;
        case A::Revolver:
            return 0.3f * H_;
        case A::Carbine:
            return 0.4f * H_;
        case A::Shotgun:
            return 0.3f * H_;
        case A::Energy:
            return 0.45f * H_;
    }
    return 0.4f * H_;
}

// The stock reaches back to x = -stockLength, while its front points lie at small positive x so
// that the receiver covers the joint. The rubber pads overlap the stock's rear edge by one unit,
// which avoids a gap.
void GunArt::Stock() {
    const float s = d_.stockLength;
    const Rgba wood = d_.palette.grip;
    switch (d_.stock) {
        case S::None:
            return;
        case S::Fixed:
        case S::Skeleton: {
            const std::vector<Vec2> outline{{0.04f * L_, 0.12f * H_}, {-s, 0.22f * H_},
                                            {-s, 1.8f * H_},          {-0.82f * s, 1.86f * H_},
                                            {-0.3f * s, 1.25f * H_},  {0.04f * L_, 1.0f * H_}};
            Shape stock = Shape::Polygon(outline).Grown(1.5f);
            if (d_.stock == S::Skeleton) {
                // The opening is the same outline, shrunk by 0.28 of the height and moved back a
                // little. The shift leaves the front of the frame thicker than the rear, where the
                // rubber pad adds its own width.
                stock = stock.Minus(Shape::Polygon(Offset(outline, {-0.08f * s, 0.0f})).Grown(-0.28f * H_));
            }
            Body(stock, d_.palette.body);
            Body(Shape::RoundedBox({-s - 6.0f, 0.18f * H_}, {-s + 1.0f, 1.9f * H_}, 2.5f), kRubber);
            return;
        }
        case S::Wood: {
            // A wood-stocked shotgun gets no separate grip, so its stock drops lower and runs
            // further under the receiver, where it forms the wrist that the hand holds.
            const bool shotgun = d_.action == A::Shotgun;
            const float drop = shotgun ? 2.1f : 1.85f;
            Shape stock = Shape::Polygon({{0.05f * L_, 0.08f * H_},
                                          {-s, 0.32f * H_},
                                          {-s, drop * H_},
                                          {-0.25f * s, 1.35f * H_},
                                          {shotgun ? 0.15f * L_ : 0.05f * L_, 1.05f * H_}})
                              .Grown(2.0f);
            Body(stock, wood);
            // Grain: a few long, faint strokes along the stock.
            for (int i = 0; i < 3; ++i) {
                // The strokes start at 0.5, 0.85 and 1.2 of the height. Each ends slightly higher
                // at the front and the lower ones sink further at the rear, so they fan out with
                // the stock.
                const float y = (0.5f + 0.35f * static_cast<float>(i)) * H_;
                Detail(Shape::Capsule({-0.9f * s, y + 0.1f * H_ * static_cast<float>(i)},
                                      {-0.25f * s, y * 0.92f}, 0.35f),
                       wood.Shade(0.7f).WithAlpha(0.6f));
            }
            Body(Shape::RoundedBox({-s - 7.0f, 0.28f * H_}, {-s + 1.0f, drop * H_ + 1.0f}, 2.5f), kRubber);
            return;
        }
        case S::Pad: {
            Body(Shape::RoundedBox({-s, 0.15f * H_}, {0.05f * L_, 1.05f * H_}, 0.2f * H_), d_.palette.body);
            Body(Shape::RoundedBox({-s - 5.0f, 0.05f * H_}, {-s + 1.0f, 1.2f * H_}, 2.0f), kRubber);
            return;
        }
    }
}

// Hidden and Tube magazines add no layers, so for them the name never shows up in Figure::Parts.
// The name must be cleared afterwards, or the grip drawn next would join the magazine.
void GunArt::Magazine() {
    figure_.SetPart(d_.magazine == M::Cell ? "cells" : d_.magazine == M::Belt ? "belt" : "magazine");
    MagazineShapes();
    figure_.SetPart("");
}

void GunArt::MagazineShapes() {
    const float len = d_.magazineLength;
    const Rgba colour = d_.palette.metal.Shade(0.9f);
    const float width = 0.8f * H_;
    const float slope = std::tan(d_.gripAngle * 3.14159f / 180.0f);
    // Pistols load through the grip, so an extended magazine sticks out of its bottom and follows its
    // lean; long guns take theirs in front of the trigger guard.
    const bool pistol = d_.action == A::Pistol;
    // A pistol's grip ends at 1.05 + 2.1 = 3.15 heights, so the magazine starts 4 units inside it,
    // and the grip drawn later hides that end. For special_3 (height 24) the grip ends at 75.6 and
    // the magazine starts at 71.6. The x shift is the grip's lean over the same 2.1 heights.
    const float top = pistol ? 3.15f * H_ - 4.0f : 1.2f * H_;
    const float x = pistol ? 0.08f * L_ - slope * 2.1f * H_ : MagazineX();
    switch (d_.magazine) {
        case M::Hidden:
        case M::Tube:
            return;
        case M::Box: {
            // Pistol magazines continue the grip's backward lean; those of long guns tilt forwards
            // by a tenth of their length.
            const float lean = pistol ? -slope * len : 0.1f * len;
            Body(Shape::Polygon(
                     {{x, top}, {x + width, top}, {x + width + lean, top + len}, {x + lean, top + len}})
                     .Grown(1.5f),
                 colour);
            Body(Shape::RoundedBox({x + lean - 2.0f, top + len - 3.0f},
                                   {x + lean + width + 2.0f, top + len + 3.0f}, 2.0f),
                 colour.Shade(0.7f));
            return;
        }
        case M::Curved: {
            // The banana curve: both edges sweep forward more and more towards the bottom.
            std::vector<Vec2> points;
            // Walks down the front edge and then back up the rear edge, so the points form one
            // closed outline that does not cross itself. At the bottom the front has moved by 0.45
            // of the length and the rear by 0.43, so the magazine narrows slightly: by 1.2 units
            // for a length of 60.
            for (int i = 0; i <= 12; ++i) {
                const float t = static_cast<float>(i) / 12.0f;
                points.push_back({x + width + 0.45f * len * t * t, top + len * t});
            }
            for (int i = 12; i >= 0; --i) {
                const float t = static_cast<float>(i) / 12.0f;
                points.push_back({x + 0.38f * len * t * t + 0.05f * len * t, top + len * t});
            }
            Body(Shape::Polygon(points).Grown(1.5f), colour);
            return;
        }
        case M::Drum: {
            // The length is the drum's diameter. The short box above it is the neck that joins the
            // drum to the gun, drawn first so that the drum overlaps it.
            const float r = 0.5f * len;
            Body(Shape::RoundedBox({x, top - 2.0f}, {x + width, top + 0.4f * r}, 2.0f), colour);
            Body(Shape::Circle({x + 0.5f * width, top + r}, r), colour);
            Detail(Shape::Ring({x + 0.5f * width, top + r}, 0.62f * r, 0.12f * r), kDark);
            Detail(Shape::Circle({x + 0.5f * width, top + r}, 0.18f * r), d_.palette.accent);
            if (Glows())
                Detail(Shape::Ring({x + 0.5f * width, top + r}, 0.85f * r, 0.08f * r), d_.palette.glow);
            return;
        }
        case M::Cell: {
            // The floor lets a design give length 0 and still get a visible cell: for special_14,
            // height 34 gives 30.6.
            const float h = std::max(len, 0.9f * H_);
            Shape cell = Shape::RoundedBox({x, top - 3.0f}, {x + width, top + h}, 3.0f);
            Body(cell, d_.palette.metal);
            const Shape window = Shape::RoundedBox({x + 0.25f * width, top + 0.15f * h},
                                                   {x + 0.75f * width, top + 0.85f * h}, 2.0f);
            // The halo comes first and spreads 3 units past the window; the bright window then
            // goes on top. In the other order the halo would wash over the window.
            figure_.AddDetail(window.Grown(3.0f), Glow(window, d_.palette.glow, 3.0f));
            Detail(window, d_.palette.glow.Shade(1.35f));
            return;
        }
        case M::Belt: {
            const Shape box =
                Shape::RoundedBox({x - 0.08f * L_, top}, {x + width + 0.12f * L_, top + len}, 3.0f);
            Body(box, d_.palette.body.Shade(0.85f));
            Detail(Shape::RoundedBox({x - 0.05f * L_, top + 0.15f * len},
                                     {x + width + 0.09f * L_, top + 0.3f * len}, 1.5f),
                   kDark);
            // The belt of cartridges running up into the feed.
            const Rgba brass = Glows() ? d_.palette.glow : Rgba::Hex(0xD4A640);
            // Neighbours are 0.045 of the length apart and 0.09 of the height in radius. For
            // special_25 (160 by 40) that is a spacing of 7.2 and a diameter of 7.2, so the
            // cartridges just touch. Each one starts 1.5 units lower than the one before.
            for (int i = 0; i < 5; ++i) {
                const float bx = x + width * 0.5f + 0.05f * L_ + static_cast<float>(i) * 0.045f * L_;
                figure_.AddBody(Shape::Capsule({bx, top - 0.35f * H_ + static_cast<float>(i) * 1.5f},
                                               {bx + 1.0f, top + 0.05f * len}, 0.09f * H_),
                                Lit(Shape::Circle({bx, top}, 0.3f * H_), brass));
            }
            return;
        }
    }
}

// Draws the separate grip, leaning back by gripAngle. The angle becomes a slope, so the backward
// shift at the bottom is the tangent times the grip's length.
void GunArt::Grip() {
    // Long shotguns with a wooden stock hold by the stock's wrist.
    if (d_.action == A::Shotgun && d_.stock == S::Wood) return;
    const float lean = std::tan(d_.gripAngle * 3.14159f / 180.0f);
    const Rgba colour = d_.palette.grip;
    if (d_.action == A::Revolver) {
        // A bird's-head grip: the front edge curves back into a rounded heel.
        const float back = lean * 1.2f * H_;
        const Shape grip = Shape::Polygon({{0.02f * L_, 0.55f * H_},
                                           {0.3f * L_, 0.92f * H_},
                                           {0.26f * L_ - 0.3f * back, 1.5f * H_},
                                           {0.16f * L_ - 0.7f * back, 2.1f * H_},
                                           {0.04f * L_ - back, 2.35f * H_},
                                           {-0.1f * L_ - back, 2.3f * H_},
                                           {-0.14f * L_ - 0.8f * back, 1.9f * H_},
                                           {-0.08f * L_ - 0.4f * back, 1.2f * H_}})
                               .Grown(0.16f * H_);
        Body(grip, colour);
        Detail(Shape::Circle({0.06f * L_ - 0.5f * back, 1.45f * H_}, 0.09f * H_), d_.palette.accent);
        return;
    }
    const bool pistol = d_.action == A::Pistol;
    // MagazineShapes repeats the pistol's 2.1 and the 1.05 below to find the bottom of the grip,
    // so change them together.
    const float len = pistol ? 2.1f * H_ : 1.7f * H_;
    const float width = pistol ? 0.26f * L_ : LongGripWidth();
    const float x0 = pistol ? 0.04f * L_ : LongGripX();
    const float y0 = pistol ? 1.05f * H_ : 1.2f * H_;
    const float back = lean * len;
    // The top edge is raised by 4 units so that it disappears under the receiver.
    const Shape grip = Shape::Polygon({{x0, y0 - 4.0f},
                                       {x0 + width, y0 - 4.0f},
                                       {x0 + width - back, y0 + len},
                                       {x0 - back - 0.08f * width, y0 + len}})
                           .Grown(2.5f);
    Body(grip, colour);
    // Stippled panel.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Rows lie at 0.2, 0.4, 0.6 and 0.8 of the length. Each shifts back by the same share
            // of the lean, which keeps the dots parallel to the grip's edges.
            const float t = (static_cast<float>(row) + 1.0f) / 5.0f;
            const Vec2 p{x0 + width * (0.25f + 0.25f * static_cast<float>(col)) - back * t, y0 + len * t};
            Detail(Shape::Circle(p, 0.04f * width + 0.5f), colour.Shade(0.6f));
        }
    }
}

// Draws the guard and the trigger inside it. On carbines and energy weapons the guard spans
// exactly the gap from the front of the grip to LongGuardEnd, the point from which MagazineX is
// measured.
void GunArt::TriggerGuard() {
    const bool pistol = d_.action == A::Pistol || d_.action == A::Revolver;
    const bool lever = LeverAction();
    float x0;
    float x1;
    if (pistol) {
        x0 = d_.action == A::Revolver ? 0.28f * L_ : 0.3f * L_;
        x1 = x0 + 0.95f * H_;
    } else if (d_.action == A::Shotgun) {
        x0 = 0.3f * L_;
        x1 = x0 + 1.1f * H_;
    } else {
        x0 = LongGripX() + LongGripWidth();
        x1 = LongGuardEnd();
    }
    const float y0 = pistol ? 0.9f * H_ : 1.0f * H_;
    const float y1 = y0 + (lever ? 1.25f : 0.95f) * H_;
    const float t = 0.13f * H_;
    // A lever needs room for the hand, so its loop is longer to the rear and also deeper. The
    // trigger is placed as a share of this widened span and shifts with it.
    if (lever) x0 -= 0.6f * H_;
    // The cut-out starts one unit above the guard, so the top stays open towards the receiver and
    // the result is a U instead of a closed ring.
    const Shape guard = Shape::RoundedBox({x0, y0}, {x1, y1}, 0.45f * H_)
                            .Minus(Shape::RoundedBox({x0 + t, y0 - 1.0f}, {x1 - t, y1 - t}, 0.35f * H_));
    if (lever) {
        // The loop swings down about its front pin, where it meets the receiver.
        figure_.SetPart("lever");
        pivots_["lever"] = {x1 - 0.3f * H_, y0 + 0.12f * H_};
    }
    Body(guard, lever ? d_.palette.metal : d_.palette.body);
    figure_.SetPart("trigger");
    // The pivot is the upper end of the capsule drawn below. Both repeat the same expressions, so
    // moving the trigger means changing both.
    pivots_["trigger"] = {x0 + 0.45f * (x1 - x0), y0 + 0.1f * H_};
    Body(Shape::Capsule({x0 + 0.45f * (x1 - x0), y0 + 0.1f * H_}, {x0 + 0.38f * (x1 - x0), y0 + 0.6f * H_},
                        0.07f * H_),
         d_.palette.accent);
    figure_.SetPart("");
}

// Draws the barrels and, under them, the tube magazine. Barrels start a little inside the body so
// that the receiver hides their rear ends. Revolvers finish early with a barrel, a rib and a rod,
// and pay no attention to the barrel count.
void GunArt::Barrels() {
    const float y = BarrelY();
    const float r = d_.barrelRadius;
    const float start = d_.action == A::Revolver ? 0.8f * L_ : L_ - 4.0f;
    const Rgba colour = d_.palette.metal;
    if (d_.action == A::Revolver) {
        Body(Shape::RoundedBox({start, y - 1.2f * r}, {MuzzleX(), y + r}, 1.5f), colour);
        Body(Shape::RoundedBox({start, y - 1.2f * r - 2.5f}, {MuzzleX() - 1.0f, y - 1.2f * r + 0.5f}, 1.0f),
             colour.Shade(1.1f));
        Body(Shape::Capsule({L_, y + 1.7f * r}, {L_ + 0.55f * d_.barrelLength, y + 1.7f * r}, 0.45f * r),
             colour.Shade(0.85f));
        Shine({start + 2.0f, y - 0.6f * r}, {MuzzleX() - 3.0f, y - 0.6f * r}, 0.3f * r);
        return;
    }
    // A count of 0 or less still draws one barrel.
    const int n = std::max(1, d_.barrels);
    // Stacked barrels from the top one down, in spacings; a rotary cluster's set round its axis.
    std::vector<float> offsets;
    if (n == 3) {
        figure_.SetPart("barrels");
        // At rest these are -1, 1 and 0, so the middle barrel comes last and lies on top. The
        // cluster is its own part because BuildTurned moves the barrels while the clamps stay
        // still.
        offsets = RoundOffsets();
    } else {
        for (int i = 0; i < n; ++i)
            offsets.push_back(static_cast<float>(i));
    }
    if (BreaksOpen()) {
        // The barrels and their forend tip down about the hinge pin below the breech.
        figure_.SetPart("hinged");
        // 3.05 radii is the bottom edge of the lower barrel: 2.05 for the spacing plus 1 for its
        // own radius. For special_12 the pivot is at (67, 25.8).
        pivots_["hinged"] = {L_ - 3.0f, y + 3.05f * r};
    }
    for (float offset : offsets) {
        // Two radii would make the barrels touch; the extra 0.05 keeps a thin gap between them.
        const float by = y + offset * 2.05f * r;
        Body(Shape::RoundedBox({start, by - r}, {MuzzleX(), by + r}, 0.6f * r), colour);
        Shine({start + 2.0f, by - 0.45f * r}, {MuzzleX() - 2.0f, by - 0.45f * r}, 0.22f * r);
    }
    figure_.SetPart("");
    if (n == 3) {
        // Rotary clamps that hold the barrel cluster.
        for (float t : {0.25f, 0.92f}) {
            const float cx = L_ + t * d_.barrelLength;
            // While turning, an offset can approach 1 / sin 60 = 1.155, which puts a barrel's edge
            // at about 3.37 radii. At 3.4 the clamps cover the cluster at any turn. They belong to
            // the frame, so the part name is cleared before them.
            Body(Shape::RoundedBox({cx - 3.0f, y - 3.4f * r}, {cx + 3.0f, y + 3.4f * r}, 2.0f),
                 d_.palette.body);
        }
    }
    if (d_.magazine == M::Tube) {
        // The tube hangs below the lowest barrel, so it moves down when there are two.
        const float ty = y + (n == 2 ? 3.1f : 2.0f) * r;
        Body(Shape::Capsule({L_ - 4.0f, ty}, {L_ + 0.82f * d_.barrelLength, ty}, 0.85f * r),
             colour.Shade(0.9f));
        Body(Shape::RoundedBox({L_ + 0.8f * d_.barrelLength - 2.0f, y - 0.8f * r},
                               {L_ + 0.84f * d_.barrelLength + 2.0f, ty + 0.85f * r}, 1.5f),
             colour.Shade(0.8f));
    }
}

// Covers the barrel with a slotted handguard, where the design has one, and gives shotguns their
// wooden forend: a moving pump, a piece that tips with hinged barrels, or a fixed block.
void GunArt::Forend() {
    const float y = BarrelY();
    const float r = d_.barrelRadius;
    if (d_.handguard) {
        const Shape guard = Shape::RoundedBox({L_ - 3.0f, 0.06f * H_},
                                              {L_ + 0.62f * d_.barrelLength, 0.94f * H_}, 0.18f * H_);
        Body(guard, d_.palette.body);
        // About one slot per 14 units of guard, but at least two. For a barrel of 70 the guard is
        // 43.4 long, which gives 3 slots at a pitch of 11.8, each half a pitch wide. The pitch is
        // positive for barrels longer than about 12.9 units.
        const int slots = std::max(2, static_cast<int>(0.62f * d_.barrelLength / 14.0f));
        for (int i = 0; i < slots; ++i) {
            const float sx = L_ + 4.0f + static_cast<float>(i) * (0.62f * d_.barrelLength - 8.0f) / slots;
            Detail(
                Shape::RoundedBox({sx, 0.28f * H_},
                                  {sx + 0.5f * (0.62f * d_.barrelLength - 8.0f) / slots, 0.62f * H_}, 1.5f),
                kDark);
        }
        Shine({L_, 0.16f * H_}, {L_ + 0.6f * d_.barrelLength, 0.16f * H_}, 0.05f * H_);
    }
    if (d_.action != A::Shotgun) return;
    const Rgba wood = d_.palette.grip;
    if (d_.pump) {
        const float x0 = L_ + 0.14f * d_.barrelLength;
        const float x1 = L_ + 0.48f * d_.barrelLength;
        // The grooves are added under the same name as the sleeve, so they travel with it.
        figure_.SetPart("pump");
        Body(Shape::RoundedBox({x0, y + 0.5f * r}, {x1, y + 3.6f * r}, 1.4f * r), wood);
        for (int i = 1; i < 6; ++i) {
            const float gx = x0 + (x1 - x0) * static_cast<float>(i) / 6.0f;
            Detail(Shape::Capsule({gx, y + 1.3f * r}, {gx, y + 3.0f * r}, 0.6f), wood.Shade(0.6f));
        }
        figure_.SetPart("");
    } else if (d_.barrels == 2) {
        // Joins the part that Barrels started, so the wood tips about the pivot recorded there.
        if (BreaksOpen()) figure_.SetPart("hinged");
        Body(Shape::RoundedBox({L_ - 4.0f, y + 1.4f * r}, {L_ + 0.42f * d_.barrelLength, y + 4.0f * r},
                               1.2f * r),
             wood);
        figure_.SetPart("");
    } else {
        Body(Shape::RoundedBox({L_ - 4.0f, y + 0.6f * r}, {L_ + 0.4f * d_.barrelLength, y + 3.3f * r},
                               1.2f * r),
             wood);
    }
}

// Draws the body of the gun and the pieces that move in it. The dark ports are centred on the
// points that EjectionPoint returns, so moving a port means changing that method as well.
void GunArt::Receiver() {
    const Rgba metal = d_.palette.metal;
    const Rgba body = d_.palette.body;
    switch (d_.action) {
        case A::Pistol: {
            Body(Shape::RoundedBox({0.06f * L_, 0.72f * H_}, {0.96f * L_, 1.28f * H_}, 0.12f * H_), body);
            const float slideEnd = d_.barrels == 2 ? L_ * 0.98f : L_;
            // The frame below was added without a name, so it stays put while the slide with its
            // grooves, port and shine moves over it. Sights adds a pistol's sights to this part
            // later.
            figure_.SetPart("slide");
            Body(Shape::RoundedBox({0.0f, 0.0f}, {slideEnd, H_}, 0.14f * H_), metal);
            for (int i = 0; i < 5; ++i) {
                const float x = 0.06f * L_ + static_cast<float>(i) * 0.03f * L_;
                Detail(Shape::Capsule({x, 0.2f * H_}, {x, 0.72f * H_}, 0.045f * H_), kDark);
            }
            // The port's centre is at 0.54 of the length and 0.3 of the height. Twin-barrelled
            // pistols have no port, and EjectionPoint returns nothing for them.
            if (d_.barrels == 1) {
                Detail(Shape::RoundedBox({0.45f * L_, 0.14f * H_}, {0.63f * L_, 0.46f * H_}, 0.06f * H_),
                       kDark);
            }
            Shine({0.05f * L_, 0.12f * H_}, {0.95f * L_, 0.12f * H_}, 0.05f * H_);
            // The takedown pin lies over the slide's edge: a still piece of its own, drawn after it.
            figure_.SetPart("pin");
            Detail(Shape::Circle({0.72f * L_, 1.02f * H_}, 0.07f * H_), d_.palette.accent);
            figure_.SetPart("");
            return;
        }
        case A::Revolver: {
            // Added before the frame, which therefore covers the hammer's root and its pivot.
            figure_.SetPart("hammer");
            pivots_["hammer"] = {0.1f * L_, 0.1f * H_};
            Body(Shape::Polygon({{-0.12f * L_, -0.22f * H_},
                                 {-0.02f * L_, -0.28f * H_},
                                 {0.16f * L_, 0.05f * H_},
                                 {0.06f * L_, 0.15f * H_}})
                     .Grown(1.5f),
                 metal.Shade(0.85f));
            figure_.SetPart("");
            Body(Shape::Polygon({{0.05f * L_, 0.02f * H_},
                                 {1.0f * L_, 0.02f * H_},
                                 {1.0f * L_, 0.92f * H_},
                                 {0.75f * L_, 1.02f * H_},
                                 {0.35f * L_, 1.15f * H_},
                                 {0.1f * L_, 1.05f * H_},
                                 {0.0f, 0.55f * H_}})
                     .Grown(1.5f),
                 metal);
            const Shape cylinder =
                Shape::RoundedBox({0.32f * L_, -0.04f * H_}, {0.82f * L_, 1.0f * H_}, 0.2f * H_);
            figure_.SetPart("cylinder");
            Body(cylinder, metal.Shade(1.08f));
            // The flutes use the same offsets as rotary barrels, so BuildTurned turns the cylinder
            // too. At rest their upper edges are at 0.16, 0.72 and 0.44 of the height.
            for (float offset : RoundOffsets()) {
                const float y = (0.44f + 0.28f * offset) * H_;
                Detail(Shape::RoundedBox({0.4f * L_, y}, {0.74f * L_, y + 0.12f * H_}, 0.06f * H_), kDark);
            }
            Shine({0.36f * L_, 0.06f * H_}, {0.78f * L_, 0.06f * H_}, 0.04f * H_);
            figure_.SetPart("");
            return;
        }
        case A::Carbine: {
            // The lower housing has to reach past the magazine. Its bottom edge is 0.04 of the
            // length shorter than its top, and adding that amount back puts the bottom corner
            // right at the magazine's front edge. For special_8 this gives 110.56 instead of 83.2.
            const float front = std::max(0.64f * L_, MagazineX() + 0.8f * H_ + 0.04f * L_);
            Body(Shape::Polygon({{0.08f * L_, 0.85f * H_},
                                 {front, 0.85f * H_},
                                 {front - 0.04f * L_, 1.45f * H_},
                                 {0.14f * L_, 1.45f * H_}})
                     .Grown(1.5f),
                 body);
            Body(Shape::RoundedBox({0.0f, 0.0f}, {L_, H_}, 0.1f * H_), metal);
            Detail(Shape::RoundedBox({0.36f * L_, 0.2f * H_}, {0.58f * L_, 0.5f * H_}, 0.05f * H_), kDark);
            // The bolt part is a lone detail without a body, so it gets no outline or shadow when
            // drawn by itself.
            figure_.SetPart("bolt");
            Detail(Shape::Capsule({0.62f * L_, 0.42f * H_}, {0.7f * L_, 0.42f * H_}, 0.07f * H_),
                   d_.palette.accent);
            figure_.SetPart("");
            Detail(Shape::RoundedBox({0.02f * L_, -0.12f * H_}, {0.98f * L_, 0.02f * H_}, 0.03f * H_),
                   metal.Shade(0.7f));
            Shine({0.03f * L_, 0.14f * H_}, {0.97f * L_, 0.14f * H_}, 0.04f * H_);
            return;
        }
        case A::Shotgun: {
            Body(Shape::Polygon({{0.0f, 0.06f * H_},
                                 {L_, 0.06f * H_},
                                 {L_, 1.0f * H_},
                                 {0.22f * L_, 1.06f * H_},
                                 {0.0f, 0.72f * H_}})
                     .Grown(2.0f),
                 metal);
            Detail(Shape::RoundedBox({0.35f * L_, 0.25f * H_}, {0.72f * L_, 0.55f * H_}, 0.08f * H_), kDark);
            Detail(Shape::Circle({0.2f * L_, 0.6f * H_}, 0.06f * H_), d_.palette.accent);
            Detail(Shape::Circle({0.85f * L_, 0.6f * H_}, 0.06f * H_), d_.palette.accent);
            Shine({0.04f * L_, 0.16f * H_}, {0.96f * L_, 0.16f * H_}, 0.045f * H_);
            return;
        }
        case A::Energy: {
            Body(Shape::Polygon({{0.0f, 0.18f * H_},
                                 {0.14f * L_, 0.0f},
                                 {0.88f * L_, 0.0f},
                                 {L_, 0.2f * H_},
                                 {L_, 0.86f * H_},
                                 {0.76f * L_, 1.02f * H_},
                                 {0.2f * L_, 1.02f * H_},
                                 {0.0f, 0.82f * H_}})
                     .Grown(2.5f),
                 body);
            Body(Shape::RoundedBox({0.2f * L_, 0.08f * H_}, {0.84f * L_, 0.34f * H_}, 0.08f * H_), metal);
            Detail(Shape::Polygon({{0.04f * L_, 0.5f * H_},
                                   {0.16f * L_, 0.4f * H_},
                                   {0.16f * L_, 0.9f * H_},
                                   {0.04f * L_, 0.8f * H_}}),
                   metal.WithAlpha(0.8f));
            Shine({0.16f * L_, 0.05f * H_}, {0.86f * L_, 0.05f * H_}, 0.035f * H_);
            return;
        }
    }
}

// How far the device reaches beyond the barrel's end. MuzzlePoint adds it so that shots leave from
// the tip, so it must agree with the shapes in MuzzleDevice: the bell's 15.5 is its 14 units plus
// the 1.5 by which it is grown. A suppressor is 0.3 of the body length but at least 34: 42 for a
// length of 140, 34 for a length of 100.
float GunArt::MuzzleDeviceLength() const {
    switch (d_.muzzle) {
        case Z::Plain:
            return 0.0f;
        case Z::Suppressor:
            return std::max(34.0f, 0.3f * L_);
        case Z::Brake:
            return std::max(12.0f, 0.09f * L_);
        case Z::Bell:
            return 15.5f;
        case Z::Emitter:
            return 10.0f;
    }
    return 0.0f;
}

// Builds the gun with its round parts turned by a share of one 60 degree step. A share of 1 looks
// the same as 0, because each flute or barrel has then taken its neighbour's place. The turn is
// reset so that a later Build shows the gun at rest, but figure_ keeps the turned drawing until
// then.
Figure GunArt::BuildTurned(float share) {
    turn_ = share;
    Figure turned = Build();
    turn_ = 0.0f;
    return turned;
}

std::vector<float> GunArt::RoundOffsets() const {
    // Six round an axis, 60 degrees apart: the three facing this way show, set at the sine of
    // their angle (the outer ones at rest a spacing from the middle), the middle ones drawn last.
    std::vector<float> angles;
    // Five candidates are enough for shares from -1 to 1. Halfway through a step, two are left at
    // -30 and 30 degrees, and those at exactly 90 are dropped as edge-on.
    for (int k = -2; k <= 2; ++k) {
        const float degrees = (static_cast<float>(k) + turn_) * 60.0f;
        if (std::fabs(degrees) < 90.0f) angles.push_back(degrees);
    }
    std::stable_sort(angles.begin(), angles.end(),
                     [](float a, float b) { return std::fabs(a) > std::fabs(b); });
    std::vector<float> offsets;
    const float rad = 3.14159265f / 180.0f;
    for (float degrees : angles)
        offsets.push_back(std::sin(degrees * rad) / std::sin(60.0f * rad));
    return offsets;
}

// Decides for Barrels, Forend and SightShapes alike whether pieces go into the hinged part, so
// that they tip together.
bool GunArt::BreaksOpen() const {
    return d_.action == A::Shotgun && d_.barrels == 2 && !d_.pump;
}

// Relies on the same tube-without-pump rule by which ActionOf picks its Lever movement.
bool GunArt::LeverAction() const {
    return d_.action == A::Shotgun && d_.magazine == M::Tube && !d_.pump;
}

// Parts that slide or turn in place, such as the slide, pump or cylinder, record no pivot and get
// the centre of their bounds. Both sources are filled by Build, so call that first.
Vec2 GunArt::PartPivot(const std::string& part) const {
    auto found = pivots_.find(part);
    return found != pivots_.end() ? found->second : figure_.PartBounds(part).centre();
}

Vec2 GunArt::MuzzlePoint() const {
    // Two barrels fire from between them, three (rotary) from the middle one.
    const float y = BarrelY() + (d_.barrels == 2 ? 1.025f * d_.barrelRadius : 0.0f);
    return {MuzzleX() + MuzzleDeviceLength(), y};
}

// The point where a spent case leaves, or nothing for guns that throw none out to the side:
// revolvers, energy weapons and twin-barrelled pistols.
std::optional<Vec2> GunArt::EjectionPoint() const {
    switch (d_.action) {
        case A::Pistol:
            if (d_.barrels != 1) return std::nullopt;
            return Vec2{0.54f * L_, 0.3f * H_};
        case A::Carbine:
            return Vec2{0.47f * L_, 0.35f * H_};
        case A::Shotgun:
            return Vec2{0.535f * L_, 0.4f * H_};
        case A::Revolver:
        case A::Energy:
            return std::nullopt;
    }
    return std::nullopt;
}

// Each device starts a few units behind the barrel's end, so it overlaps the barrel without a gap.
// Its forward reach is the length that MuzzleDeviceLength reports.
void GunArt::MuzzleDevice() {
    const float y = BarrelY() + (d_.barrels == 2 && d_.action == A::Shotgun ? 1.0f * d_.barrelRadius : 0.0f);
    const float r = d_.barrels == 2 && d_.action != A::Pistol ? 2.0f * d_.barrelRadius : d_.barrelRadius;
    const float end = MuzzleX();
    switch (d_.muzzle) {
        case Z::Plain:
            return;
        case Z::Suppressor: {
            const float len = MuzzleDeviceLength();
            Body(Shape::RoundedBox({end - 3.0f, y - 1.75f * r}, {end + len, y + 1.75f * r}, 0.6f * r),
                 d_.palette.body.Shade(0.8f));
            Shine({end, y - 1.0f * r}, {end + len - 3.0f, y - 1.0f * r}, 0.28f * r);
            return;
        }
        case Z::Brake: {
            const float len = MuzzleDeviceLength();
            Body(Shape::RoundedBox({end - 2.0f, y - 1.4f * r}, {end + len, y + 1.4f * r}, 0.4f * r),
                 d_.palette.metal.Shade(0.8f));
            for (int i = 0; i < 2; ++i) {
                // The two vents start at 0.25 and 0.6 of the device's length.
                const float sx = end + len * (0.25f + 0.35f * static_cast<float>(i));
                Detail(Shape::RoundedBox({sx, y - 1.0f * r}, {sx + 0.18f * len, y + 1.0f * r}, 0.5f), kDark);
            }
            return;
        }
        case Z::Bell: {
            Body(Shape::Polygon({{end - 4.0f, y - r},
                                 {end + 14.0f, y - 1.6f * r},
                                 {end + 14.0f, y + 1.6f * r},
                                 {end - 4.0f, y + r}})
                     .Grown(1.5f),
                 d_.palette.body.Shade(0.9f));
            Detail(Shape::Ellipse({end + 14.0f, y}, {2.0f, 1.3f * r}), kDark);
            return;
        }
        case Z::Emitter: {
            Body(Shape::RoundedBox({end - 6.0f, y - 1.9f * r}, {end + 8.0f, y + 1.9f * r}, 0.7f * r),
                 d_.palette.metal);
            const Shape tip =
                Shape::RoundedBox({end + 6.0f, y - 1.3f * r}, {end + 10.0f, y + 1.3f * r}, 1.5f);
            // The halo is painted before the tip, as with the cell's window, so that the tip stays
            // crisp.
            figure_.AddDetail(tip.Grown(5.0f), Glow(tip, d_.palette.glow, 5.0f));
            Detail(tip, d_.palette.glow.Shade(1.4f));
            return;
        }
    }
}

// Adds the light strip, barrel coils and fin. The early return means that a design's fins flag has
// no effect on a gun that does not glow.
void GunArt::EnergyParts() {
    if (!Glows()) return;
    const float y = BarrelY();
    const float r = d_.barrelRadius;
    if (d_.action == A::Energy) {
        const Shape strip = Shape::Capsule({0.18f * L_, 0.62f * H_}, {0.86f * L_, 0.62f * H_}, 0.07f * H_);
        // The strip is a part of its own, so it can be drawn apart from the body it lies on.
        figure_.SetPart("glow");
        figure_.AddDetail(strip.Grown(0.12f * H_), Glow(strip, d_.palette.glow, 0.12f * H_));
        Detail(strip, d_.palette.glow.Shade(1.4f));
        figure_.SetPart("");
    }
    // Coils along the barrel.
    const int coils = std::max(2, static_cast<int>(d_.barrelLength / 22.0f));
    for (int i = 0; i < coils && d_.barrels != 3; ++i) {
        const float cx = L_ + 6.0f + static_cast<float>(i) * (d_.barrelLength - 16.0f) / coils;
        // With two barrels the coil has to reach past the lower one, whose bottom edge is 3.05
        // radii below the upper axis.
        const float span = d_.barrels == 2 ? 3.2f * r : 1.5f * r;
        const Shape coil = Shape::RoundedBox({cx, y - 1.5f * r}, {cx + 3.0f, y + span}, 1.2f);
        Body(coil, d_.palette.accent);
    }
    if (d_.fins) {
        Body(Shape::Polygon({{0.3f * L_, 0.02f * H_},
                             {0.42f * L_, -0.38f * H_},
                             {0.5f * L_, -0.38f * H_},
                             {0.56f * L_, 0.02f * H_}})
                 .Grown(1.0f),
             d_.palette.body.Shade(0.9f));
        const Shape fin = Shape::Capsule({0.43f * L_, -0.3f * H_}, {0.52f * L_, -0.05f * H_}, 0.03f * H_);
        Detail(fin, d_.palette.glow);
    }
}

// A pistol's sights ride on the slide and so join its part, while those of other guns start out in
// the frame.
void GunArt::Sights() {
    figure_.SetPart(d_.action == A::Pistol ? "slide" : "");
    SightShapes();
    figure_.SetPart("");
}

void GunArt::SightShapes() {
    const Rgba colour = d_.palette.accent.Shade(0.8f);
    // The revolver's cylinder rises slightly above the frame, so its sights are raised to match.
    const float top = d_.action == A::Revolver ? -0.05f * H_ : 0.0f;
    switch (d_.sight) {
        case V::None:
            return;
        case V::Iron: {
            // The front post stands on whatever is topmost there: the handguard, a pistol's slide
            // or the bare barrel. The base below has to follow the same choice, or the post would
            // float or sink.
            const float front = d_.handguard ? L_ + 0.6f * d_.barrelLength
                                             : (d_.action == A::Pistol ? 0.92f * L_ : MuzzleX() - 6.0f);
            const float base =
                d_.handguard ? 0.06f * H_ : (d_.action == A::Pistol ? top : BarrelY() - d_.barrelRadius);
            // The front post sits on the barrel: it tips with barrels that break open.
            if (BreaksOpen()) figure_.SetPart("hinged");
            Body(Shape::Polygon({{front - 2.0f, base + 1.0f},
                                 {front - 1.0f, base - 0.22f * H_ - 2.0f},
                                 {front + 2.0f, base - 0.22f * H_ - 2.0f},
                                 {front + 3.0f, base + 1.0f}}),
                 colour);
            // Clearing the name is right here because guns that break open are shotguns, for which
            // Sights had set the empty name. The rear sight that follows then stays with the
            // frame.
            if (BreaksOpen()) figure_.SetPart("");
            Body(Shape::RoundedBox({0.04f * L_, top - 0.2f * H_ - 1.5f}, {0.12f * L_, top + 1.0f}, 1.0f),
                 colour);
            return;
        }
        case V::Dot: {
            const float x = d_.action == A::Pistol || d_.action == A::Energy ? 0.35f * L_ : 0.4f * L_;
            Body(Shape::RoundedBox({x, top - 0.55f * H_}, {x + 0.5f * H_ + 6.0f, top + 1.0f}, 0.12f * H_),
                 d_.palette.metal.Shade(0.75f));
            Detail(Shape::Circle({x + 0.5f * H_ + 5.0f, top - 0.3f * H_}, 0.12f * H_),
                   Glows() ? d_.palette.glow : Rgba::Hex(0xFF3B3B));
            return;
        }
        case V::Scope: {
            const float x0 = 0.1f * L_;
            const float x1 = 0.9f * L_;
            const float y = top - 0.72f * H_;
            const float r = 0.26f * H_;
            // The two mounts run from the tube's axis down to the body and are drawn first, so the
            // tube hides their upper ends.
            Body(Shape::RoundedBox({x0 + 0.2f * (x1 - x0), y}, {x0 + 0.3f * (x1 - x0), top + 1.0f}, 1.5f),
                 d_.palette.metal.Shade(0.7f));
            Body(Shape::RoundedBox({x0 + 0.7f * (x1 - x0), y}, {x0 + 0.8f * (x1 - x0), top + 1.0f}, 1.5f),
                 d_.palette.metal.Shade(0.7f));
            Body(Shape::Capsule({x0, y}, {x1, y}, r), d_.palette.metal.Shade(0.85f));
            // The front end is wider than the eyepiece, 1.5 against 1.3 tube radii, and the lens
            // is painted over its front edge.
            Body(Shape::RoundedBox({x1 - 0.12f * (x1 - x0), y - 1.5f * r}, {x1 + 2.0f, y + 1.5f * r},
                                   0.6f * r),
                 d_.palette.metal.Shade(0.85f));
            Body(
                Shape::RoundedBox({x0 - 2.0f, y - 1.3f * r}, {x0 + 0.1f * (x1 - x0), y + 1.3f * r}, 0.6f * r),
                d_.palette.metal.Shade(0.85f));
            Body(Shape::RoundedBox({x0 + 0.45f * (x1 - x0), y - 1.6f * r},
                                   {x0 + 0.55f * (x1 - x0), y - 0.6f * r}, 1.0f),
                 d_.palette.metal.Shade(0.7f));
            Detail(Shape::Ellipse({x1 + 1.5f, y}, {1.5f, 1.2f * r}),
                   Glows() ? d_.palette.glow : Rgba::Hex(0x5FB4FF, 0.9f));
            Shine({x0 + 2.0f, y - 0.5f * r}, {x1 - 2.0f, y - 0.5f * r}, 0.2f * r);
            return;
        }
    }
}

}  // namespace assetgen
