#pragma once
// AudioSource: a component that plays audio clips through the engine's audio system. It has one
// main clip, which Play starts, pauses and loops, and any number of one-shots, each its own
// voice, so that two shots fired in quick succession both sound in full. Playback follows the
// engine's unscaled clock: a non-looping clip ends after its length, a looping one only when
// stopped. Disabling the source or deactivating its object stops everything it plays.
//
//     source->setClip(theme);
//     source->Play();              // from the start, or on from a pause
//     source->PlayOneShot(shot);   // overlaps whatever is playing
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = default;
    // Ends whatever still sounds, so that no voice outlives its source.
    ~AudioSource() override;

    // The main clip. Setting another clip ends the main clip's playback.
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    void setClip(std::shared_ptr<AudioClip> clip);
    // In [0, 1]; applies at once to everything the source plays.
    float volume() const { return _volume; }
    void setVolume(float volume);
    // Whether the main clip repeats; read when Play starts it.
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    // Whether the main clip starts each time the source becomes enabled and active.
    bool playOnAwake() const { return _playOnAwake; }
    void setPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
    // A muted source keeps playing at volume 0.
    bool mute() const { return _mute; }
    void setMute(bool mute);

    // Plays the main clip from the start; on a paused source, resumes everything instead.
    void Play();
    // Plays `clip` once more on top of whatever sounds, at volume() times `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    // Holds the main clip and the one-shots where they are.
    void Pause();
    // Goes on from a Pause.
    void UnPause();
    // Ends the main clip and the one-shots; the main clip starts from 0 next time.
    void Stop();
    // True while the main clip or a one-shot sounds (false while paused).
    bool isPlaying() const;
    // Seconds into the main clip, 0 when it is not playing or paused.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Playing needs an enabled source on an active object of a loaded scene.
    bool CanPlay() const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.f;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _mute = false;
};

}  // namespace engine
