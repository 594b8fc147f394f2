#pragma once

#include <string>
#include <vector>

namespace assetgen {

// A mono sound being made, as floating-point samples at a fixed rate.
class Wave {
  public:
    static constexpr int kRate = 44100;

    explicit Wave(float seconds);

    std::size_t size() const { return samples_.size(); }
    float seconds() const { return static_cast<float>(samples_.size()) / kRate; }
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }
    // Adds a sample at index i when i lies inside the sound; events near the end may ring past it.
    void Add(std::size_t i, float value) {
        if (i < samples_.size()) samples_[i] += value;
    }

    // Scales so that the loudest sample reaches `peak` (of full scale).
    void Normalise(float peak);
    // Short fades at both ends so one-shot sounds start and stop without a click.
    void FadeEdges(float inSeconds, float outSeconds);

    // Writes a 16-bit PCM mono WAV file, creating missing folders.
    void WriteWav(const std::string& path) const;

  private:
    std::vector<float> samples_;
};

}  // namespace assetgen
