/*
 * Runs a second-order recursive filter one sample at a time: Tune turns the kind, frequency and q
 * into five coefficients, and Process applies them to the last two inputs and outputs. Tune leaves
 * that history alone, so a sweep can retune between samples without a restart.
 */
#include "tools/assetgen/Biquad.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Wave.h"

namespace assetgen {

Biquad::Biquad(Kind kind, float frequency, float q) : kind_(kind), q_(q) {
    Tune(frequency);
}

void Biquad::Tune(float frequency) {
    // Keeps w above 0 and at most 0.9 pi, short of pi, where sin(w) and with it alpha would fall
    // to zero.
    const float f = std::clamp(frequency, 10.0f, 0.45f * Wave::kRate);
    const float w = 2.0f * 3.14159265f * f / Wave::kRate;
    const float alpha = std::sin(w) / (2.0f * q_);
    const float c = std::cos(w);
    const float a0 = 1.0f + alpha;
    switch (kind_) {
        case Kind::LowPass:
            b0_ = (1.0f - c) * 0.5f / a0;
            b1_ = (1.0f - c) / a0;
            b2_ = b0_;
            break;
        case Kind::HighPass:
            b0_ = (1.0f + c) * 0.5f / a0;
            b1_ = -(1.0f + c) / a0;
            b2_ = b0_;
            break;
        case Kind::BandPass:
            b0_ = alpha / a0;
            b1_ = 0.0f;
            b2_ = -alpha / a0;
            break;
    }
    a1_ = -2.0f * c / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

}  // namespace assetgen
