/*
 * Keeps a drawing as a list of shapes in back-to-front order and renders it, whole or one named
 * part at a time. A layer takes the part name that is current when it is added, so callers set the
 * name first and put it back to empty for the frame. Drawing fits the figure's bounds into a pixel
 * box, then makes three passes over the layers: shadow, outline, fills. The public draw calls
 * differ just in which layers they let into those passes.
 */
#include "tools/assetgen/Figure.h"

#include <algorithm>
#include <utility>

namespace assetgen {

void Figure::AddBody(Shape shape, Paint paint) {
    layers_.push_back({std::move(shape), std::move(paint), true, part_});
}

void Figure::AddDetail(Shape shape, Paint paint) {
    layers_.push_back({std::move(shape), std::move(paint), false, part_});
}

std::vector<std::string> Figure::Parts() const {
    std::vector<std::string> parts;
    for (const Layer& layer : layers_) {
        if (!layer.part.empty() && std::find(parts.begin(), parts.end(), layer.part) == parts.end())
            parts.push_back(layer.part);
    }
    return parts;
}

// An empty name gives the bounds of the fixed frame, as frame layers carry the empty part.
Box Figure::PartBounds(const std::string& part) const {
    Box b;
    for (const Layer& layer : layers_) {
        if (layer.part == part) b = b.United(layer.shape.bounds());
    }
    return b;
}

Box Figure::Bounds() const {
    Box b;
    for (const Layer& layer : layers_)
        b = b.United(layer.shape.bounds());
    return b;
}

// Compares bounding boxes and not the shapes themselves, so a frame body whose box overlaps the
// part's counts even where the outlines never meet.
bool Figure::PartIsBehind(const std::string& part) const {
    // Behind when a frame body drawn after the part's first layer reaches over it.
    const Box bounds = PartBounds(part);
    bool started = false;
    for (const Layer& layer : layers_) {
        started = started || layer.part == part;
        // Frame bodies from before the part's first layer lie under it and do not count, nor do
        // details or other named parts.
        if (!started || !layer.part.empty() || !layer.body) continue;
        const Box& b = layer.shape.bounds();
        if (b.x0 < bounds.x1 && bounds.x0 < b.x1 && b.y0 < bounds.y1 && bounds.y0 < b.y1) return true;
    }
    return false;
}

void Figure::Draw(Raster& raster, const Box& target, const FigureStyle& style) const {
    DrawWithView(raster, FittedView(target, style), style);
}

// The shadow's offset is taken off the right and bottom edges, whatever its sign.
View Figure::FittedView(const Box& target, const FigureStyle& style) const {
    // Leave room for the outline and the shadow inside the target.
    const float room = style.outlinePixels + style.shadowSoftnessPixels;
    const Box inner{target.x0 + room, target.y0 + room,
                    target.x1 - room - std::abs(style.shadowOffsetPixels.x),
                    target.y1 - room - std::abs(style.shadowOffsetPixels.y)};
    return View::Fit(Bounds(), inner);
}

void Figure::DrawWithView(Raster& raster, const View& view, const FigureStyle& style) const {
    auto all = [](const Layer&) { return true; };
    DrawLayers(raster, view, style, all, all);
}

void Figure::DrawPart(Raster& raster, const View& view, const FigureStyle& style,
                      const std::string& part) const {
    DrawLayers(
        raster, view, style, [&](const Layer& layer) { return layer.part == part; },
        [](const Layer&) { return false; });
}

void Figure::DrawShadow(Raster& raster, const View& view, const FigureStyle& style) const {
    DrawLayers(
        raster, view, style, [](const Layer&) { return false; }, [](const Layer&) { return true; });
}

template <typename Drawn, typename Shadowed>
void Figure::DrawLayers(Raster& raster, const View& view, const FigureStyle& style, Drawn&& drawn,
                        Shadowed&& shadowed) const {
    // Style sizes are pixels while shapes live in drawing units: 6 pixels at scale 2 grow a shape
    // by 3 units. The view's scale must not be zero.
    const float outlineUnits = style.outlinePixels / view.scale;
    if (style.shadow.a > 0.0f) {
        std::vector<float> shadow;
        const Vec2 offset = style.shadowOffsetPixels * (1.0f / view.scale);
        for (const Layer& layer : layers_) {
            if (layer.body && shadowed(layer)) {
                // All shadows gather in one mask that is painted once, so overlapping bodies do
                // not darken each other's translucent shadow. The outline below works the same
                // way, which leaves no outline between joined bodies.
                raster.Cover(layer.shape.Grown(outlineUnits).Moved(offset), view, style.shadowSoftnessPixels,
                             shadow);
            }
        }
        if (!shadow.empty()) raster.FillMask(shadow, Solid(style.shadow), view);
    }
    if (style.outlinePixels > 0.0f) {
        std::vector<float> outline;
        for (const Layer& layer : layers_) {
            if (layer.body && drawn(layer))
                raster.Cover(layer.shape.Grown(outlineUnits), view, 0.0f, outline);
        }
        if (!outline.empty()) raster.FillMask(outline, Solid(style.outline), view);
    }
    const float seamUnits = style.seamPixels / view.scale;
    for (const Layer& layer : layers_) {
        if (!drawn(layer)) continue;
        if (layer.body && seamUnits > 0.0f) {
            // Painted right before its own body, so the seam falls on the layers behind and the
            // body then covers its inside.
            raster.Fill(layer.shape.Grown(seamUnits), Solid(style.outline.WithAlpha(0.85f)), view);
        }
        raster.Fill(layer.shape, layer.paint, view);
    }
}

}  // namespace assetgen
