// SoundManager: every sound of the toy. Named interface and weapon effects play as one-shots
// on one source (overlapping), a weapon's own shot sound likewise, the stun gun's crackle on
// the loop source, and the lobby music on the music source while the weapon lists show. All
// of it honours the user's "sound" setting (1 on, a missing key reads as on).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "foundation/SingletonMono.h"

namespace game {

class SoundManager : public SingletonMono<SoundManager> {
  public:
    // --- editor content ---
    std::shared_ptr<engine::AudioClip> themeLobby;
    engine::Ref<engine::AudioSource> themeAudio;
    // The named effects; each clip's name is its key ("button_click", "Button_X", "empty",
    // "bullet_drop", "reload").
    std::vector<std::shared_ptr<engine::AudioClip>> sfx;
    engine::Ref<engine::AudioSource> stunEffectAudio;

    // --- run time ---
    // Sources whose volume follows IsSound; each added the first time it plays.
    std::vector<engine::Ref<engine::AudioSource>> lstAudios;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> audioDic;
    bool isSound = true;
    // The one-shot source: the one on this manager's object, found on first use.
    engine::Ref<engine::AudioSource> effectAudio;

    // Indexes the effects by name, then sets the lobby music. Two effects of one name are an
    // error that leaves the rest out and the music unchecked.
    void Start() override;

    bool IsSound() const;
    // Stores the setting and turns every registered source up (1) or down (0).
    void setIsSound(bool value);

    void PlayButtonSound();
    // For the close buttons of the interface.
    void OnClickClose();
    // A named effect as a one-shot; an unknown name plays nothing.
    void PlaySound(const std::string& sound_name);
    void PlaySound(std::shared_ptr<engine::AudioClip> audioclip);
    // Starts `audioclip` afresh on the loop source, or stops that source. With the setting off
    // nothing is started or stopped.
    void PlaySoundLoop(std::shared_ptr<engine::AudioClip> audioclip, bool isActive);
    // The music pauses while a weapon is in hand and otherwise follows the setting.
    void CheckAndPlayTheme();

  private:
    engine::AudioSource* Effect();
    void Register(const engine::Ref<engine::AudioSource>& source);
};

}  // namespace game
