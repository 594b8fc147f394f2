// Sounds reach the device converted once from their 16-bit samples to its format, channels and
// rate: as long as they were, at the same level, each channel in its place.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "hosts/desktop/MixerAudioBackend.h"

namespace {

// A second of sound at `rate`: every frame `left`, then (for stereo) `right`.
engine::AudioClip Steady(int rate, int channels, std::int16_t left, std::int16_t right) {
    std::vector<std::int16_t> pcm;
    for (int i = 0; i < rate; ++i) {
        pcm.push_back(left);
        if (channels == 2) pcm.push_back(right);
    }
    return engine::AudioClip("steady", rate, channels, std::move(pcm));
}

TEST(MixerSamplesTest, ClipsAreConvertedToTheDevicesRateAndChannels) {
    struct Case {
        const char* what;
        int rate, channels;
        std::int16_t left, right;
    };
    const Case cases[] = {
        {"mono at 8 kHz plays on both sides", 8000, 1, 8192, 8192},
        {"stereo at 22.05 kHz keeps its sides", 22050, 2, 8192, -8192},
        {"stereo at the device's rate", 44100, 2, 1000, -3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Uint8> bytes = hosts::MixerAudioBackend::DeviceSamples(
            Steady(c.rate, c.channels, c.left, c.right), AUDIO_S16SYS, 2, 44100);
        std::vector<std::int16_t> out(bytes.size() / 2);
        std::memcpy(out.data(), bytes.data(), out.size() * 2);
        const double frames = static_cast<double>(out.size()) / 2;
        EXPECT_NEAR(frames, 44100, 441) << "one second at the device's rate";
        // Away from the ends, where the converter's filter starts and stops.
        for (std::size_t frame = 2000; frame + 2000 < out.size() / 2; frame += 997) {
            EXPECT_NEAR(out[frame * 2], c.left, 64) << "frame " << frame;
            EXPECT_NEAR(out[frame * 2 + 1], c.right, 64) << "frame " << frame;
        }
    }
}

}  // namespace
