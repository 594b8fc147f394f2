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

// The stretch of time the limit looks at, around each voice's place on the engine's clock: a
// device may play up to one output buffer and a frame behind it, and the gain set now holds
// until a later frame sets the next one, so it covers what plays in the tenth of a second ahead.
constexpr std::ptrdiff_t kBlocksBehind = 5;  // 50 ms
constexpr std::ptrdiff_t kBlocksAhead = 10;  // 100 ms
// Volume rises smaller than this wait, so that a limited mix does not flood the backend.
constexpr float kVolumeStep = 0.01f;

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
    voice.peaks = PeaksOf(voice.clip);
    voice.silent = std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.silent; }) >=
                   kVoiceLimit;
    _voices.push_back(voice);
    LimitMix();
    return voice.id;
}

std::shared_ptr<const PeakEnvelope> AudioSystem::PeaksOf(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return nullptr;
    KnownClip& known = _peaks[clip.get()];
    if (known.clip.expired() || known.clip.lock() != clip) {
        known.clip = clip;
        known.peaks = std::make_shared<const PeakEnvelope>(*clip);
    }
    return known.peaks;
}

void AudioSystem::LimitMix() {
    // The loudest the voices can get together in any 10 ms block of the stretch looked at.
    float bound = 0.f;
    for (std::ptrdiff_t offset = -kBlocksBehind; offset <= kBlocksAhead; ++offset) {
        float sum = 0.f;
        for (const auto& voice : _voices) {
            if (voice.paused || voice.silent || !voice.peaks) continue;
            const std::ptrdiff_t block = static_cast<std::ptrdiff_t>(voice.position / PeakEnvelope::kBlock);
            sum += VolumeOf(voice) * voice.peaks->At(block + offset, voice.loop);
        }
        bound = std::max(bound, sum);
    }
    _mixGain = bound > kMixCeiling ? kMixCeiling / bound : 1.f;
    for (auto& voice : _voices) {
        if (voice.silent) continue;
        const float volume = VolumeOf(voice) * _mixGain;
        if (voice.sentVolume < 0) {
            voice.sentVolume = volume;
            _backend->StartVoice(voice.id, voice.clip, volume, voice.loop);
            continue;
        }
        // Down at once; up in steps, or all the way once the limit lets go.
        const bool change = volume < voice.sentVolume || volume - voice.sentVolume >= kVolumeStep ||
                            (_mixGain == 1.f && volume != voice.sentVolume);
        if (!change) continue;
        voice.sentVolume = volume;
        _backend->SetVoiceVolume(voice.id, volume);
    }
}

void AudioSystem::Stop(VoiceId id) {
    auto found = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.id == id; });
    if (found == _voices.end()) return;
    const bool silent = found->silent;
    _voices.erase(found);
    if (!silent) _backend->StopVoice(id);
    LimitMix();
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
    std::vector<VoiceId> changed;
    for (auto& voice : _voices) {
        if (voice.source != &source || voice.paused == paused) continue;
        voice.paused = paused;
        if (!voice.silent) changed.push_back(voice.id);
    }
    // Voices that come back are counted in the mix before they sound again.
    if (!paused) LimitMix();
    for (VoiceId id : changed) {
        if (paused) {
            _backend->PauseVoice(id);
        } else {
            _backend->ResumeVoice(id);
        }
    }
    if (paused) LimitMix();
}

void AudioSystem::RefreshVolumes(const AudioSource&) {
    LimitMix();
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
    LimitMix();
}

float AudioSystem::VolumeOf(const Voice& voice) const {
    if (voice.source->mute()) return 0.f;
    return Clamp01(voice.source->volume() * voice.volumeScale);
}

}  // namespace engine
