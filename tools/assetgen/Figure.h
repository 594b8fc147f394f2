#pragma once

#include <vector>

#include "tools/assetgen/Raster.h"

namespace assetgen {

// How a figure is finished when drawn: one dark outline around the union of its body parts and a
// soft drop shadow under it. Sizes are in pixels of the picture drawn into.
struct FigureStyle {
    float outlinePixels = 3.0f;
    // Thin line drawn around each body part over the parts behind it, so that parts read apart.
    float seamPixels = 1.2f;
    Rgba outline = Rgba::Hex(0x15181F);
    Vec2 shadowOffsetPixels{0.0f, 6.0f};
    float shadowSoftnessPixels = 6.0f;
    Rgba shadow = Rgba::Hex(0x000000, 0.35f);
};

// A flat-vector drawing made of layered parts, drawn back to front. Body parts make the silhouette
// (outlined, casting the shadow); details are painted over them without outline.
class Figure {
  public:
    void AddBody(Shape shape, Paint paint);
    void AddDetail(Shape shape, Paint paint);

    Box Bounds() const;
    bool empty() const { return layers_.empty(); }

    // Fits the figure into the pixel rectangle `target` and draws it.
    void Draw(Raster& raster, const Box& target, const FigureStyle& style) const;
    // The view Draw uses for `target`, to find where a point of the drawing lands in the picture.
    View FittedView(const Box& target, const FigureStyle& style) const;
    // Draws with a view chosen by the caller, for figures that share one coordinate space.
    void DrawWithView(Raster& raster, const View& view, const FigureStyle& style) const;

  private:
    struct Layer {
        Shape shape;
        Paint paint;
        bool body;
    };
    std::vector<Layer> layers_;
};

}  // namespace assetgen
