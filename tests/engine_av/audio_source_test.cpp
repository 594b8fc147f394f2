// Audio sources on the engine clock: overlapping one-shots, pause and resume, loops, stop,
// volume, and what the backend is told.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "tests/engine_av/RecordingAudioBackend.h"
#include "tests/harness/Harness.h"

using namespace engine;
using Events = std::vector<std::string>;
using Names = std::vector<std::string>;

namespace {

// A silent clip of `seconds` at 100 frames per second.
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    // All samples are zero. Half a second gives 50 of them; the cast drops any fraction of a
    // frame.
    return std::make_shared<AudioClip>(name, 100, 1, std::vector<float>(static_cast<size_t>(seconds * 100)));
}

class AudioSourceTest : public gunsim::test::EngineTest {
  public:
    void SetUp() override {
        EngineTest::SetUp();
        backend = std::make_shared<gunsim::test::RecordingAudioBackend>();
        // Has to come before the first sound, since the system refuses a new backend once
        // something plays.
        AudioSystem::Current().setBackend(backend);
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        // Keeps the source quiet until a test asks for sound, so that the recorded events hold
        // only what the test caused.
        source->setPlayOnAwake(false);
    }
    Names Sounding() const { return AudioSystem::Current().SoundingClipNames(); }

    std::shared_ptr<gunsim::test::RecordingAudioBackend> backend;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsAfterItsLength) {
    auto shot = Clip("shot", 0.5);
    source->PlayOneShot(shot);
    Frames(12);
    source->PlayOneShot(shot, 0.5f);
    EXPECT_EQ(Sounding(), (Names{"shot", "shot"}));
    Frames(17);  // 29 frames: the first shot has 1/60 s left
    EXPECT_EQ(Sounding().size(), 2u);
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"shot"});
    EXPECT_TRUE(source->isPlaying());
    // The second shot began at frame 12 and lasts 30 frames, so it ends at frame 42: 12 + 17 + 1 +
    // 12.
    Frames(12);
    EXPECT_TRUE(Sounding().empty());
    EXPECT_FALSE(source->isPlaying());
    // The backend is sent a stop even for a voice that simply ran out, and each one-shot has a
    // voice number of its own.
    EXPECT_EQ(backend->events,
              (Events{"start 1 shot 1.00 once", "start 2 shot 0.50 once", "stop 1", "stop 2"}));
}

TEST_F(AudioSourceTest, ASoundStartedInsideAFrameCountsFromThatFrame) {
    struct Shooter : Component {
        std::shared_ptr<AudioClip> shot;
        void Update() override {
            // The exchange empties the field as it hands the clip over, so later updates play
            // nothing.
            if (shot) GetComponent<AudioSource>()->PlayOneShot(std::exchange(shot, nullptr));
        }
    };
    source->gameObject()->AddComponent<Shooter>()->shot = Clip("shot", 0.5);
    Frames(1);  // played in this frame's Update, at its time
    Frames(29);
    // The sound starts at the time of frame 1 and lasts 30 frames. After 30 frames only 29 have
    // passed since then, so it ends with the 31st.
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayGoesOnFromIt) {
    source->setClip(Clip("theme", 2.0));
    source->Play();
    source->PlayOneShot(Clip("click", 0.1));
    // Three frames, half the length of the click, so both voices are still running when the pause
    // comes.
    RunFor(0.05);
    source->Pause();
    RunFor(1.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.05, 1e-6);
    EXPECT_EQ(AudioSystem::Current().voices().size(), 2u);  // paused, not ended

    source->Play();  // on a paused source: resume, not restart
    EXPECT_TRUE(source->isPlaying());
    RunFor(1.0);
    EXPECT_NEAR(source->time(), 1.05, 1e-6);
    // The click had 0.05 s left when it was resumed and has ended; the theme stands at 0.05 + 1.0
    // s.
    EXPECT_EQ(Sounding(), Names{"theme"});
    source->Pause();
    source->UnPause();
    RunFor(1.0);
    // Another second would take the theme to 2.05 s, past its 2 s, so it has ended and its time
    // reads 0 again.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
    // Pausing acts on all voices of the source: the first pause and resume name both, the second
    // only the theme, as the click was already stopped.
    EXPECT_EQ(backend->events,
              (Events{"start 1 theme 1.00 once", "start 2 click 1.00 once", "pause 1", "pause 2", "resume 1",
                      "resume 2", "stop 2", "pause 1", "resume 1", "stop 1"}));
}

TEST_F(AudioSourceTest, LoopOnlyEndsWhenStopped) {
    source->setClip(Clip("crackle", 0.5));
    source->setLoop(true);
    source->Play();
    RunFor(10.1);
    EXPECT_TRUE(source->isPlaying());
    // 10.1 s is 20 loops of 0.5 s plus 0.1 s; time() gives the place within the loop.
    EXPECT_NEAR(source->time(), 0.1, 1e-3);  // wrapped, 20 loops in

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
    EXPECT_TRUE(AudioSystem::Current().voices().empty());
    source->Play();  // from the start again
    // Playing again after a stop takes a new voice number instead of reusing the old one.
    EXPECT_EQ(backend->events, (Events{"start 1 crackle 1.00 loop", "stop 1", "start 2 crackle 1.00 loop"}));
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsAndAnotherClipEndsTheOldOne) {
    auto theme = Clip("theme", 5.0);
    source->setClip(theme);
    source->Play();
    RunFor(1.0);
    source->Play();
    EXPECT_EQ(source->time(), 0.f);
    // Counts as the same because it is the very same clip object, so the voice is left alone and
    // no event is sent.
    source->setClip(theme);  // the same clip again keeps it going
    RunFor(1.0);
    EXPECT_TRUE(source->isPlaying());
    source->setClip(Clip("other", 5.0));
    EXPECT_FALSE(source->isPlaying());
    // Restarting stops voice 1 and starts voice 2. Setting another clip only stops: there is no
    // third start without a Play.
    EXPECT_EQ(backend->events,
              (Events{"start 1 theme 1.00 once", "stop 1", "start 2 theme 1.00 once", "stop 2"}));
}

TEST_F(AudioSourceTest, VolumeAndMuteReachEveryVoiceAtOnce) {
    source->setClip(Clip("theme", 5.0));
    source->Play();
    source->PlayOneShot(Clip("shot", 1.0), 0.5f);
    // Drops the two start lines, leaving only the volume changes to compare.
    backend->events.clear();
    source->setVolume(0.5f);
    source->setMute(true);
    source->setMute(false);
    source->setVolume(3.f);  // clamped to 1
    // A voice's volume is the source's times the one-shot's own scale: 0.5 gives 0.50 for the
    // theme and 0.5 × 0.5 = 0.25 for the shot. Mute sends 0 but keeps the source's volume, so
    // unmuting brings both values back.
    EXPECT_EQ(backend->events, (Events{"volume 1 0.50", "volume 2 0.25", "volume 1 0.00", "volume 2 0.00",
                                       "volume 1 0.50", "volume 2 0.25", "volume 1 1.00", "volume 2 0.50"}));
    EXPECT_EQ(source->volume(), 1.f);
}

TEST_F(AudioSourceTest, OnlyAnActiveEnabledSourcePlaysAndDeactivatingSilencesIt) {
    source->setClip(Clip("theme", 5.0));
    source->setEnabled(false);
    source->Play();
    source->PlayOneShot(Clip("shot", 1.0));
    EXPECT_TRUE(AudioSystem::Current().voices().empty());
    // The refusal is logged, so a silent source can be explained.
    EXPECT_TRUE(log().Find("plays nothing").has_value());

    // Set before enabling, because enabling is the moment at which it is read.
    source->setPlayOnAwake(true);
    source->setEnabled(true);  // plays on enable
    source->PlayOneShot(Clip("shot", 1.0));
    EXPECT_EQ(Sounding(), (Names{"theme", "shot"}));
    source->gameObject()->SetActive(false);
    // Checked without a frame in between: deactivating ends the theme and the one-shot at once.
    EXPECT_TRUE(AudioSystem::Current().voices().empty());

    source->gameObject()->SetActive(true);
    Destroy(source->gameObject());
    // The frame lets the destruction be carried out before the voices are checked.
    Frames(1);
    EXPECT_TRUE(AudioSystem::Current().voices().empty());
}

TEST_F(AudioSourceTest, TheBackendIsChosenBeforeAnySoundPlays) {
    source->PlayOneShot(Clip("shot", 1.0));
    // The backend from SetUp was accepted; this one is refused only because a sound has been
    // played since.
    EXPECT_THROW(AudioSystem::Current().setBackend(std::make_shared<gunsim::test::RecordingAudioBackend>()),
                 std::logic_error);
}

}  // namespace
