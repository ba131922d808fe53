/*
 * Checks how one AudioSource steers several voices of a Mixer: its clip, which has a position and
 * may loop, and the one-shots played on top. No sound advances by itself: a test changes the
 * source, Render pulls frames from the mixer, and then samples, time or voice count are measured.
 * Gain changes are ramped, so levels are read some hundred frames after a change, and silence is
 * demanded from 2 * kRampFrames on.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "AudioTestUtil.h"

namespace Kestrune::Engine {
namespace {
using namespace AudioTest;

class AudioSourceTest : public ::testing::Test {
 protected:
  // Must stay declared before source, which is built from it; members are initialised in the order
  // of declaration.
  std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>();
  AudioSource source{mixer};
};

TEST_F(AudioSourceTest, OneShotsOverlapOnTopOfTheClip) {
  source.SetClip(ConstantClip(0.1f));
  source.SetLoop(true);
  source.Play();
  const auto shot = ConstantClip(0.2f, 4800);
  source.PlayOneShot(shot);
  source.PlayOneShot(shot, 0.5f);
  EXPECT_NEAR(Left(Render(*mixer, 1000), 500), 0.1f + 0.2f + 0.1f, 1e-6f);
  EXPECT_TRUE(source.IsPlaying());

  // The one-shots end by themselves; the looping clip goes on.
  Render(*mixer, 4000);
  EXPECT_NEAR(Left(Render(*mixer, 100), 50), 0.1f, 1e-6f);
  EXPECT_TRUE(source.IsPlaying());
  source.PlayOneShot(nullptr);
}

TEST_F(AudioSourceTest, PlayingAnotherClipStartsItFromItsBeginning) {
  source.SetClip(RampClip(4800));
  source.SetLoop(true);
  source.Play();
  Render(*mixer, 2400);
  // 2400 frames at 48000 a second are 0.05 s.
  EXPECT_NEAR(source.Time(), 0.05f, 1e-6f);

  source.SetClip(RampClip(9600));
  source.Play();
  EXPECT_EQ(source.Time(), 0.0f);
  const auto out = Render(*mixer, 1000);
  // The old clip fades out over the first frames while the new one fades in from its start.
  EXPECT_NEAR(Left(out, 500), 500 / 10000.0f, 1e-6f);
  EXPECT_EQ(mixer->ActiveVoices(), 1);
}

TEST_F(AudioSourceTest, SettingsFollowEveryVoiceOfTheSource) {
  source.PlayOneShot(ConstantClip(0.4f));
  source.PlayOneShot(ConstantClip(0.4f));
  Render(*mixer, 500);
  source.SetVolume(0.5f);
  // Two voices of 0.4 at half volume add up to 0.4, so the new volume has reached both.
  EXPECT_NEAR(Left(Render(*mixer, 500), 400), 0.4f, 1e-6f);
  source.SetPan(1.0f);
  const auto panned = Render(*mixer, 500);
  EXPECT_NEAR(Left(panned, 400), 0.0f, 1e-6f);
  // Panning works as a balance: full right silences the left side and leaves the right at the
  // level it had.
  EXPECT_NEAR(Right(panned, 400), 0.4f, 1e-6f);
  source.SetMute(true);
  EXPECT_EQ(Peak(Render(*mixer, 500), 2 * kRampFrames), 0.0f);
  EXPECT_TRUE(source.IsPlaying());
  source.SetMute(false);
  EXPECT_NEAR(Right(Render(*mixer, 500), 400), 0.4f, 1e-6f);
}

TEST_F(AudioSourceTest, PauseAndStopReachTheOneShotsToo) {
  source.SetClip(ConstantClip(0.1f));
  source.Play();
  source.PlayOneShot(ConstantClip(0.2f));
  Render(*mixer, 500);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Peak(Render(*mixer, 500), 2 * kRampFrames), 0.0f);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  // The sum of 0.1 and 0.2 shows that the clip and the one-shot both came back.
  EXPECT_NEAR(Left(Render(*mixer, 500), 400), 0.3f, 1e-6f);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
  EXPECT_EQ(Peak(Render(*mixer, 500), 2 * kRampFrames), 0.0f);
  EXPECT_EQ(mixer->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, TimeChoosesWhereTheClipPlays) {
  source.SetClip(RampClip(4800));
  source.SetTime(0.05f);
  EXPECT_EQ(source.Time(), 0.05f);
  source.Play();
  // 0.05 s is frame 2400, so 400 frames later the ramp reads 2800 / 10000 = 0.28.
  EXPECT_NEAR(Left(Render(*mixer, 500), 400), (2400 + 400) / 10000.0f, 1e-6f);

  source.SetTime(0.01f);
  EXPECT_NEAR(source.Time(), 0.01f, 1e-6f);  // at once, before the mixer has run
  Render(*mixer, 500);
  // The time is kRampFrames short of the 500 frames rendered, because the sound at the old place
  // fades out before the new place starts to run.
  EXPECT_NEAR(source.Time(), 0.01f + (500 - kRampFrames) / float(kMixRate), 1e-5f);
}

TEST_F(AudioSourceTest, ADestroyedSourceFadesOutWhatItPlayed) {
  {
    AudioSource looping(mixer);
    looping.SetClip(ConstantClip(0.5f));
    looping.SetLoop(true);
    looping.Play();
    looping.PlayOneShot(ConstantClip(0.2f));
    Render(*mixer, 500);
  }
  const auto out = Render(*mixer, 1000);
  // The two voices together stand at 0.7 and fall to zero over kRampFrames, so a frame may drop by
  // 0.7 / kRampFrames, with 5 % to spare. Cutting them off would be a step of 0.7.
  EXPECT_LE(MaxStep(out), 0.7f / kRampFrames * 1.05f);
  EXPECT_EQ(Peak(out, 2 * kRampFrames), 0.0f);
  EXPECT_EQ(mixer->ActiveVoices(), 0);
}

TEST(AudioSourceWithoutMixerTest, IsSilentAndSafe) {
  auto mixer = std::make_shared<Mixer>();
  AudioSource source(mixer);
  source.SetClip(ConstantClip(0.5f));
  source.Play();
  // From here nothing but the source could keep the mixer alive, and IsPlaying being false below
  // shows that it doesn't. The calls in between must cope with a mixer that is gone.
  mixer.reset();
  source.SetVolume(0.3f);
  source.PlayOneShot(ConstantClip(0.5f));
  source.Pause();
  source.UnPause();
  source.SetTime(0.2f);
  EXPECT_FALSE(source.IsPlaying());
  source.Stop();
}

}  // namespace
}  // namespace Kestrune::Engine
