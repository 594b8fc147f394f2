#pragma once

#include <cstdint>

namespace assetgen {

// A small seeded generator (SplitMix64) whose numbers are the same on every machine and compiler,
// unlike the standard distributions, so every generated file is reproducible byte for byte.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // Uniform in [-1, 1): white noise samples.
    float Signed() { return Unit() * 2.0f - 1.0f; }

  private:
    std::uint64_t state_;
};

}  // namespace assetgen
