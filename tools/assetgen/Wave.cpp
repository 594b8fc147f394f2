/*
 * Creates a silent buffer of a given length and finishes it once samples have been mixed in:
 * scaling to a peak, fading the ends and writing it out as a WAV file. The steps change the same
 * samples in place, and values may exceed full scale until writing, which clamps them.
 */
#include "tools/assetgen/Wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Shifting puts the lowest byte first on any host, as WAV requires.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

Wave::Wave(float seconds) : samples_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f) {}

void Wave::Normalise(float peak) {
    float loudest = 0.0f;
    for (float s : samples_)
        loudest = std::max(loudest, std::fabs(s));
    // Silence has no peak to scale, and the gain would divide by zero.
    if (loudest <= 0.0f) return;
    const float gain = peak / loudest;
    for (float& s : samples_)
        s *= gain;
}

void Wave::FadeEdges(float inSeconds, float outSeconds) {
    const std::size_t in = std::min(samples_.size(), static_cast<std::size_t>(inSeconds * kRate));
    const std::size_t out = std::min(samples_.size(), static_cast<std::size_t>(outSeconds * kRate));
    for (std::size_t i = 0; i < in; ++i)
        samples_[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Counts back from the end, so the very last sample becomes exactly zero.
    for (std::size_t i = 0; i < out; ++i) {
        samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

void Wave::WriteWav(const std::string& path) const {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);         // format chunk size
    PutLe(out, 1, 2);          // PCM
    PutLe(out, 1, 2);          // mono
    PutLe(out, kRate, 4);      // sample rate
    PutLe(out, kRate * 2, 4);  // bytes per second
    PutLe(out, 2, 2);          // bytes per frame
    PutLe(out, 16, 2);         // bits per sample
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (float s : samples_) {
        // Clamping first keeps loud samples from wrapping around in 16 bits.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLe(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))), 2);
    }
}

}  // namespace assetgen
