#pragma once
// AudioBackend: what a host implements to make sound. The engine decides what sounds and for
// how long (on its own clock, so runs are repeatable); the backend is told each change of each
// voice and only has to render it. A voice is one playback of one clip: a source's main clip,
// or one of its overlapping one-shots.
//
// NOTE: the engine ends a non-looping voice by its own clock and then calls StopVoice, which a
// backend may receive after its device already finished the samples; stopping is idempotent.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Names one voice for the whole run; 0 is never used.
using VoiceId = std::uint64_t;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // A voice begins at the start of `clip`, at `volume` in [0, 1], repeating when `loop`.
    virtual void StartVoice(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float volume,
                            bool loop) = 0;
    // The voice holds its position and goes silent.
    virtual void PauseVoice(VoiceId voice) = 0;
    // A paused voice goes on from where it was paused.
    virtual void ResumeVoice(VoiceId voice) = 0;
    // The voice ends for good.
    virtual void StopVoice(VoiceId voice) = 0;
    // The voice's volume, in [0, 1], changes.
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
};

}  // namespace engine
