/*
 * Keeps one table entry per voice id, changed by each call; pausing, resuming or setting the
 * volume of an id not in the table does nothing.
 */
#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

void HeadlessAudioBackend::StartVoice(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float volume,
                                      bool loop) {
    // Starting an id already in the table replaces its whole entry, so a paused voice becomes
    // unpaused.
    _voices[voice] = Voice{clip, volume, loop, false};
}

void HeadlessAudioBackend::PauseVoice(VoiceId voice) {
    if (auto found = _voices.find(voice); found != _voices.end()) found->second.paused = true;
}

void HeadlessAudioBackend::ResumeVoice(VoiceId voice) {
    if (auto found = _voices.find(voice); found != _voices.end()) found->second.paused = false;
}

void HeadlessAudioBackend::StopVoice(VoiceId voice) {
    _voices.erase(voice);
}

void HeadlessAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    if (auto found = _voices.find(voice); found != _voices.end()) found->second.volume = volume;
}

}  // namespace engine
