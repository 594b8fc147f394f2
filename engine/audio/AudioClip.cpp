#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

// Works from the last byte down, so the first ends up lowest: the bytes 44 AC give 0xAC44, or
// 44100. The caller makes sure that count bytes are there; beyond 4, the high ones would be
// shifted out.
std::uint32_t ReadLE(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

struct WavFormat {
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
};

constexpr std::uint16_t kFormatPcm = 1;
// WAVE_FORMAT_EXTENSIBLE: the real format is the first two bytes of the sub-format GUID.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

WavFormat ReadFormat(const unsigned char* chunk, std::uint32_t size) {
    if (size < 16) throw std::runtime_error("the fmt chunk is too short");
    std::uint32_t format = ReadLE(chunk, 2);
    // The sub-format starts at offset 24, hence the 26 bytes. A shorter extensible chunk keeps
    // 0xFFFE and is refused below.
    if (format == kFormatExtensible && size >= 26) format = ReadLE(chunk + 24, 2);
    if (format != kFormatPcm) throw std::runtime_error("format " + std::to_string(format) + " is not PCM");
    WavFormat result{static_cast<int>(ReadLE(chunk + 2, 2)), static_cast<int>(ReadLE(chunk + 4, 4)),
                     static_cast<int>(ReadLE(chunk + 14, 2))};
    if (result.bitsPerSample != 16) {
        throw std::runtime_error(std::to_string(result.bitsPerSample) + "-bit samples, only 16-bit are read");
    }
    // A rate of 2^31 or more turns negative in the cast and is refused here too. LoadWav divides
    // by the channel count, so zero must not get through.
    if (result.channels <= 0 || result.frequency <= 0)
        throw std::runtime_error("no channels or no sample rate");
    return result;
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> pcm)
    : _frequency(frequency), _channels(channels), _pcm(std::move(pcm)) {
    // The channel test comes before the remainder, which would otherwise divide by zero. The count
    // is taken from _pcm because the parameter has already been moved from.
    if (frequency <= 0 || channels <= 0 || _pcm.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip " + name + ": bad frequency, channels or sample count");
    }
    setName(std::move(name));
}

namespace {

// Clamping comes before the narrowing cast: 1.0 scales to 32768, which would not fit, and becomes
// 32767, while -1.0 fits exactly as -32768.
std::vector<std::int16_t> ToPcm(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::clamp(std::lround(samples[i] * 32768.f), -32768l, 32767l));
    return pcm;
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, const std::vector<float>& samples)
    : AudioClip(std::move(name), frequency, channels, ToPcm(samples)) {}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int frequency, int channels,
                                                std::span<const std::int16_t> samples) {
    return std::make_shared<AudioClip>(std::move(name), frequency, channels,
                                       std::vector<std::int16_t>(samples.begin(), samples.end()));
}

const std::vector<float>& AudioClip::samples() const {
    // Differing sizes mean the floats have not been made yet. This holds because _pcm keeps its
    // size after construction; an empty clip simply returns the empty vector.
    if (_samples.size() != _pcm.size()) {
        _samples.resize(_pcm.size());
        for (std::size_t i = 0; i < _pcm.size(); ++i)
            _samples[i] = static_cast<float>(_pcm[i]) / 32768.f;
    }
    return _samples;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path, std::string name) {
    // Read in one go: byte by byte through the stream takes seconds for a piece of music where
    // each read is a call into the page's file system (the browser). The file goes into 16-bit
    // words left unfilled before the read (chunks start at even offsets, so the samples are whole
    // words of it), and the samples are copied out of them at once: a piece of music is millions
    // of them, and each pass over them shows in the frame it arrives in.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot open the file");
    const std::streamoff length = in.tellg();
    if (length < 0) throw std::runtime_error("cannot read the file");
    const std::size_t words = (static_cast<std::size_t>(length) + 1) / 2;
    const std::unique_ptr<std::int16_t[]> file(new std::int16_t[std::max<std::size_t>(words, 1)]);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(file.get()), length);
    const std::size_t size = static_cast<std::size_t>(in.gcount());
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.get());
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        throw std::runtime_error("not a RIFF WAVE file");
    }
    std::optional<WavFormat> format;
    // Chunks follow one another, each padded to an even length.
    for (std::size_t at = 12; at + 8 <= size;) {
        std::string_view id(reinterpret_cast<const char*>(bytes + at), 4);
        std::uint32_t chunk = ReadLE(bytes + at + 4, 4);
        const unsigned char* body = bytes + at + 8;
        if (chunk > size - at - 8)
            throw std::runtime_error("the " + std::string(id) + " chunk is cut short");
        if (id == "fmt ") format = ReadFormat(body, chunk);
        if (id == "data") {
            if (!format) throw std::runtime_error("the data chunk comes before the fmt chunk");
            // A final partial frame (a writer's fault) is dropped rather than refusing the sound.
            const std::size_t count = chunk / 2 - (chunk / 2) % static_cast<std::size_t>(format->channels);
            std::vector<std::int16_t> samples;
            if constexpr (std::endian::native == std::endian::little) {
                const std::int16_t* first = file.get() + (at + 8) / 2;
                samples.assign(first, first + count);
            } else {
                samples.resize(count);
                for (std::size_t i = 0; i < count; ++i)
                    samples[i] = static_cast<std::int16_t>(ReadLE(body + 2 * i, 2));
            }
            return std::make_shared<AudioClip>(std::move(name), format->frequency, format->channels,
                                               std::move(samples));
        }
        at += 8 + chunk + (chunk & 1u);
    }
    throw std::runtime_error(format ? "no data chunk" : "no fmt chunk");
}

}  // namespace engine
