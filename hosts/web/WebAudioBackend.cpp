#include "hosts/web/WebAudioBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace hosts {

namespace {

// clang-format off
EM_JS(void, audio_open, (int voices), {
    GS.audio.open(voices);
});
EM_JS(void, audio_close, (), {
    GS.audio.close();
});
EM_JS(void, audio_clip, (double id, const std::int16_t* pcm, int frames, int channels, int rate), {
    GS.audio.clip(id, HEAP16.subarray(pcm >> 1, (pcm >> 1) + frames * channels), frames, channels, rate);
});
EM_JS(void, audio_drop_clip, (double id), {
    GS.audio.dropClip(id);
});
EM_JS(void, audio_start, (double voice, double clip, float volume, int loop), {
    GS.audio.start(voice, clip, volume, loop);
});
EM_JS(void, audio_pause, (double voice), {
    GS.audio.pause(voice);
});
EM_JS(void, audio_resume, (double voice), {
    GS.audio.resume(voice);
});
EM_JS(void, audio_stop, (double voice), {
    GS.audio.stop(voice);
});
EM_JS(void, audio_volume, (double voice, float volume), {
    GS.audio.volume(voice, volume);
});
EM_JS(void, audio_visible, (int visible), {
    GS.audio.visible(visible);
});
// clang-format on

float Clamped(float volume) {
    return std::clamp(volume, 0.f, 1.f);
}

}  // namespace

WebAudioBackend::WebAudioBackend() {
    audio_open(engine::AudioSystem::kVoiceLimit);
}

WebAudioBackend::~WebAudioBackend() {
    audio_close();
}

void WebAudioBackend::Upload(const std::shared_ptr<engine::AudioClip>& clip) {
    const std::uint64_t id = clip->GetInstanceID();
    if (_clips.contains(id)) return;
    // Clips that no longer live are let go whenever a new one arrives.
    for (auto it = _clips.begin(); it != _clips.end();) {
        if (it->second.expired()) {
            audio_drop_clip(static_cast<double>(it->first));
            it = _clips.erase(it);
        } else {
            ++it;
        }
    }
    // The 16-bit samples as they are: the page scales them as it fills its buffer (a float copy
    // here would be one more pass over a piece of music's millions of samples, in the frame it
    // starts in).
    audio_clip(static_cast<double>(id), clip->pcm().data(), static_cast<int>(clip->frames()),
               clip->channels(), clip->frequency());
    _clips.emplace(id, clip);
}

void WebAudioBackend::StartVoice(engine::VoiceId voice, const std::shared_ptr<engine::AudioClip>& clip,
                                 float volume, bool loop) {
    // Nothing to play, so the page never hears of this voice, though later calls for it are still
    // passed on.
    if (!clip || clip->frames() == 0) return;
    Upload(clip);
    audio_start(static_cast<double>(voice), static_cast<double>(clip->GetInstanceID()), Clamped(volume),
                loop ? 1 : 0);
}

void WebAudioBackend::PauseVoice(engine::VoiceId voice) {
    audio_pause(static_cast<double>(voice));
}

void WebAudioBackend::ResumeVoice(engine::VoiceId voice) {
    audio_resume(static_cast<double>(voice));
}

void WebAudioBackend::StopVoice(engine::VoiceId voice) {
    audio_stop(static_cast<double>(voice));
}

// Clamped as in StartVoice, so a volume of 1.5 reaches the page as 1 by either way.
void WebAudioBackend::SetVoiceVolume(engine::VoiceId voice, float volume) {
    audio_volume(static_cast<double>(voice), Clamped(volume));
}

void WebAudioBackend::SetPageVisible(bool visible) {
    audio_visible(visible ? 1 : 0);
}

}  // namespace hosts
