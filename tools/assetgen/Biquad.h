#pragma once

namespace assetgen {

// A second-order filter (the usual audio-cookbook forms). Its frequency may change from sample to
// sample, which is how the swept filters of the shot sounds are made.
class Biquad {
  public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, float frequency, float q);

    void Tune(float frequency);
    float Process(float x);

  private:
    Kind kind_;
    float q_;
    float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace assetgen
