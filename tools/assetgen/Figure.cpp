#include "tools/assetgen/Figure.h"

#include <utility>

namespace assetgen {

void Figure::AddBody(Shape shape, Paint paint) {
    layers_.push_back({std::move(shape), std::move(paint), true});
}

void Figure::AddDetail(Shape shape, Paint paint) {
    layers_.push_back({std::move(shape), std::move(paint), false});
}

Box Figure::Bounds() const {
    Box b;
    for (const Layer& layer : layers_)
        b = b.United(layer.shape.bounds());
    return b;
}

void Figure::Draw(Raster& raster, const Box& target, const FigureStyle& style) const {
    DrawWithView(raster, FittedView(target, style), style);
}

View Figure::FittedView(const Box& target, const FigureStyle& style) const {
    // Leave room for the outline and the shadow inside the target.
    const float room = style.outlinePixels + style.shadowSoftnessPixels;
    const Box inner{target.x0 + room, target.y0 + room,
                    target.x1 - room - std::abs(style.shadowOffsetPixels.x),
                    target.y1 - room - std::abs(style.shadowOffsetPixels.y)};
    return View::Fit(Bounds(), inner);
}

void Figure::DrawWithView(Raster& raster, const View& view, const FigureStyle& style) const {
    const float outlineUnits = style.outlinePixels / view.scale;
    if (style.shadow.a > 0.0f) {
        std::vector<float> shadow;
        const Vec2 offset = style.shadowOffsetPixels * (1.0f / view.scale);
        for (const Layer& layer : layers_) {
            if (layer.body) {
                raster.Cover(layer.shape.Grown(outlineUnits).Moved(offset), view, style.shadowSoftnessPixels,
                             shadow);
            }
        }
        if (!shadow.empty()) raster.FillMask(shadow, Solid(style.shadow), view);
    }
    if (style.outlinePixels > 0.0f) {
        std::vector<float> outline;
        for (const Layer& layer : layers_) {
            if (layer.body) raster.Cover(layer.shape.Grown(outlineUnits), view, 0.0f, outline);
        }
        if (!outline.empty()) raster.FillMask(outline, Solid(style.outline), view);
    }
    const float seamUnits = style.seamPixels / view.scale;
    for (const Layer& layer : layers_) {
        if (layer.body && seamUnits > 0.0f) {
            raster.Fill(layer.shape.Grown(seamUnits), Solid(style.outline.WithAlpha(0.85f)), view);
        }
        raster.Fill(layer.shape, layer.paint, view);
    }
}

}  // namespace assetgen
