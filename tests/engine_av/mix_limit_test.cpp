// The mix of many sounds at once, as rapid fire makes it: it stays under full scale instead of
// clipping, and a sound on its own keeps its level.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "tests/engine_av/MixingAudioBackend.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

constexpr int kRate = 8000;

// `seconds` of a buzz at `peak` that starts `delay` seconds in and dies away.
std::shared_ptr<AudioClip> Burst(const std::string& name, double seconds, double delay, float peak) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate - delay;
        if (t < 0) continue;
        const double buzz = std::sin(2 * 3.14159265358979 * 200 * t) >= 0 ? 1 : -1;
        samples[i] = static_cast<float>(peak * buzz * std::exp(-t / 0.08));
    }
    return std::make_shared<AudioClip>(name, kRate, 1, std::move(samples));
}

class MixLimitTest : public gunsim::test::EngineTest {
  public:
    void SetUp() override {
        EngineTest::SetUp();
        backend = std::make_shared<gunsim::test::MixingAudioBackend>(kRate);
        AudioSystem::Current().setBackend(backend);
        auto* speaker = GameObject::Create("speaker");
        gun = speaker->AddComponent<AudioSource>();
        gun->setPlayOnAwake(false);
        music = speaker->AddComponent<AudioSource>();
        music->setPlayOnAwake(false);
    }
    // Frames of 1/60 s, the device rendering alongside; answers the peak heard.
    float Play(double seconds, const std::function<void(int)>& eachFrame = {}) {
        float peak = 0.f;
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int frame = 0; frame < frames; ++frame) {
            if (eachFrame) eachFrame(frame);
            Frames(1);
            peak = std::max(peak, backend->Render(1.0 / 60));
        }
        return peak;
    }

    std::shared_ptr<gunsim::test::MixingAudioBackend> backend;
    AudioSource* gun = nullptr;
    AudioSource* music = nullptr;
    std::shared_ptr<AudioClip> shot = Burst("shot", 0.4, 0, 0.92f);
    // The casing lands a while after the shot.
    std::shared_ptr<AudioClip> casing = Burst("bullet_drop", 0.3, 0.12, 0.8f);
};

TEST_F(MixLimitTest, RapidFireStaysUnderFullScaleAndALoneShotKeepsItsLevel) {
    const float lone = Play(0.5, [&](int frame) {
        if (frame == 0) gun->PlayOneShot(shot);
    });
    EXPECT_NEAR(lone, AudioSystem::kMixCeiling, 0.03) << "a lone shot is only trimmed to the ceiling";
    Play(0.5);
    EXPECT_EQ(AudioSystem::Current().mixGain(), 1.f) << "the limit lets go once the sounds end";

    // Ten shots a second with their casings, over looping music.
    music->setLoop(true);
    music->setVolume(0.5f);
    music->setClip(Burst("theme", 1.0, 0, 0.8f));
    music->Play();
    const float rapid = Play(3, [&](int frame) {
        if (frame % 6 != 0) return;
        gun->PlayOneShot(shot);
        gun->PlayOneShot(casing);
    });
    EXPECT_LE(rapid, AudioSystem::kMixCeiling + 1e-3f) << "the mix does not clip";
    EXPECT_GT(rapid, 0.6f) << "and is not squashed far below it";
}

}  // namespace
