/*
 * Plays the engine's voices through SDL_mixer. StartVoice has the clip converted to the device's
 * own format, kept as a chunk under the clip's instance ID so that later starts reuse it, and
 * plays it on a free mixer channel. The map from voice to channel is what pausing, resuming,
 * stopping and volume changes go by; for a voice without a channel they do nothing.
 */
#include "hosts/desktop/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace hosts {

// Either failure throws, with the library's own error text.
MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        throw std::runtime_error(std::string("cannot open the audio device: ") + Mix_GetError());
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with other values than those asked for, and clips are converted
    // to what it really has.
    Mix_QuerySpec(&frequency, &format, &channels);
    _rate = frequency;
    _format = format;
    _deviceChannels = channels;
    Mix_AllocateChannels(engine::AudioSystem::kVoiceLimit);
}

// Channels are halted first, since they read from the chunks freed next; the chunks go before the
// mixer closes.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, converted] : _chunks) {
        // Mix_QuickLoad_RAW leaves the buffer with its caller, so Mix_FreeChunk would not free it.
        std::free(converted.chunk->abuf);
        converted.chunk->abuf = nullptr;
        Mix_FreeChunk(converted.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Gives an empty result when the stream cannot be made or refuses the samples.
std::vector<Uint8> MixerAudioBackend::DeviceSamples(const engine::AudioClip& clip, SDL_AudioFormat format,
                                                    int channels, int rate) {
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), format,
                           static_cast<Uint8>(channels), rate);
    if (!stream) return {};
    const std::vector<std::int16_t>& pcm = clip.pcm();
    // The resampler keeps back the last few hundred frames even when flushed: silence after the
    // clip pushes them out, and the result is cut back to the clip's length.
    const std::vector<std::int16_t> tail(static_cast<std::size_t>(2048 * clip.channels()), 0);
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    // Rounded in frames before turning into bytes, so the cut never splits a frame: 1000 frames at
    // 22050 Hz become 2000 at 44100, or 8000 bytes in 16-bit stereo.
    const auto length =
        static_cast<std::size_t>(std::llround(static_cast<double>(clip.frames()) * rate / clip.frequency())) *
        frameBytes;
    std::vector<Uint8> out;
    if (SDL_AudioStreamPut(stream, pcm.data(), static_cast<int>(pcm.size() * sizeof(std::int16_t))) == 0 &&
        SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size() * sizeof(std::int16_t))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        // The converter hands out what it has in pieces: read until it has no more.
        for (int available; (available = SDL_AudioStreamAvailable(stream)) > 0;) {
            const std::size_t at = out.size();
            out.resize(at + static_cast<std::size_t>(available));
            const int got = SDL_AudioStreamGet(stream, out.data() + at, available);
            // Shrinks to what really came, as a read may give less than announced, or -1 on error.
            out.resize(at + static_cast<std::size_t>(std::max(0, got)));
            if (got <= 0) break;
        }
        out.resize(std::min(out.size(), length));
    }
    SDL_FreeAudioStream(stream);
    return out;
}

// `clip` must not be null. A failed conversion is not stored, so the next start tries again.
Mix_Chunk* MixerAudioBackend::ChunkOf(const std::shared_ptr<engine::AudioClip>& clip) {
    auto found = _chunks.find(clip->GetInstanceID());
    if (found != _chunks.end()) return found->second.chunk;
    std::vector<Uint8> converted = DeviceSamples(*clip, _format, _deviceChannels, _rate);
    if (converted.empty()) return nullptr;
    // The chunk owns a malloc'ed copy, freed with it below.
    auto* buffer = static_cast<Uint8*>(std::malloc(converted.size()));
    if (!buffer) return nullptr;
    std::memcpy(buffer, converted.data(), converted.size());
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(converted.size()));
    if (!chunk) {
        std::free(buffer);
        return nullptr;
    }
    _chunks[clip->GetInstanceID()] = {clip, chunk};
    return chunk;
}

// -1 stands for a voice that was not started, was refused or was stopped.
int MixerAudioBackend::ChannelOf(engine::VoiceId voice) const {
    auto found = _channels.find(voice);
    return found == _channels.end() ? -1 : found->second;
}

void MixerAudioBackend::StartVoice(engine::VoiceId voice, const std::shared_ptr<engine::AudioClip>& clip,
                                   float volume, bool loop) {
    if (!clip || clip->frames() == 0) return;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    // The mixer picks a free channel; a paused one still counts as taken. The last argument is the
    // number of repeats, -1 being endless.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;  // the device refused it: the voice stays silent
    // A voice that played to its end leaves its entry behind. If voice 7 ended on channel 3 and
    // voice 9 now gets it, a later StopVoice(7) would silence voice 9 without this.
    for (auto it = _channels.begin(); it != _channels.end();) {
        it = it->second == channel ? _channels.erase(it) : std::next(it);
    }
    // A channel keeps the volume of its previous sound, so it is set on each start: 0.5 becomes 64
    // of 128.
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
    // Forgotten at once, so later calls for this voice cannot reach whatever plays on the channel
    // next.
    _channels.erase(voice);
}

// Nothing is remembered for a voice without a channel; StartVoice brings its own volume.
void MixerAudioBackend::SetVoiceVolume(engine::VoiceId voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    }
}

}  // namespace hosts
