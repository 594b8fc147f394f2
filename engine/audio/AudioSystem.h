#pragma once
// AudioSystem: the engine's table of sounding voices, one per engine. Audio sources start,
// pause and stop voices here; after LateUpdate (frame step 9, after animation and particles,
// so that sounds started by animation events this frame count from this frame) every voice
// that is not paused advances by the frame's unscaled time: a non-looping voice ends once it
// has played its clip's length, a looping one wraps. Each change goes to the backend, which
// hosts replace to make real sound; the default one keeps voices in memory and mixes nothing.
//
// The mix is limited: whenever the sounding voices together could reach more than kMixCeiling
// in the next tenth of a second (their volumes times their clips' peaks, lined up in 10 ms blocks
// and added), every voice is turned down by the same factor, and back up as they fade or end.
// So rapid fire does not clip, on any host, whatever the backend mixes with.
//
// At most kVoiceLimit voices go to the backend at once (a mixer's channels): a voice started
// while that many exist, playing or paused, stays silent for its whole life. It still runs on
// the engine's clock, so what the app does next is the same on every host.
//
// Tests and tools read voices() or SoundingClipNames() to see what is sounding now.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PeakEnvelope.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineService.h"

namespace engine {

class AudioSource;

class AudioSystem : public EngineService {
  public:
    // One playback of one clip by one source.
    struct Voice {
        VoiceId id = 0;
        const AudioSource* source = nullptr;
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.f;  // a one-shot's own scale; 1 for the source's main clip
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        Nanos position = 0;           // how far into the clip, in unscaled time
        std::int64_t startFrame = 0;  // a voice does not advance in the frame it starts
        std::shared_ptr<const PeakEnvelope> peaks;
        float sentVolume = -1.f;  // the volume the backend last got, the mix limit applied
        bool silent = false;      // started while every voice of the backend was taken
    };

    // The highest peak the mix of every voice may reach, in full scale.
    static constexpr float kMixCeiling = 0.9f;
    // The most voices the backend plays at once; backends make room for this many.
    static constexpr int kVoiceLimit = 48;

    AudioSystem();

    // The audio system of the current engine.
    static AudioSystem& Current();

    // After animation (100) and particles (200).
    int order() const override { return 300; }

    // Hosts set their backend right after making the engine. Throws std::logic_error once a
    // voice exists, since a backend cannot take over voices already started elsewhere.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    // The backend in use.
    AudioBackend& backend() const { return *_backend; }

    // Starts a voice of `clip` for `source` at the source's volume times `volumeScale`.
    VoiceId Start(const AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool loop,
                  bool oneShot);
    // Ends one voice; unknown ids are ignored.
    void Stop(VoiceId id);
    // Ends every voice of `source`.
    void StopAll(const AudioSource& source);
    // Pauses or resumes every voice of `source`.
    void SetPaused(const AudioSource& source, bool paused);
    // Applies the source's current volume and mute to its voices.
    void RefreshVolumes(const AudioSource& source);

    // The source's main (not one-shot) voice, or nullptr.
    const Voice* MainVoiceOf(const AudioSource& source) const;
    // True while any voice of `source` is sounding (started and not paused).
    bool IsSounding(const AudioSource& source) const;
    // True while any voice of `source` is paused.
    bool IsPaused(const AudioSource& source) const;

    // Every voice that exists, sounding or paused, in the order they started.
    const std::vector<Voice>& voices() const { return _voices; }
    // The clip names of the voices sounding now (not paused), in the order they started.
    std::vector<std::string> SoundingClipNames() const;

    // Advances every voice that is not paused by the frame's unscaled time.
    void AfterLateUpdate() override;

    // The factor every voice's volume is multiplied by now: 1 unless the mix is limited.
    float mixGain() const { return _mixGain; }

  private:
    float VolumeOf(const Voice& voice) const;
    std::shared_ptr<const PeakEnvelope> PeaksOf(const std::shared_ptr<AudioClip>& clip);
    // Works out the mix gain and tells the backend every voice volume that changed.
    void LimitMix();

    std::shared_ptr<AudioBackend> _backend;
    std::vector<Voice> _voices;
    VoiceId _nextId = 1;
    float _mixGain = 1.f;
    struct KnownClip {
        std::weak_ptr<AudioClip> clip;
        std::shared_ptr<const PeakEnvelope> peaks;
    };
    std::map<const AudioClip*, KnownClip> _peaks;
};

}  // namespace engine
