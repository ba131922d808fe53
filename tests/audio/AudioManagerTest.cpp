/*
 * Exercises the audio manager as a whole: its single instance, stored volumes, muting, music
 * control, the silence during ads and the shipped clips. Music, effects and voice each have a
 * player with a volume of its own, and the manager's mute acts on all three together. Tests about
 * stored values use Restart, which destroys the manager and makes it read the preferences again
 * from their file. Tests about sound read the mixer's voices or call Listen, which also moves the
 * audio clock on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "AudioTestKit.h"
#include "audio/AudioClipPath.h"
#include "client/ModAd.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace Kestrune::Audio::Testing {
namespace {

struct Volumes {
  float music, sfx, voice;
};

// Uses EXPECT, not ASSERT, so one wrong volume does not hide the other two.
void ExpectVolumes(const AudioManager& m, Volumes expected) {
  EXPECT_FLOAT_EQ(m.MusicPlayer->Vol(), expected.music);
  EXPECT_FLOAT_EQ(m.SfxPlayer->Vol(), expected.sfx);
  EXPECT_FLOAT_EQ(m.VoicePlayer->Vol(), expected.voice);
}

TEST_F(AudioTest, OneManagerWithItsThreePlayersOutlivesSceneLoads) {
  AudioManager& manager = AudioManager::Create();
  EXPECT_EQ(&AudioManager::Create(), &manager);
  Engine::Scene* persistent = Engine::SceneManager::PersistentScene();
  EXPECT_EQ(persistent->Find("AudioManager/MusicPlayer"), &manager.MusicPlayer->gameObject());
  EXPECT_EQ(persistent->Find("AudioManager/SfxPlayer"), &manager.SfxPlayer->gameObject());
  EXPECT_EQ(persistent->Find("AudioManager/VoicePlayer"), &manager.VoicePlayer->gameObject());
  EXPECT_TRUE(manager.MusicPlayer->Source()->Loop());
  EXPECT_FALSE(manager.SfxPlayer->Source()->Loop());

  Engine::SceneManager::LoadScene("EmptyScene");
  // The load gets two frames to take effect before the manager is looked up again.
  Frames(2);
  EXPECT_EQ(AudioManager::Inst(), &manager);
}

TEST_F(AudioTest, EachPlayerKeepsItsOwnVolumeAcrossARestart) {
  AudioManager& first = AudioManager::Create();
  ExpectVolumes(first, {1.0f, 1.0f, 1.0f});
  // Muting a single player shows as volume 0, which is why the music is expected at 0.0 after the
  // restart.
  first.MusicPlayer->SetIsMute(true);
  first.SfxPlayer->SetVol(0.25f);

  // Restart destroys the old manager, so first must not be used from here on.
  AudioManager& second = Restart();
  ExpectVolumes(second, {0.0f, 0.25f, 1.0f});
  EXPECT_TRUE(second.MusicPlayer->Source()->Mute());
  EXPECT_FALSE(second.SfxPlayer->Source()->Mute());
  EXPECT_FLOAT_EQ(second.SfxPlayer->Source()->Volume(), 0.25f);
}

TEST_F(AudioTest, UnmutingGivesBackWhatEachPlayerHadEvenAfterARestart) {
  struct Case {
    Volumes before;
    Volumes afterUnmute;
  };
  // In the second case the music was already at 0 before the overall mute, so 0 is what it gets
  // back. Only when all three were at 0 does unmuting raise them, each to 1, since otherwise it
  // would change nothing that can be heard.
  const Case cases[] = {
      {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}},
      {{0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}},  // the music switch stays off
      {{0.5f, 0.0f, 1.0f}, {0.5f, 0.0f, 1.0f}},
      {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},  // nothing audible to give back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before.music << " " << c.before.sfx << " " << c.before.voice);
    AudioManager& manager = Restart();
    // The preferences survive from one case to the next, so all three volumes are set each time.
    manager.MusicPlayer->SetVol(c.before.music);
    manager.SfxPlayer->SetVol(c.before.sfx);
    manager.VoicePlayer->SetVol(c.before.voice);

    manager.SetIsMute(true);
    // By now all volumes are 0. Were they stored again, the case {0.5, 0, 1} would end as {1, 1,
    // 1}, like the last one in the table.
    manager.SetIsMute(true);  // a second mute must not forget the first one's volumes
    EXPECT_TRUE(manager.IsMute());
    ExpectVolumes(manager, {0.0f, 0.0f, 0.0f});

    AudioManager& restarted = Restart();
    EXPECT_TRUE(restarted.IsMute());
    restarted.SetIsMute(false);
    ExpectVolumes(restarted, c.afterUnmute);
    EXPECT_FALSE(restarted.IsMute());
  }
}

TEST_F(AudioTest, ListenersHearEveryMuteRequestUntilTheyLeave) {
  AudioManager& manager = AudioManager::Create();
  std::vector<bool> heard;
  const auto handle = manager.OnChange.Add([&](bool mute) { heard.push_back(mute); });
  manager.SetIsMute(true);
  manager.SetIsMute(true);
  manager.SetIsMute(false);
  // The second request changes nothing but is still announced, so listeners must cope with
  // repeats.
  EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
  manager.OnChange.Remove(handle);
  manager.SetIsMute(true);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(AudioTest, PausingAndResumingMusicDoNothingAtVolumeZero) {
  AudioManager& manager = AudioManager::Create();
  Engine::AudioSource& music = *manager.MusicPlayer->Source();
  manager.PlayRandomMusic();
  ASSERT_TRUE(music.IsPlaying());

  manager.MusicPlayer->SetVol(0.0f);
  manager.PauseMusic();
  EXPECT_TRUE(music.IsPlaying()) << "muted, but still running";

  manager.MusicPlayer->SetVol(1.0f);
  manager.PauseMusic();
  EXPECT_FALSE(music.IsPlaying());
  // The music is paused here. Resuming at volume 0 has to leave it so, and the last step shows
  // that it was held, not lost: once the volume is back, the same call starts it.
  manager.MusicPlayer->SetVol(0.0f);
  manager.ResumeMusic();
  EXPECT_FALSE(music.IsPlaying());
  manager.MusicPlayer->SetVol(1.0f);
  manager.ResumeMusic();
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioTest, MusicSwitchesTracksFromTheStartWhileEffectsOverlap) {
  AudioManager& manager = AudioManager::Create();
  ASSERT_GE(manager.MusicList.size(), 2u);
  Engine::AudioSource& music = *manager.MusicPlayer->Source();
  manager.MusicPlayer->Play(manager.MusicList[0]);
  // Lets 60 ms of audio pass, so that the track's time is above 0 and a later 0 proves a fresh
  // start.
  Listen();
  EXPECT_GT(music.Time(), 0.0f);

  const auto second = Engine::Audio::LoadClip(manager.MusicList[1]);
  manager.MusicPlayer->Play(second);
  EXPECT_EQ(music.Clip(), second);
  EXPECT_EQ(music.Time(), 0.0f);
  // One voice means the new track has replaced the old one. The two effects below then add a voice
  // each, 1 + 2 = 3, although they are the same clip.
  EXPECT_EQ(Mixer().ActiveVoices(), 1);

  manager.SfxPlayer->Play(AudioClipPath::Merge);
  manager.SfxPlayer->Play(AudioClipPath::Merge);
  EXPECT_EQ(Mixer().ActiveVoices(), 3);
  EXPECT_EQ(music.Clip(), second) << "one-shots go to their own player";
}

TEST_F(AudioTest, AnAdSilencesEverySoundUntilItEnds) {
  AudioManager& manager = AudioManager::Create();
  manager.PlayRandomMusic();
  manager.SfxPlayer->Play(AudioClipPath::Game_Win);
  // Sound must be audible first, or the silence measured below would prove nothing.
  ASSERT_GT(Listen(), 0.01f);

  GameClient::ModAd::OnSilence().Run(true);
  EXPECT_TRUE(Mixer().Paused());
  EXPECT_FALSE(manager.MusicPlayer->Source()->IsPlaying());
  manager.SfxPlayer->Play(AudioClipPath::Get_Coin);  // started during the ad: held too
  // Compared with exactly 0: Listen skips the first 10 ms, so the short fade into the pause is
  // already over.
  EXPECT_EQ(Listen(), 0.0f);

  GameClient::ModAd::OnSilence().Run(false);
  EXPECT_FALSE(Mixer().Paused());
  EXPECT_TRUE(manager.MusicPlayer->Source()->IsPlaying());
  EXPECT_GT(Listen(), 0.01f);

  // A manager that is gone no longer listens.
  Engine::DestroyImmediate(&manager.gameObject());
  GameClient::ModAd::OnSilence().Run(true);
  EXPECT_FALSE(Mixer().Paused());
}

TEST_F(AudioTest, EverySharedClipAndTrackLoadsAndIsAudible) {
  AudioManager& manager = AudioManager::Create();
  std::vector<std::string> paths = {
      AudioClipPath::Button_Tap,    AudioClipPath::Button_Decline, AudioClipPath::Model_Tap,
      AudioClipPath::Model_Unlock,  AudioClipPath::Model_Disapper, AudioClipPath::Model_Fly,
      AudioClipPath::Game_Win,      AudioClipPath::Game_Fail,      AudioClipPath::Get_Star,
      AudioClipPath::Get_Coin,      AudioClipPath::Bank_Collect,   AudioClipPath::Bank_Full,
      AudioClipPath::Pop,           AudioClipPath::Collision,      AudioClipPath::Merge,
      AudioClipPath::NewMerge,      AudioClipPath::NoSpace,        "Audio/Watermelon_Click",
      "Audio/Block2048_Merge",      "Audio/Block2048_NewMerge"};
  // Taken before the tracks are appended: indices below this count are effects, the rest are
  // music.
  const size_t effects = paths.size();
  ASSERT_FALSE(manager.MusicList.empty());
  paths.insert(paths.end(), manager.MusicList.begin(), manager.MusicList.end());
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    // A capture for each clip ties a complaint from the loader to the path named in the trace.
    Engine::Log::Capture log;
    const auto clip = Engine::Audio::LoadClip(paths[i]);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    float peak = 0.0f;
    // The peak is taken over absolute values, so a clip whose strongest swing is negative counts
    // as well; a file that loads but is nearly silent fails.
    for (const float s : clip->Samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);
    // Effects are short; the tracks play on the looping music source, so they must join without a seam.
    if (i < effects)
      EXPECT_LT(clip->Length(), 3.0);
    else
      EXPECT_TRUE(clip->SeamlessLoop());
  }
}

}  // namespace
}  // namespace Kestrune::Audio::Testing
