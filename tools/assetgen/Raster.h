#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Rgba.h"
#include "tools/assetgen/Shape.h"

namespace assetgen {

// Where drawing units land in a picture: pixel = unit * scale + offset.
struct View {
    float scale = 1.0f;
    Vec2 offset;

    // The view that fits `content` centred into the pixel rectangle `target`, keeping its proportions.
    static View Fit(const Box& content, const Box& target);
    Vec2 ToUnits(Vec2 pixel) const { return (pixel - offset) * (1.0f / scale); }
    Vec2 ToPixel(Vec2 units) const { return units * scale + offset; }
    Box ToPixels(const Box& units) const {
        return {units.x0 * scale + offset.x, units.y0 * scale + offset.y, units.x1 * scale + offset.x,
                units.y1 * scale + offset.y};
    }
};

// A picture being drawn: premultiplied floating-point RGBA, composited with "over".
class Raster {
  public:
    Raster(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // The whole picture in drawing units, for placing a figure over all of it.
    Box bounds() const { return {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }

    // Fills the shape; `softness` in pixels widens the edge ramp (0 gives a crisp anti-aliased edge).
    void Fill(const Shape& shape, const Paint& paint, const View& view, float softness = 0.0f);
    // Coverage of the shape per pixel (0 to 1), for drawing the union of several shapes at once.
    void Cover(const Shape& shape, const View& view, float softness, std::vector<float>& mask) const;
    void FillMask(const std::vector<float>& mask, const Paint& paint, const View& view);
    void Blend(int x, int y, Rgba colour, float coverage);
    Rgba At(int x, int y) const;

    // Writes an 8-bit RGBA PNG, creating missing folders.
    void WritePng(const std::string& path) const;

  private:
    struct PixelSpan {
        int x0, y0, x1, y1;
    };
    PixelSpan SpanOf(const Box& pixels) const;
    // Calls perPixel(x, y, units, coverage) for every pixel the shape covers.
    template <typename PerPixel>
    void Scan(const Shape& shape, const View& view, float softness, PerPixel&& perPixel) const;

    int width_;
    int height_;
    std::vector<float> pixels_;
};

}  // namespace assetgen
