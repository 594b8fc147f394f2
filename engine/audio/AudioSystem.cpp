#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

namespace {

Nanos LengthOf(const AudioClip& clip) {
    // Whole sample frames to nanoseconds without going through float, so that a clip of
    // 22050 frames at 44.1 kHz ends after exactly 0.5 s of simulated time.
    return static_cast<Nanos>(clip.frames()) * 1'000'000'000 / clip.frequency();
}

}  // namespace

AudioSystem::AudioSystem() : _backend(std::make_shared<HeadlessAudioBackend>()) {}

AudioSystem& AudioSystem::Current() {
    return Engine::Current().Service<AudioSystem>();
}

void AudioSystem::setBackend(std::shared_ptr<AudioBackend> backend) {
    if (!backend) throw std::invalid_argument("an audio backend is needed");
    if (!_voices.empty()) throw std::logic_error("the audio backend is set before any sound plays");
    _backend = std::move(backend);
}

VoiceId AudioSystem::Start(const AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale,
                           bool loop, bool oneShot) {
    Voice voice;
    voice.id = _nextId++;
    voice.source = &source;
    voice.clip = std::move(clip);
    voice.volumeScale = volumeScale;
    voice.loop = loop;
    voice.oneShot = oneShot;
    voice.startFrame = Engine::Current().clock().frame;
    _voices.push_back(voice);
    _backend->StartVoice(voice.id, voice.clip, VolumeOf(voice), loop);
    return voice.id;
}

void AudioSystem::Stop(VoiceId id) {
    auto found = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.id == id; });
    if (found == _voices.end()) return;
    _voices.erase(found);
    _backend->StopVoice(id);
}

void AudioSystem::StopAll(const AudioSource& source) {
    std::vector<VoiceId> ending;
    for (const auto& voice : _voices) {
        if (voice.source == &source) ending.push_back(voice.id);
    }
    for (VoiceId id : ending)
        Stop(id);
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
    for (auto& voice : _voices) {
        if (voice.source != &source || voice.paused == paused) continue;
        voice.paused = paused;
        if (paused) {
            _backend->PauseVoice(voice.id);
        } else {
            _backend->ResumeVoice(voice.id);
        }
    }
}

void AudioSystem::RefreshVolumes(const AudioSource& source) {
    for (const auto& voice : _voices) {
        if (voice.source == &source) _backend->SetVoiceVolume(voice.id, VolumeOf(voice));
    }
}

const AudioSystem::Voice* AudioSystem::MainVoiceOf(const AudioSource& source) const {
    for (const auto& voice : _voices) {
        if (voice.source == &source && !voice.oneShot) return &voice;
    }
    return nullptr;
}

bool AudioSystem::IsSounding(const AudioSource& source) const {
    return std::any_of(_voices.begin(), _voices.end(),
                       [&](const Voice& v) { return v.source == &source && !v.paused; });
}

bool AudioSystem::IsPaused(const AudioSource& source) const {
    return std::any_of(_voices.begin(), _voices.end(),
                       [&](const Voice& v) { return v.source == &source && v.paused; });
}

std::vector<std::string> AudioSystem::SoundingClipNames() const {
    std::vector<std::string> names;
    for (const auto& voice : _voices) {
        if (!voice.paused) names.push_back(voice.clip->name());
    }
    return names;
}

void AudioSystem::AfterLateUpdate() {
    const Clock& clock = Engine::Current().clock();
    std::vector<VoiceId> ended;
    for (auto& voice : _voices) {
        if (voice.paused || voice.startFrame == clock.frame) continue;
        const Nanos length = LengthOf(*voice.clip);
        voice.position += clock.unscaledDelta;
        if (voice.position < length) continue;
        if (voice.loop && length > 0) {
            voice.position %= length;
        } else if (voice.loop) {
            voice.position = 0;
        } else {
            ended.push_back(voice.id);
        }
    }
    for (VoiceId id : ended)
        Stop(id);
}

float AudioSystem::VolumeOf(const Voice& voice) const {
    if (voice.source->mute()) return 0.f;
    return Clamp01(voice.source->volume() * voice.volumeScale);
}

}  // namespace engine
