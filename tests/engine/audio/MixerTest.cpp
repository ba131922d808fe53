/*
 * Checks the Mixer without an AudioSource in between. Play hands out a VoiceId, later calls steer
 * the voice through that id, and Render advances the voices by an exact number of frames. This
 * makes samples and positions predictable to the frame, as long as they are read after the ramp
 * that follows a change. One test differs: it mixes on a second thread while the main thread
 * starts and stops voices, and there only the final state can be checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "AudioTestUtil.h"

namespace Kestrune::Engine {
namespace {
using namespace AudioTest;

// Length of one frame in seconds. Positions are reported in seconds, so expected frame counts are
// multiplied by this.
constexpr double kFrame = 1.0 / kMixRate;

TEST(MixerTest, TwoVoicesSumAtKnownSamples) {
  Mixer mixer;
  const auto flat = ConstantClip(0.25f);
  const auto ramp = RampClip(4800);
  mixer.Play(flat, {.volume = 0.5f});
  mixer.Play(ramp, {.volume = 1.0f, .pan = 0.5f});  // balance: left at half, right full
  const auto out = Render(mixer, 2000);
  // The fade-in is over at kRampFrames, so this is the earliest frame with the full level. At
  // frame 1000 the ramp is at 0.1, which gives 0.125 + 0.05 = 0.175 left and 0.225 right.
  for (size_t frame : {size_t(kRampFrames), size_t(1000), size_t(1999)}) {
    const float r = float(frame) / 10000.0f;
    EXPECT_NEAR(Left(out, frame), 0.125f + 0.5f * r, 1e-5f) << frame;
    EXPECT_NEAR(Right(out, frame), 0.125f + r, 1e-5f) << frame;
  }
  // Starts fade in rather than jump.
  EXPECT_LT(std::fabs(Left(out, 0)), 0.01f);
}

TEST(MixerTest, OneShotEndsByItselfAndReleasesItsClip) {
  Mixer mixer;
  auto clip = ConstantClip(0.5f, 1000);
  const VoiceId voice = mixer.Play(clip, {});
  // 999 of 1000 frames leave the voice one frame from its end; the next two carry it past.
  Render(mixer, 999);
  EXPECT_TRUE(mixer.IsActive(voice));
  Render(mixer, 2);
  EXPECT_FALSE(mixer.IsActive(voice));
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_EQ(Peak(Render(mixer, 500)), 0.0f);
  mixer.Collect();
  // The count of 1 is the test's own pointer, so after Collect the mixer holds no reference to the
  // clip of an ended voice.
  EXPECT_EQ(clip.use_count(), 1);
}

TEST(MixerTest, LoopWrapsToTheStart) {
  Mixer mixer;
  const VoiceId voice = mixer.Play(RampClip(1000), {.loop = true});
  const auto out = Render(mixer, 2500);
  // The frames lie on both sides of the wrap: 999 is the last of the first round and reads 0.0999,
  // 1000 is back at 0, and 2001 is frame 1 of the third round.
  for (size_t frame : {size_t(999), size_t(1000), size_t(1500), size_t(2001)})
    EXPECT_NEAR(Left(out, frame), float(frame % 1000) / 10000.0f, 1e-6f) << frame;
  EXPECT_TRUE(mixer.IsActive(voice));
  // 2500 frames are two whole rounds and 500 more; the position counts within the clip, not since
  // the start.
  EXPECT_NEAR(mixer.Position(voice), 500 * kFrame, 1e-9);
}

TEST(MixerTest, PitchSetsThePlaybackRate) {
  Mixer mixer;
  const VoiceId voice = mixer.Play(RampClip(1000), {.pitch = 2.0f});
  const auto out = Render(mixer, 400);
  EXPECT_NEAR(Left(out, 300), 600 / 10000.0f, 1e-6f);
  // 400 output frames use up 800 clip frames at double pitch. The 100 rendered next use the
  // remaining 200, which ends the voice.
  EXPECT_NEAR(mixer.Position(voice), 800 * kFrame, 1e-9);
  Render(mixer, 100);
  EXPECT_FALSE(mixer.IsActive(voice));

  // Between frames the clip is interpolated, not stepped.
  const VoiceId slow = mixer.Play(RampClip(1000), {.pitch = 0.5f});
  const auto half = Render(mixer, 400);
  // Output frame 301 falls on clip position 150.5, halfway between two samples. An even frame
  // would land on a whole sample and prove nothing about interpolation.
  EXPECT_NEAR(Left(half, 301), 150.5f / 10000.0f, 1e-6f);
  EXPECT_TRUE(mixer.IsActive(slow));
}

TEST(MixerTest, PauseHoldsThePositionAndResumeContinues) {
  Mixer mixer;
  const VoiceId voice = mixer.Play(ConstantClip(0.5f), {});
  Render(mixer, 4800);
  mixer.Pause(voice);
  EXPECT_TRUE(mixer.IsActive(voice));
  EXPECT_TRUE(mixer.IsPaused(voice));
  const auto paused = Render(mixer, 4800);
  EXPECT_EQ(Peak(paused, 2 * kRampFrames), 0.0f);
  const double held = mixer.Position(voice);
  // The voice keeps moving while it fades out, so it comes to rest about kRampFrames after the
  // 4800 frames played before the pause.
  EXPECT_NEAR(held, (4800 + kRampFrames) * kFrame, 2 * kFrame);
  Render(mixer, 4800);
  EXPECT_EQ(mixer.Position(voice), held);

  mixer.Resume(voice);
  const auto resumed = Render(mixer, 4800);
  EXPECT_NEAR(Left(resumed, 4000), 0.5f, 1e-6f);
  EXPECT_NEAR(mixer.Position(voice), held + 4800 * kFrame, 1e-9);
}

TEST(MixerTest, MuteSilencesWhileTimeGoesOn) {
  Mixer mixer;
  const VoiceId voice = mixer.Play(ConstantClip(0.5f), {});
  Render(mixer, 1000);
  mixer.SetMute(true);
  EXPECT_EQ(Peak(Render(mixer, 4800), 2 * kRampFrames), 0.0f);
  // 1000 frames before the mute and 4800 during it: unlike a pause, a mute lets the position run
  // on.
  EXPECT_NEAR(mixer.Position(voice), 5800 * kFrame, 1e-9);
  mixer.SetMute(false);
  EXPECT_NEAR(Left(Render(mixer, 1000), 500), 0.5f, 1e-6f);

  mixer.SetMasterVolume(0.5f);
  EXPECT_NEAR(Left(Render(mixer, 1000), 500), 0.25f, 1e-6f);
}

TEST(MixerTest, GlobalPauseHoldsEveryVoiceIncludingNewOnes) {
  Mixer mixer;
  const VoiceId playing = mixer.Play(ConstantClip(0.25f), {});
  Render(mixer, 1000);
  mixer.SetPaused(true);
  // Lets the fade of the global pause finish, so that the position read next is the one that must
  // hold.
  Render(mixer, 1000);
  const double held = mixer.Position(playing);
  const VoiceId started = mixer.Play(ConstantClip(0.25f), {});
  const auto silent = Render(mixer, 4800);
  // The peak covers the whole block, without skipping a ramp: a voice started during the pause
  // must not let even the start of its fade-in through.
  EXPECT_EQ(Peak(silent), 0.0f);
  EXPECT_EQ(mixer.Position(playing), held);
  EXPECT_EQ(mixer.Position(started), 0.0);
  EXPECT_TRUE(mixer.IsActive(started));

  mixer.SetPaused(false);
  const auto resumed = Render(mixer, 1000);
  EXPECT_NEAR(Left(resumed, 500), 0.5f, 1e-6f);
  EXPECT_NEAR(mixer.Position(started), 1000 * kFrame, 1e-9);
}

// A constant clip is the worst case for clicks: any change of gain without a ramp shows as a step.
TEST(MixerTest, EveryGainChangeIsRamped) {
  // A name for the failure message and the change to make. Changes to the whole mixer ignore the
  // voice they are given.
  struct Case {
    std::string name;
    std::function<void(Mixer&, VoiceId)> change;
  };
  const std::vector<Case> cases = {
      {"start", [](Mixer&, VoiceId) {}},
      {"stop", [](Mixer& m, VoiceId v) { m.Stop(v); }},
      {"pause", [](Mixer& m, VoiceId v) { m.Pause(v); }},
      {"pause and resume", [](Mixer& m, VoiceId v) { m.Pause(v); m.Resume(v); }},
      {"volume down", [](Mixer& m, VoiceId v) { m.SetParams(v, {.volume = 0.0f}); }},
      {"hard pan", [](Mixer& m, VoiceId v) { m.SetParams(v, {.pan = -1.0f}); }},
      {"seek", [](Mixer& m, VoiceId v) { m.Seek(v, 0.5); }},
      {"mute", [](Mixer& m, VoiceId) { m.SetMute(true); }},
      {"master volume", [](Mixer& m, VoiceId) { m.SetMasterVolume(0.0f); }},
      {"global pause", [](Mixer& m, VoiceId) { m.SetPaused(true); }},
      {"stop during global pause", [](Mixer& m, VoiceId v) { m.SetPaused(true); m.Stop(v); }},
  };
  const float level = 0.5f;
  // A ramp moves at most level / kRampFrames a frame; two at once (a voice and the master) at most twice that.
  // Without ramps the step would be the whole level.
  const float bound = 2.0f * level / kRampFrames * 1.05f;
  for (const Case& c : cases) {
    Mixer mixer;
    auto out = Render(mixer, 10);  // silence before, so the start is measured too
    const VoiceId voice = mixer.Play(ConstantClip(level), {});
    const auto before = Render(mixer, 1000);
    // The blocks are joined before they are measured, so a step at the border between two blocks
    // is found too.
    out.insert(out.end(), before.begin(), before.end());
    c.change(mixer, voice);
    const auto after = Render(mixer, 2000);
    out.insert(out.end(), after.begin(), after.end());
    // Undoes the mixer-wide changes in all cases, so the way back is measured for clicks as well.
    // Where nothing had been changed, these calls alter nothing.
    mixer.SetPaused(false);
    mixer.SetMute(false);
    mixer.SetMasterVolume(1.0f);
    const auto back = Render(mixer, 1000);
    out.insert(out.end(), back.begin(), back.end());
    EXPECT_LE(MaxStep(out), bound) << c.name;
  }
}

TEST(MixerTest, ManyVoicesAreLimitedBelowFullScale) {
  Mixer mixer;
  Log::Capture log;
  for (int i = 0; i < kMaxVoices; ++i) ASSERT_TRUE(mixer.Play(ConstantClip(0.5f), {}).Valid()) << i;
  EXPECT_EQ(mixer.ActiveVoices(), kMaxVoices);
  // With the slots used up, Play refuses with an invalid id and a warning; it doesn't take a slot
  // from a voice that is playing.
  EXPECT_FALSE(mixer.Play(ConstantClip(0.5f), {}).Valid());
  EXPECT_TRUE(log.Contains("[Audio] all voices are busy"));

  const auto out = Render(mixer, 4800);
  EXPECT_LE(Peak(out), 0.9f);
  // The lower limit matters as well: a limiter that turned the sum down much further than needed
  // would pass the check above.
  EXPECT_GT(Left(out, 4000), 0.85f);
  // Once limited the level is steady, not a crackle.
  EXPECT_LE(MaxStep(std::vector<float>(out.begin() + 2 * 1000, out.end())), 1e-4f);
}

TEST(MixerTest, IdsOfEndedVoicesDoNotReachTheVoiceThatReusedTheirSlot) {
  Mixer mixer;
  const VoiceId ended = mixer.Play(ConstantClip(0.5f, 100), {});
  Render(mixer, 200);
  // Uses up the other kMaxVoices - 1 slots, so that the next Play comes back to the first one. The
  // ASSERT below makes sure of it, since without a shared slot the test would show nothing.
  for (int i = 1; i < kMaxVoices; ++i) mixer.Play(ConstantClip(0.001f, 100), {});
  Render(mixer, 200);
  const VoiceId reused = mixer.Play(ConstantClip(0.25f), {.loop = true});
  ASSERT_EQ(reused.slot, ended.slot);
  // The old id names the slot that now plays another sound. It must be recognised as out of date,
  // or these calls would silence the new voice.
  mixer.Stop(ended);
  mixer.SetParams(ended, {.volume = 0.0f});
  mixer.Stop(VoiceId{});
  EXPECT_FALSE(mixer.IsActive(ended));
  EXPECT_TRUE(mixer.IsActive(reused));
  EXPECT_NEAR(Left(Render(mixer, 1000), 900), 0.25f, 1e-6f);
  EXPECT_FALSE(mixer.Play(nullptr, {}).Valid());
}

// The audio thread reads clips that the main thread has already let go of; the mixer must keep them alive
// until the voice is done (AddressSanitizer sees it when not).
TEST(MixerTest, ClipsOutliveTheirCallersWhileTheAudioThreadPlaysThem) {
  Log::Capture log;  // voices may run out while the thread lags behind
  auto mixer = std::make_shared<Mixer>();
  std::atomic<bool> running{true};
  std::thread audio([&] {
    std::vector<float> block(256 * 2);
    while (running.load()) mixer->Mix(block.data(), 256);
  });
  std::vector<VoiceId> loops;
  for (int i = 0; i < 3000; ++i) {
    // The clip is a temporary, so once Play returns the mixer is its only owner. Lengths run from
    // 64 to 563 frames, so voices end at varying places within the 256-frame blocks.
    const VoiceId voice = mixer->Play(ConstantClip(0.01f, 64 + size_t(i % 500)), {.loop = i % 3 == 0});
    if (i % 3 == 0) loops.push_back(voice);
    // Keeps at most 20 loops running, since loops don't end by themselves and would otherwise fill
    // the slots.
    if (loops.size() > 20) {
      mixer->Stop(loops.front());
      loops.erase(loops.begin());
    }
    if (i % 50 == 0) mixer->Collect();
    if (i % 100 == 0) std::this_thread::yield();
  }
  for (VoiceId voice : loops) mixer->Stop(voice);
  // Waits for four more blocks, 1024 frames, before the thread is told to end. That outlasts the
  // longest one-shot of 563 frames and gives the stopped loops time to fade; after the join
  // nothing would move them on.
  const uint64_t mixed = mixer->MixedFrames();
  while (mixer->MixedFrames() < mixed + 4 * 256) std::this_thread::yield();
  running = false;
  audio.join();
  EXPECT_EQ(mixer->ActiveVoices(), 0);
  // Every fade has finished, so every voice can be had again.
  Render(*mixer, 1000);
  // Filling all the slots shows that none was lost in the race between the two threads.
  for (int i = 0; i < kMaxVoices; ++i) EXPECT_TRUE(mixer->Play(ConstantClip(0.1f), {}).Valid()) << i;
}

}  // namespace
}  // namespace Kestrune::Engine
