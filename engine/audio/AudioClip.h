#pragma once
// AudioClip: a sound held in memory as interleaved 16-bit samples, read from a 16-bit PCM WAV
// file or made from samples. Audio sources play clips; clips never change.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Object {
  public:
    // Throws std::invalid_argument unless frequency and channels are positive and the
    // sample count is a whole number of frames.
    AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> pcm);
    // Samples in [-1, 1], kept to 16 bits (1 is 32767/32768).
    AudioClip(std::string name, int frequency, int channels, const std::vector<float>& samples);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, int frequency, int channels,
                                                std::span<const std::int16_t> samples);
    // Reads a WAV file of 16-bit PCM. Throws std::runtime_error saying what is wrong.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path, std::string name);

    // Sample frames per second.
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    // Interleaved 16-bit samples: frame 0 channel 0, frame 0 channel 1, frame 1 channel 0, ...
    const std::vector<std::int16_t>& pcm() const { return _pcm; }
    // The same samples scaled to [-1, 1), made on first call and kept (for code that mixes in
    // floats; players read pcm()).
    const std::vector<float>& samples() const;
    // Sample frames, that is samples per channel.
    std::size_t frames() const { return _pcm.size() / static_cast<std::size_t>(_channels); }
    // Duration in seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(_frequency); }

  private:
    int _frequency;
    int _channels;
    std::vector<std::int16_t> _pcm;
    mutable std::vector<float> _samples;
};

}  // namespace engine
