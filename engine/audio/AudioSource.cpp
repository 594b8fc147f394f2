/*
 * Passes a source's requests to the current engine's audio system, which owns the voices and their
 * positions; the source itself keeps only its settings. Without a current engine, stopping and
 * pausing do nothing and the queries report silence. Starting a sound goes through CanPlay
 * instead.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/log/Log.h"

namespace engine {

AudioSource::~AudioSource() {
    // Voices hold a plain pointer to their source and read its volume whenever the mix is worked
    // out, so none may remain.
    Stop();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    _clip = std::move(clip);
    if (!Engine::HasCurrent()) return;
    auto& audio = AudioSystem::Current();
    // Only the main voice ends; one-shots play on, and the new clip waits for Play.
    if (const auto* main = audio.MainVoiceOf(*this)) audio.Stop(main->id);
}

void AudioSource::setVolume(float volume) {
    _volume = Clamp01(volume);
    if (Engine::HasCurrent()) AudioSystem::Current().RefreshVolumes(*this);
}

void AudioSource::setMute(bool mute) {
    _mute = mute;
    if (Engine::HasCurrent()) AudioSystem::Current().RefreshVolumes(*this);
}

void AudioSource::Play() {
    // The clip is tested first, so a source without one stays quiet without a warning.
    if (!_clip || !CanPlay()) return;
    auto& audio = AudioSystem::Current();
    // IsPaused is also true for a lone paused one-shot, so a main voice must exist too; otherwise
    // the main clip starts afresh.
    if (audio.IsPaused(*this) && audio.MainVoiceOf(*this)) {
        UnPause();
        return;
    }
    // Keeps at most one main voice per source, as MainVoiceOf returns the first it finds.
    if (const auto* main = audio.MainVoiceOf(*this)) audio.Stop(main->id);
    audio.Start(*this, _clip, 1.f, _loop, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot on '" + name() + "' was given no clip", this);
        return;
    }
    if (!CanPlay()) return;
    AudioSystem::Current().Start(*this, std::move(clip), volumeScale, false, true);
}

void AudioSource::Pause() {
    if (Engine::HasCurrent()) AudioSystem::Current().SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (Engine::HasCurrent()) AudioSystem::Current().SetPaused(*this, false);
}

void AudioSource::Stop() {
    if (Engine::HasCurrent()) AudioSystem::Current().StopAll(*this);
}

bool AudioSource::isPlaying() const {
    return Engine::HasCurrent() && AudioSystem::Current().IsSounding(*this);
}

float AudioSource::time() const {
    if (!Engine::HasCurrent()) return 0.f;
    const auto* main = AudioSystem::Current().MainVoiceOf(*this);
    // The position wraps with a looping clip, so this falls back at each repeat.
    return main ? static_cast<float>(NanosToSeconds(main->position)) : 0.f;
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::CanPlay() const {
    if (enabled() && gameObject() && gameObject()->activeInHierarchy()) return true;
    Log::Warning("audio source on '" + name() + "' is disabled or inactive and plays nothing", this);
    return false;
}

}  // namespace engine
