/*
 * Turns each call made on the audio backend into one line of text at the end of a public list,
 * which tests compare whole or clear partway to look at later events only. Nothing is played, and
 * voice numbers are not checked against earlier starts.
 */
#pragma once
// A backend for tests that writes down every voice event, in order, as short lines:
// "start 1 shot 0.50 once", "pause 1", "resume 1", "stop 1", "volume 1 0.25".
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace gunsim::test {

class RecordingAudioBackend : public engine::AudioBackend {
  public:
    void StartVoice(engine::VoiceId voice, const std::shared_ptr<engine::AudioClip>& clip, float volume,
                    bool loop) override {
        events.push_back("start " + std::to_string(voice) + " " + clip->name() + " " + Volume(volume) +
                         (loop ? " loop" : " once"));
    }
    void PauseVoice(engine::VoiceId voice) override { events.push_back("pause " + std::to_string(voice)); }
    void ResumeVoice(engine::VoiceId voice) override { events.push_back("resume " + std::to_string(voice)); }
    void StopVoice(engine::VoiceId voice) override { events.push_back("stop " + std::to_string(voice)); }
    void SetVoiceVolume(engine::VoiceId voice, float volume) override {
        events.push_back("volume " + std::to_string(voice) + " " + Volume(volume));
    }

    std::vector<std::string> events;

  private:
    // Two fixed decimals give lines that compare exactly: 0.5 becomes "0.50". snprintf cuts longer
    // text to the 15 characters that fit.
    static std::string Volume(float volume) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", volume);
        return text;
    }
};

}  // namespace gunsim::test
