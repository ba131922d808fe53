// The breathing bubble through its scene: the breath's timing and texts, and the loop's volume from the
// slider until the toy is left.
#include <gtest/gtest.h>

#include "../ToyTestKit.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/LoopingSound.h"
#include "game/breathbubble/BreathBubble.h"

namespace Kestrune::Game::Testing {
namespace {

class BreathBubbleTest : public ToyTest {
 protected:
  void Start(ToyOpen how = {}) {
    how.seed = 6;
    ASSERT_NO_FATAL_FAILURE(Open("BreathBubble", how));
    bubble = Find<BreathBubble>("BreathBubble");
    ASSERT_NE(bubble, nullptr);
  }
  float CircleScale() const { return bubble->traIn->LocalScale().x; }
  float TextScale() const { return bubble->traInOutText->LocalScale().x; }
  std::string Text() const { return bubble->txtInOut->GetText(); }
  float TextAlpha() const { return bubble->txtInOut->color().a; }

  BreathBubble* bubble = nullptr;
};

TEST_F(BreathBubbleTest, OneBreathLastsTwiceTheCircleTimeWithInWhileItGrowsAndOutWhileItShrinks) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_NEAR(CircleScale(), BreathBubble::kSmall, 0.001f);
  Seconds(0.4f);
  EXPECT_GT(CircleScale(), BreathBubble::kSmall);
  EXPECT_FLOAT_EQ(TextScale(), BreathBubble::kSmall);  // the text waits half a second

  // Frame by frame to the next breath in, noting when the circle is fullest and smallest again.
  int fullest = 0, smallest = 0;
  float most = 0.0f, least = 2.0f;
  for (int frame = int(0.4f / kStep); frame < int(10.8f / kStep); ++frame) {
    Frames();
    const float now = CircleScale();
    if (now > most) most = now, fullest = frame;
    if (frame > fullest && now < least) least = now, smallest = frame;
    if (frame == int(2.0f / kStep)) {
      EXPECT_EQ(Text(), BreathBubble::InText());
      EXPECT_GT(TextAlpha(), 0.8f);
    }
    if (frame == int(6.5f / kStep)) {
      EXPECT_EQ(Text(), BreathBubble::OutText());
      EXPECT_GT(TextAlpha(), 0.8f);
    }
  }
  EXPECT_EQ(Text(), BreathBubble::InText());
  EXPECT_EQ(bubble->txtInOut->color().r, 0.26f);
  EXPECT_NEAR(most, 1.0f, 0.001f);
  EXPECT_NEAR(least, BreathBubble::kSmall, 0.001f);
  EXPECT_NEAR(float(fullest + 1) * kStep, BreathBubble::kBreathSeconds, 4.0f * kStep);  // flat at the top: a few frames of slack
  EXPECT_NEAR(float(smallest + 1) * kStep, 2.0f * BreathBubble::kBreathSeconds, 4.0f * kStep);  // flat at the top: a few frames of slack
}

TEST_F(BreathBubbleTest, TheSliderSetsTheLoopFromHalfAndLeavingGivesTheMusicItsFullVolumeBack) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The bare toy has no audio manager: give it one and let the bubble start again on its music player.
  Audio::AudioManager* audio = &Audio::AudioManager::Create();
  bubble->gameObject().SetActive(false);
  Frames();
  bubble->gameObject().SetActive(true);
  Frames();
  Engine::AudioSource& music = *audio->MusicPlayer->Source();
  auto* volume = Find<VolumeBar>("Slider");
  ASSERT_NE(volume, nullptr);
  EXPECT_FLOAT_EQ(volume->sliVolume->Value(), 0.5f);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Volume(), 0.5f * audio->MusicPlayer->Vol());

  volume->sliVolume->SetValue(0.2f);
  Frames();
  EXPECT_FLOAT_EQ(music.Volume(), 0.2f * audio->MusicPlayer->Vol());

  Engine::SceneManager::LoadScene("EmptyScene");
  Frames(3);
  EXPECT_FLOAT_EQ(music.Volume(), audio->MusicPlayer->Vol());
  EXPECT_NE(music.Clip() ? music.Clip()->Name() : "", "Audio/BreathBubble/Breath");
}

}  // namespace
}  // namespace Kestrune::Game::Testing
