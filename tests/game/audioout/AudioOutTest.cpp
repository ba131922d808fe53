// What a toy sounds like as the mixer hands it out (what --audio-out writes): a tap is heard right where
// it was, and a muted game stays silent while the phone still buzzes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../ToyTestKit.h"
#include "audio/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Transform.h"
#include "game/bubblewrap/BubbleWarp.h"

namespace Kestrune::Game::Testing {
namespace {

class AudioOutTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("BubbleWrap", 3));
    ASSERT_NE(BubbleWarp::Inst(), nullptr);
    Audio::AudioManager::Create();  // the bare toy has none: its sounds need the game's players (no music)
    Seconds(1.2f);  // the first sheet has slid in
    // Headless runs mix on this thread as the frames go, so the tap can go in now.
    Engine::Audio::CurrentMixer()->SetTap(
        [this](const float* samples, size_t frames) { mixed.insert(mixed.end(), samples, samples + frames * 2); });
  }
  // The loudest sample from frame `from` (of those since SetUp) for `count` frames.
  float Peak(size_t from, size_t count) const {
    const size_t begin = std::min(mixed.size(), from * kFrameSamples);
    const size_t end = std::min(mixed.size(), (from + count) * kFrameSamples);
    float peak = 0.0f;
    for (size_t i = begin; i < end; ++i) peak = std::max(peak, std::fabs(mixed[i]));
    return peak;
  }
  void TapBubble() { TapWorld(BubbleWarp::Inst()->Current()->Bubbles[0]->transform().Position()); }

  // One 1/60 s frame of stereo at 48 kHz.
  static constexpr size_t kFrameSamples = 2 * 800;
  std::vector<float> mixed;
};

TEST_F(AudioOutTest, ATapIsHeardWhereItWasAndOneFrameOfSoundIsMixedAFrame) {
  Frames(30);
  TapBubble();
  Frames(30);
  EXPECT_EQ(mixed.size(), 62 * kFrameSamples);  // a tap is a frame down and a frame up
  EXPECT_LT(Peak(0, 30), 1e-4f);
  EXPECT_GT(Peak(30, 10), 0.02f);
}

TEST_F(AudioOutTest, AMutedGameIsSilentButStillBuzzes) {
  Audio::AudioManager::Create().SetIsMute(true);
  Frames(5);
  TapBubble();
  Frames(30);
  ASSERT_FALSE(mixed.empty());
  EXPECT_LT(Peak(0, 100), 1e-4f);
  EXPECT_FALSE(vibrations.empty());
}

}  // namespace
}  // namespace Kestrune::Game::Testing
