// Sound: the setting, the lobby music on the weapon lists, overlapping shots and the loop.
#include "engine/prefs/PlayerPrefs.h"
#include "tests/gameplay/GameplayWorld.h"

namespace gunsim::test {
namespace {

// The tests call the sound manager directly or through the game, and read the journal for what was
// played, paused or turned down. The fixture's music and loop sources show what is still sounding.
class SoundTest : public GameplayTest {
  protected:
    game::SoundManager* sound() { return game::SoundManager::Instance(); }
    std::shared_ptr<engine::AudioClip> crackle() {
        return engine::Resources::LoadAudioClip(stuns.infos[0]->gunSoundName);
    }
};

TEST_F(SoundTest, TheSettingReadsAsOnWhenMissingAndSilencesWhenOff) {
    Start();
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("sound"));
    EXPECT_TRUE(music->isPlaying());
    sound()->PlaySound("empty");
    // An unknown name is ignored: it neither throws nor leaves a line.
    sound()->PlaySound("no such effect");
    EXPECT_EQ(JournalOf({"sound"}), (Journal{"sound lobby_theme loop", "sound empty"}));

    engine::PlayerPrefs::SetInt("sound", 0);
    journal.clear();
    sound()->PlayButtonSound();
    sound()->PlaySound(engine::Resources::LoadAudioClip(specials.infos[0]->gunSoundName));
    sound()->PlaySoundLoop(crackle(), true);
    sound()->CheckAndPlayTheme();
    // With the setting off, the three play calls leave no trace; the theme check alone acts, by
    // pausing the music that was still running.
    EXPECT_EQ(JournalOf({"sound", "pause", "resume", "stop"}), Journal{"pause lobby_theme"});
}

TEST_F(SoundTest, TheLobbyMusicPausesWithAWeaponInHandAndComesBackAtHome) {
    Start();
    auto* manager = game::GameManager::Instance();
    journal.clear();
    manager->setScreenState(Common::ScreenState::GAMEPLAY);
    EXPECT_FALSE(music->isPlaying());
    manager->setScreenState(Common::ScreenState::HOME);
    EXPECT_TRUE(music->isPlaying());
    // The music is resumed, not started afresh, so no second "sound lobby_theme loop" line
    // appears.
    EXPECT_EQ(journal, (Journal{"pause lobby_theme", "resume lobby_theme"}));
}

TEST_F(SoundTest, QuickShotsOverlapOnTheOneShotSource) {
    Start();
    Pick("special_3");
    game::GameManager::Instance()->GameMode = Common::GameMode::Single;
    TapField();
    TapField();
    auto sounding = engine::AudioSystem::Current().SoundingClipNames();
    // Two entries of the same clip show that the second shot did not cut off the first.
    EXPECT_EQ(std::count(sounding.begin(), sounding.end(), "special_3_shot"), 2);
}

TEST_F(SoundTest, TheLoopIsNotStoppedWhileTheSettingIsOff) {
    Start();
    sound()->PlaySoundLoop(crackle(), true);
    ASSERT_TRUE(loop->isPlaying());
    engine::PlayerPrefs::SetInt("sound", 0);
    // While the setting is off, the call returns without acting on a stop request either, so a
    // running loop needs another stop once sound is on again.
    sound()->PlaySoundLoop(crackle(), false);
    EXPECT_TRUE(loop->isPlaying());
    engine::PlayerPrefs::SetInt("sound", 1);
    sound()->PlaySoundLoop(crackle(), false);
    EXPECT_FALSE(loop->isPlaying());
}

TEST_F(SoundTest, TurningSoundOffTurnsEveryPlayedSourceDown) {
    Start();
    sound()->PlayButtonSound();
    journal.clear();
    sound()->setIsSound(false);
    // The fallback of 1 makes a missing key fail this check, so the setting must really have been
    // stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound", 1), 0);
    // The music's mute lets the mix limit raise the click a moment before its own mute.
    EXPECT_EQ(JournalOf({"volume"}),
              (Journal{"volume lobby_theme 0", "volume button_click 100", "volume button_click 0"}));
    const auto lines = JournalOf({"volume"}).size();
    sound()->setIsSound(false);
    EXPECT_EQ(JournalOf({"volume"}).size(), lines) << "no change, nothing to do";
}

TEST_F(SoundTest, TwoEffectsOfOneNameLeaveTheRestOutAndTheMusicUnchecked) {
    auto clips = sound()->sfx;
    // The list is changed before Start, which builds the dictionary from it. The repeated clip
    // ends the filling after two entries, so clips[2] is left out and the theme check that follows
    // is not reached.
    sound()->sfx = {clips[0], clips[1], clips[1], clips[2]};
    Start();
    EXPECT_EQ(sound()->audioDic.size(), 2u);
    EXPECT_FALSE(music->isPlaying());
}

}  // namespace
}  // namespace gunsim::test
