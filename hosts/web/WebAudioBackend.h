#pragma once
// WebAudioBackend: plays the engine's voices through the page's Web Audio context
// (page/audio.js), one buffer source a voice, as many at once as the audio system lets sound,
// volumes clamped to [0, 1], mono clips on both sides. A clip's samples go to the page once, as an audio buffer at the clip's own rate,
// which the browser resamples to the device's.
//
// NOTE: browsers keep audio locked until the person first touches the page; the page unlocks it
// then. Until then one-shot voices are dropped and looping ones wait to start.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace hosts {

class WebAudioBackend : public engine::AudioBackend {
  public:
    WebAudioBackend();
    ~WebAudioBackend() override;

    void StartVoice(engine::VoiceId voice, const std::shared_ptr<engine::AudioClip>& clip, float volume,
                    bool loop) override;
    void PauseVoice(engine::VoiceId voice) override;
    void ResumeVoice(engine::VoiceId voice) override;
    void StopVoice(engine::VoiceId voice) override;
    void SetVoiceVolume(engine::VoiceId voice, float volume) override;

    // A hidden page falls silent, as an app in the background does, and sounds again when shown.
    void SetPageVisible(bool visible);

  private:
    void Upload(const std::shared_ptr<engine::AudioClip>& clip);

    std::map<std::uint64_t, std::weak_ptr<engine::AudioClip>> _clips;
};

}  // namespace hosts
