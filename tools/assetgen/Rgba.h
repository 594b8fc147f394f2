#pragma once

#include <algorithm>
#include <cstdint>

namespace assetgen {

// A colour with straight (not premultiplied) alpha, each channel from 0 to 1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // 0xRRGGBB as designers write it.
    static Rgba Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha};
    }

    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Factor above 1 mixes towards white, below 1 towards black: the shades of one material.
    Rgba Shade(float factor) const {
        if (factor >= 1.0f) {
            const float t = std::min(factor - 1.0f, 1.0f);
            return {r + (1.0f - r) * t, g + (1.0f - g) * t, b + (1.0f - b) * t, a};
        }
        const float f = std::max(factor, 0.0f);
        return {r * f, g * f, b * f, a};
    }
};

inline Rgba Mix(const Rgba& p, const Rgba& q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

}  // namespace assetgen
