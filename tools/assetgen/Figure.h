#pragma once

#include <string>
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
    // Layers added while a part is named belong to that part (a moving piece drawn on its own);
    // the empty name is the figure's fixed frame.
    void SetPart(std::string part) { part_ = std::move(part); }
    void AddBody(Shape shape, Paint paint);
    void AddDetail(Shape shape, Paint paint);

    Box Bounds() const;
    // The named parts, in the order first drawn.
    std::vector<std::string> Parts() const;
    // Bounds of one part's layers.
    Box PartBounds(const std::string& part) const;
    // Whether the part is drawn before the frame: some frame body drawn after it reaches over it.
    bool PartIsBehind(const std::string& part) const;
    bool empty() const { return layers_.empty(); }

    // Fits the figure into the pixel rectangle `target` and draws it.
    void Draw(Raster& raster, const Box& target, const FigureStyle& style) const;
    // The view Draw uses for `target`, to find where a point of the drawing lands in the picture.
    View FittedView(const Box& target, const FigureStyle& style) const;
    // Draws with a view chosen by the caller, for figures that share one coordinate space.
    void DrawWithView(Raster& raster, const View& view, const FigureStyle& style) const;
    // Draws only the layers of `part` ("" for the frame), outlined on their own and without a
    // shadow; over the whole figure's shadow (DrawShadow), the parts behind the frame, the frame
    // and the other parts at their places give the whole figure again.
    void DrawPart(Raster& raster, const View& view, const FigureStyle& style, const std::string& part) const;
    void DrawShadow(Raster& raster, const View& view, const FigureStyle& style) const;

  private:
    struct Layer {
        Shape shape;
        Paint paint;
        bool body;
        std::string part;
    };
    // Draws the layers `drawn` picks, with the shadow of those `shadowed` picks.
    template <typename Drawn, typename Shadowed>
    void DrawLayers(Raster& raster, const View& view, const FigureStyle& style, Drawn&& drawn,
                    Shadowed&& shadowed) const;

    std::vector<Layer> layers_;
    std::string part_;
};

}  // namespace assetgen
