#include "hosts/desktop/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"

namespace hosts {

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        throw std::runtime_error(std::string("cannot open the audio device: ") + Mix_GetError());
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    _rate = frequency;
    Mix_AllocateChannels(48);
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, converted] : _chunks) {
        std::free(converted.chunk->abuf);
        converted.chunk->abuf = nullptr;
        Mix_FreeChunk(converted.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Linear resampling to the device rate; mono clips play on both sides.
Mix_Chunk* MixerAudioBackend::ChunkOf(const std::shared_ptr<engine::AudioClip>& clip) {
    auto found = _chunks.find(clip->GetInstanceID());
    if (found != _chunks.end()) return found->second.chunk;
    const auto& samples = clip->samples();
    const int channels = clip->channels();
    const std::size_t frames = clip->frames();
    const double step = static_cast<double>(clip->frequency()) / _rate;
    const std::size_t outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames) / step));
    auto* buffer =
        static_cast<Sint16*>(std::malloc(std::max<std::size_t>(1, outFrames) * 2 * sizeof(Sint16)));
    for (std::size_t i = 0; i < outFrames; ++i) {
        double at = static_cast<double>(i) * step;
        std::size_t a = std::min(frames - 1, static_cast<std::size_t>(at));
        std::size_t b = std::min(frames - 1, a + 1);
        float t = static_cast<float>(at - static_cast<double>(a));
        for (int side = 0; side < 2; ++side) {
            int source = std::min(side, channels - 1);
            float v =
                samples[a * static_cast<std::size_t>(channels) + static_cast<std::size_t>(source)] * (1 - t) +
                samples[b * static_cast<std::size_t>(channels) + static_cast<std::size_t>(source)] * t;
            buffer[i * 2 + static_cast<std::size_t>(side)] =
                static_cast<Sint16>(std::clamp(v, -1.f, 1.f) * 32767.f);
        }
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buffer),
                                         static_cast<Uint32>(outFrames * 2 * sizeof(Sint16)));
    _chunks[clip->GetInstanceID()] = {clip, chunk};
    return chunk;
}

int MixerAudioBackend::ChannelOf(engine::VoiceId voice) const {
    auto found = _channels.find(voice);
    return found == _channels.end() ? -1 : found->second;
}

void MixerAudioBackend::StartVoice(engine::VoiceId voice, const std::shared_ptr<engine::AudioClip>& clip,
                                   float volume, bool loop) {
    if (!clip || clip->frames() == 0) return;
    int channel = Mix_PlayChannel(-1, ChunkOf(clip), loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: the voice stays silent
    for (auto it = _channels.begin(); it != _channels.end();) {
        it = it->second == channel ? _channels.erase(it) : std::next(it);
    }
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    _channels[voice] = channel;
}

void MixerAudioBackend::PauseVoice(engine::VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::ResumeVoice(engine::VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void MixerAudioBackend::StopVoice(engine::VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _channels.erase(voice);
}

void MixerAudioBackend::SetVoiceVolume(engine::VoiceId voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    }
}

}  // namespace hosts
