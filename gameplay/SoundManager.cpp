/*
 * Plays effects, the stun loop and the lobby music, each on its own source, and keeps them in step
 * with the stored sound setting. A play request reads the setting first, then registers its source
 * in lstAudios, the list through which setIsSound changes the volume of sources already in use.
 */
#include "gameplay/SoundManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/GameManager.h"

namespace game {

void SoundManager::Start() {
    for (const auto& clip : sfx) {
        // emplace does not overwrite, so a second clip of the same name is noticed here and the
        // first one keeps its entry.
        if (!audioDic.emplace(clip->name(), clip).second) {
            throw std::invalid_argument("SoundManager: two effects are named " + clip->name());
        }
    }
    CheckAndPlayTheme();
}

bool SoundManager::IsSound() const {
    return engine::PlayerPrefs::GetInt("sound", 1) == 1;
}

void SoundManager::setIsSound(bool value) {
    if (value == isSound) return;
    isSound = value;
    engine::PlayerPrefs::SetInt("sound", value ? 1 : 0);
    for (const auto& source : lstAudios) {
        if (source) source->setVolume(value ? 1.f : 0.f);
    }
}

void SoundManager::PlayButtonSound() {
    PlaySound("button_click");
}

void SoundManager::OnClickClose() {
    PlaySound("Button_X");
}

void SoundManager::PlaySound(const std::string& sound_name) {
    if (!IsSound()) return;
    // The source is fetched before the name is looked up, so a missing source raises an error even
    // for an unknown name.
    engine::AudioSource* source = Effect();
    auto found = audioDic.find(sound_name);
    if (found == audioDic.end()) return;
    Register(source);
    source->PlayOneShot(found->second);
}

void SoundManager::PlaySound(std::shared_ptr<engine::AudioClip> audioclip) {
    if (!IsSound()) return;
    engine::AudioSource* source = Effect();
    Register(source);
    source->PlayOneShot(std::move(audioclip));
}

void SoundManager::PlaySoundLoop(std::shared_ptr<engine::AudioClip> audioclip, bool isActive) {
    if (!IsSound()) return;
    if (!isActive) {
        stunEffectAudio->Stop();
        return;
    }
    Register(stunEffectAudio);
    stunEffectAudio->setClip(std::move(audioclip));
    stunEffectAudio->Play();
}

void SoundManager::CheckAndPlayTheme() {
    if (GameManager::Instance()->ScreenState() == Common::ScreenState::GAMEPLAY) {
        // Returns before the clip is set again, so the lobby music is only paused during play.
        if (themeAudio) themeAudio->Pause();
        return;
    }
    if (!themeLobby || !themeAudio) return;
    // Registered even when the setting is off, so that later volume changes reach the music as
    // well.
    Register(themeAudio);
    themeAudio->setClip(themeLobby);
    if (IsSound()) {
        themeAudio->Play();
    } else {
        themeAudio->Pause();
    }
}

engine::AudioSource* SoundManager::Effect() {
    if (!effectAudio) effectAudio = GetComponent<engine::AudioSource>();
    if (!effectAudio) throw std::logic_error("SoundManager: no audio source on " + gameObject()->name());
    return effectAudio.get();
}

void SoundManager::Register(const engine::Ref<engine::AudioSource>& source) {
    // A source is played many times but listed once.
    if (std::find(lstAudios.begin(), lstAudios.end(), source) == lstAudios.end()) lstAudios.push_back(source);
}

}  // namespace game
