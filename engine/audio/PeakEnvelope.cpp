#include "engine/audio/PeakEnvelope.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakEnvelope::PeakEnvelope(const AudioClip& clip) {
    const std::size_t channels = static_cast<std::size_t>(clip.channels());
    const std::size_t framesPerBlock =
        std::max<std::size_t>(1, static_cast<std::size_t>(clip.frequency()) * kBlock / 1'000'000'000);
    const std::size_t frames = clip.frames();
    // From the 16-bit samples themselves: a copy as floats would take twice the clip's size.
    const std::vector<std::int16_t>& pcm = clip.pcm();
    _peaks.assign((frames + framesPerBlock - 1) / framesPerBlock, 0.f);
    for (std::size_t i = 0; i < frames * channels; ++i) {
        float& peak = _peaks[i / channels / framesPerBlock];
        peak = std::max(peak, std::fabs(static_cast<float>(pcm[i]) / 32768.f));
    }
}

float PeakEnvelope::At(std::ptrdiff_t block, bool loop) const {
    const std::ptrdiff_t count = blocks();
    if (count == 0) return 0.f;
    if (loop) block = ((block % count) + count) % count;
    return block >= 0 && block < count ? _peaks[static_cast<std::size_t>(block)] : 0.f;
}

}  // namespace engine
