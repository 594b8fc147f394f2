#pragma once
// A backend for tests that mixes its voices as a sound device would: each voice's samples times
// its volume, added up, rendered in step with the engine's frames. It keeps the peak of the
// mix so that a test can tell whether it clipped.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace gunsim::test {

class MixingAudioBackend : public engine::AudioBackend {
  public:
    explicit MixingAudioBackend(int rate) : _rate(rate) {}

    void StartVoice(engine::VoiceId voice, const std::shared_ptr<engine::AudioClip>& clip, float volume,
                    bool loop) override {
        _voices[voice] = Playing{clip, volume, loop};
    }
    void PauseVoice(engine::VoiceId voice) override { _voices.at(voice).paused = true; }
    void ResumeVoice(engine::VoiceId voice) override { _voices.at(voice).paused = false; }
    void StopVoice(engine::VoiceId voice) override { _voices.erase(voice); }
    void SetVoiceVolume(engine::VoiceId voice, float volume) override { _voices.at(voice).volume = volume; }

    // Renders `seconds` of the mix (mono clips at the backend's rate); answers its peak.
    float Render(double seconds) {
        _owed += seconds * _rate;
        float peak = 0.f;
        for (; _owed >= 1; _owed -= 1) {
            float sum = 0.f;
            for (auto& [id, playing] : _voices) {
                const auto& samples = playing.clip->samples();
                if (playing.paused || samples.empty()) continue;
                if (playing.at >= samples.size()) {
                    if (!playing.loop) continue;
                    playing.at = 0;
                }
                sum += samples[playing.at++] * playing.volume;
            }
            peak = std::max(peak, std::fabs(sum));
        }
        _peak = std::max(_peak, peak);
        return peak;
    }
    // The peak of everything rendered so far.
    float peak() const { return _peak; }

  private:
    struct Playing {
        std::shared_ptr<engine::AudioClip> clip;
        float volume = 1.f;
        bool loop = false;
        bool paused = false;
        std::size_t at = 0;
    };
    int _rate;
    double _owed = 0;
    float _peak = 0.f;
    std::map<engine::VoiceId, Playing> _voices;
};

}  // namespace gunsim::test
