/*
 * Drives audio output in three ways: a NullAudioDevice stepped by hand, the process-wide Audio
 * with its null output, and Audio on SDL with a thread of its own. With the null output, time
 * moves when the test says so, and exact times can be expected; the SDL test has to poll. Audio is
 * shared by the whole process, so the tests that open it close it again.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "AudioTestUtil.h"

namespace Kestrune::Engine {
namespace {
using namespace AudioTest;

TEST(NullAudioDeviceTest, AdvancesTimeByWholeFramesCarryingTheRest) {
  auto mixer = std::make_shared<Mixer>();
  NullAudioDevice device(mixer);
  AudioSource source(mixer);
  // Two seconds of sound, so the source is still playing after the one second measured below.
  source.SetClip(ConstantClip(0.5f, 2 * kMixRate));
  source.Play();

  size_t frames = 0;
  for (int i = 0; i < 90; ++i) {
    device.Advance(1.0 / 90.0);  // 533.33 frames a frame
    frames += device.LastBlock().size() / 2;
    EXPECT_GE(device.LastBlock().size() / 2, 533u);
    EXPECT_LE(device.LastBlock().size() / 2, 534u);
  }
  // Carrying the fraction matters: 90 blocks of 533 frames would give 47970, 30 short of a second.
  EXPECT_EQ(frames, size_t(kMixRate));
  EXPECT_NEAR(device.Time(), 1.0, 1e-12);
  EXPECT_EQ(mixer->MixedFrames(), uint64_t(kMixRate));
  EXPECT_NEAR(source.Time(), 1.0f, 1e-6f);
  EXPECT_NEAR(Left(device.LastBlock(), 100), 0.5f, 1e-6f);

  device.Advance(-1.0);
  device.Advance(0.0);
  EXPECT_TRUE(device.LastBlock().empty());
  EXPECT_NEAR(device.Time(), 1.0, 1e-12);
}

TEST(AudioTest, OpenGivesSourcesTheProcessMixerAndCloseLeavesThemSilent) {
  AudioSource early;  // made before audio opened, as a scene may be
  early.SetClip(ConstantClip(0.5f));
  early.Play();
  EXPECT_FALSE(early.IsPlaying());
  Audio::Open(Audio::Output::Null);
  // The same source that was silent before Open works now, so a source made early needn't be made
  // again.
  early.Play();
  EXPECT_TRUE(early.IsPlaying());
  ASSERT_NE(Audio::CurrentMixer(), nullptr);
  EXPECT_EQ(Audio::CurrentDevice()->Name(), "null");
  AudioSource source;
  source.SetClip(ConstantClip(0.5f));
  source.Play();
  Audio::Update(0.25);
  EXPECT_NEAR(source.Time(), 0.25f, 1e-6f);
  EXPECT_TRUE(source.IsPlaying());

  Audio::Close();
  EXPECT_EQ(Audio::CurrentMixer(), nullptr);
  Audio::Update(0.25);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  AudioSource late;
  late.Play();
  EXPECT_FALSE(late.IsPlaying());
}

// SDL's dummy driver runs a real audio thread that pulls from the mixer without a sound card.
TEST(AudioTest, SdlDevicePullsFromTheMixerOnItsOwnThread) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::Open(Audio::Output::Device);
  ASSERT_EQ(Audio::CurrentDevice()->Name(), "sdl");
  AudioSource source;
  source.SetClip(ConstantClip(0.5f));
  source.SetLoop(true);
  source.Play();
  const auto mixer = Audio::CurrentMixer();
  // Waits at most 500 times 10 ms, five seconds, and leaves as soon as both the mixer and the
  // source have moved on. The clip loops, so it can't run out meanwhile.
  for (int i = 0; i < 500 && (mixer->MixedFrames() < 4096 || source.Time() == 0.0f); ++i) SDL_Delay(10);
  EXPECT_GE(mixer->MixedFrames(), 4096u);
  EXPECT_GT(source.Time(), 0.0f);
  Audio::Update(1.0 / 60.0);
  source.Stop();
  Audio::Close();
}

}  // namespace
}  // namespace Kestrune::Engine
