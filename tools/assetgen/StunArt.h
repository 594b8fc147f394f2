#pragma once

#include "tools/assetgen/Arsenal.h"
#include "tools/assetgen/Figure.h"

namespace assetgen {

// Builds a stun gun standing upright from its design: the body of its kind, its details and the two
// electrodes on top.
class StunArt {
  public:
    explicit StunArt(const StunDesign& design) : d_(design) {}

    Figure Build();
    // The tips of the two electrodes in drawing units, left one first, once built.
    const Vec2 (&ElectrodeTips() const)[2] { return tips_; }

  private:
    // Draws the body and returns the centre and width of its top, where the electrodes sit.
    Vec2 BodyTop(float& width);
    void Electrodes(Vec2 top, float width);
    void Body(const Shape& shape, Rgba colour);
    void Detail(const Shape& shape, Rgba colour);
    void GlowStrip(const Shape& core, float reach);

    const StunDesign& d_;
    Figure figure_;
    Vec2 tips_[2];
};

}  // namespace assetgen
