#pragma once
// HeadlessAudioBackend: the backend of a run without a sound device (the headless host, tests,
// CI). It keeps the table a mixer would keep (which voices exist, their clips, volumes and
// pause state) and mixes nothing.
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class HeadlessAudioBackend : public AudioBackend {
  public:
    // What the device would be playing for one voice.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float volume = 1.f;
        bool loop = false;
        bool paused = false;
    };

    void StartVoice(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void PauseVoice(VoiceId voice) override;
    void ResumeVoice(VoiceId voice) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;

    // The voices that exist now, by id.
    const std::map<VoiceId, Voice>& voices() const { return _voices; }

  private:
    std::map<VoiceId, Voice> _voices;
};

}  // namespace engine
