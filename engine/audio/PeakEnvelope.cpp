#include "engine/audio/PeakEnvelope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine {

PeakEnvelope::PeakEnvelope(const AudioClip& clip) {
    const std::size_t channels = static_cast<std::size_t>(clip.channels());
    const std::size_t framesPerBlock =
        std::max<std::size_t>(1, static_cast<std::size_t>(clip.frequency()) * kBlock / 1'000'000'000);
    const std::size_t frames = clip.frames();
    // From the 16-bit samples, a block at a time: a piece of music holds millions of them.
    // The samples through a plain pointer and compared by hand: a build for size calls out for
    // each element's access and each max otherwise.
    const std::int16_t* pcm = clip.pcm().data();
    const std::size_t perBlock = framesPerBlock * channels;
    const std::size_t count = frames * channels;
    _peaks.reserve((frames + framesPerBlock - 1) / framesPerBlock);
    for (std::size_t from = 0; from < count; from += perBlock) {
        const std::size_t to = std::min(from + perBlock, count);
        int peak = 0;
        for (std::size_t i = from; i < to; ++i) {
            const int sample = pcm[i];
            const int magnitude = sample < 0 ? -sample : sample;
            if (magnitude > peak) peak = magnitude;
        }
        _peaks.push_back(static_cast<float>(peak) / 32768.f);
    }
}

float PeakEnvelope::At(std::ptrdiff_t block, bool loop) const {
    const std::ptrdiff_t count = blocks();
    if (count == 0) return 0.f;
    // The remainder keeps the sign of block, so with 5 blocks -1 becomes -1 + 5 = 4, the last one.
    if (loop) block = ((block % count) + count) % count;
    return block >= 0 && block < count ? _peaks[static_cast<std::size_t>(block)] : 0.f;
}

}  // namespace engine
