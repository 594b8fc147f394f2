#pragma once
// MixerAudioBackend: plays the engine's voices through SDL2_mixer, one mixer channel a voice
// (as many channels as the audio system lets voices sound at once).
// Each clip's 16-bit samples are converted once, by SDL's own converter, to the device's format,
// channels and rate.
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace hosts {

class MixerAudioBackend : public engine::AudioBackend {
  public:
    // Opens the audio device; throws std::runtime_error when there is none.
    MixerAudioBackend();
    ~MixerAudioBackend() override;

    void StartVoice(engine::VoiceId voice, const std::shared_ptr<engine::AudioClip>& clip, float volume,
                    bool loop) override;
    void PauseVoice(engine::VoiceId voice) override;
    void ResumeVoice(engine::VoiceId voice) override;
    void StopVoice(engine::VoiceId voice) override;
    void SetVoiceVolume(engine::VoiceId voice, float volume) override;

    // The clip as a device of `format`, `channels` and `rate` plays it; empty when SDL cannot
    // convert to that format.
    static std::vector<Uint8> DeviceSamples(const engine::AudioClip& clip, SDL_AudioFormat format,
                                            int channels, int rate);

  private:
    Mix_Chunk* ChunkOf(const std::shared_ptr<engine::AudioClip>& clip);
    int ChannelOf(engine::VoiceId voice) const;

    int _rate = 44100;
    int _deviceChannels = 2;
    Uint16 _format = AUDIO_S16SYS;
    struct Converted {
        std::weak_ptr<engine::AudioClip> clip;
        Mix_Chunk* chunk;
    };
    std::map<std::uint64_t, Converted> _chunks;
    std::map<engine::VoiceId, int> _channels;
};

}  // namespace hosts
