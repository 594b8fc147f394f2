/*
 * Turns shapes into pixels through their signed distance, negative inside. Scan walks the pixels
 * near a shape and hands each covered one to its caller: Fill blends paint at once, while Cover
 * collects coverage in a mask that FillMask paints later. Blend stores colours multiplied by
 * alpha; At divides it out again, and WritePng goes through At because PNG keeps colour and alpha
 * separate.
 */
#include "tools/assetgen/Raster.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace assetgen {

namespace {

// The edge ramp is one pixel wide, plus twice the softness, centred on the shape's border.
float Coverage(float distancePixels, float softness) {
    // The border itself gets 0.5. With softness 2 the ramp is 5 pixels wide, so a pixel 1 outside
    // gets 0.5 - 1/5 = 0.3.
    return std::clamp(0.5f - distancePixels / (1.0f + 2.0f * softness), 0.0f, 1.0f);
}

}  // namespace

View View::Fit(const Box& content, const Box& target) {
    // The smaller ratio lets both sides fit. Content from (0, 0) to (100, 50) in a 200 by 200
    // target gives scale 2 and offset (0, 50). Content needs a width and height above zero.
    const float scale = std::min(target.width() / content.width(), target.height() / content.height());
    const Vec2 c = content.centre();
    const Vec2 t = target.centre();
    return {scale, {t.x - c.x * scale, t.y - c.y * scale}};
}

Raster::Raster(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

Raster::PixelSpan Raster::SpanOf(const Box& pixels) const {
    // Rounds outwards with a pixel to spare, then clamps to the picture; x1 and y1 are exclusive.
    // A box wholly outside gives an empty or reversed span, and the loops in Scan then do nothing.
    return {std::max(0, static_cast<int>(std::floor(pixels.x0)) - 1),
            std::max(0, static_cast<int>(std::floor(pixels.y0)) - 1),
            std::min(width_, static_cast<int>(std::ceil(pixels.x1)) + 1),
            std::min(height_, static_cast<int>(std::ceil(pixels.y1)) + 1)};
}

template <typename PerPixel>
void Raster::Scan(const Shape& shape, const View& view, float softness, PerPixel&& perPixel) const {
    // Distances change by at most one unit per unit moved, so one distance at the centre of a block
    // tells whether the whole block is clear of the edge: fully inside or fully outside.
    constexpr int kBlock = 8;
    // Half a block's diagonal, about 5.66 pixels, plus half the edge ramp. Changing the ramp in
    // Coverage means changing this too, or blocks touching the edge would be skipped or filled
    // solid.
    const float reach = 0.70711f * kBlock + 0.5f * (1.0f + 2.0f * softness);
    // The ramp reaches softness + 0.5 pixels beyond the border, so the bounds grow by slightly
    // more than that.
    const PixelSpan s = SpanOf(view.ToPixels(shape.bounds()).Grown(softness + 1.0f));
    for (int by = s.y0; by < s.y1; by += kBlock) {
        for (int bx = s.x0; bx < s.x1; bx += kBlock) {
            const Vec2 centre = view.ToUnits(
                {static_cast<float>(bx) + 0.5f * kBlock, static_cast<float>(by) + 0.5f * kBlock});
            const float d = shape.DistanceAt(centre) * view.scale;
            if (d > reach) continue;
            const bool inside = d < -reach;
            for (int y = by; y < std::min(by + kBlock, s.y1); ++y) {
                for (int x = bx; x < std::min(bx + kBlock, s.x1); ++x) {
                    const Vec2 units =
                        view.ToUnits({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                    const float c = inside ? 1.0f : Coverage(shape.DistanceAt(units) * view.scale, softness);
                    if (c > 0.0f) perPixel(x, y, units, c);
                }
            }
        }
    }
}

void Raster::Cover(const Shape& shape, const View& view, float softness, std::vector<float>& mask) const {
    // Resizing keeps existing values, so passing the same mask again adds a shape to the union;
    // begin a new union with an empty mask.
    mask.resize(static_cast<std::size_t>(width_) * height_, 0.0f);
    Scan(shape, view, softness, [&](int x, int y, Vec2, float c) {
        float& m = mask[static_cast<std::size_t>(y) * width_ + x];
        // The maximum, not the sum, keeps overlaps at 1 or below, so a translucent paint is laid
        // once where shapes overlap.
        m = std::max(m, c);
    });
}

void Raster::Fill(const Shape& shape, const Paint& paint, const View& view, float softness) {
    Scan(shape, view, softness, [&](int x, int y, Vec2 units, float c) { Blend(x, y, paint(units), c); });
}

void Raster::FillMask(const std::vector<float>& mask, const Paint& paint, const View& view) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float c = mask[static_cast<std::size_t>(y) * width_ + x];
            if (c > 0.0f) {
                Blend(x, y, paint(view.ToUnits({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})),
                      c);
            }
        }
    }
}

// Expects x and y inside the picture and colour with alpha not yet multiplied in. Alpha 0.8 at
// coverage 0.5 gives a = 0.4; a channel of 1.0 over an opaque 0.5 becomes 0.4 + 0.5 * 0.6 = 0.7.
void Raster::Blend(int x, int y, Rgba colour, float coverage) {
    float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    const float keep = 1.0f - a;
    p[0] = colour.r * a + p[0] * keep;
    p[1] = colour.g * a + p[1] * keep;
    p[2] = colour.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

Rgba Raster::At(int x, int y) const {
    const float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // An untouched pixel has alpha 0 and would otherwise divide by zero.
    if (p[3] <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Raster::WritePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Rgba c = At(x, y);
            std::uint8_t* out = &bytes[(static_cast<std::size_t>(y) * width_ + x) * 4];
            const float channels[4] = {c.r, c.g, c.b, c.a};
            for (int i = 0; i < 4; ++i) {
                // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128, not 127.
                out[i] = static_cast<std::uint8_t>(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // libpng expects this struct zeroed, with the version set before the call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    // Generation speed matters more than a few percent of file size.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // The first 0 says the data is already 8-bit; the second, the row stride, means rows are
    // tightly packed, as in bytes.
    if (!png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr)) {
        throw std::runtime_error("cannot write " + path + ": " + image.message);
    }
}

}  // namespace assetgen
