#pragma once
// PeakEnvelope: a clip's loudness over time, as the largest sample magnitude (any channel) in
// each 10 ms block. The mix limiter of the audio system lines up the envelopes of the voices
// sounding together to bound the peak of their mix.
#include <cstddef>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"

namespace engine {

class PeakEnvelope {
  public:
    static constexpr Nanos kBlock = 10'000'000;  // 10 ms

    explicit PeakEnvelope(const AudioClip& clip);

    // The number of blocks; the last may be shorter than 10 ms.
    std::ptrdiff_t blocks() const { return static_cast<std::ptrdiff_t>(_peaks.size()); }
    // The peak of block `block`; 0 before the clip and after it, unless `loop` repeats it.
    float At(std::ptrdiff_t block, bool loop) const;

  private:
    std::vector<float> _peaks;
};

}  // namespace engine
