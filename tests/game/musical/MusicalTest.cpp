// The musical toys: a finger sliding over the xylophone, piano keys that dip and come back, the pad's
// loudness under the finger, the sea slider, the singing bowl struck and sung, and the mute switch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../ToyTestKit.h"
#include "audio/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "game/LoopingSound.h"
#include "game/musical/MusicalItems.h"
#include "game/musical/SingingBowl.h"

namespace Kestrune::Game {
namespace {

// Euler angles come back in [0, 360).
float signedDegrees(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

const char* const kBars[] = {"C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"};

class MusicalTest : public Testing::ToyTest {
 protected:
  glm::vec3 At(const std::string& name) { return Find(name)->transform().Position(); }
  void Reload(const std::string& scene) {
    Engine::SceneManager::LoadScene(scene);
    Frames(3);
  }
};

TEST_F(MusicalTest, SlidingAlongTheXylophonePlaysEveryBarItEnters) {
  ASSERT_NO_FATAL_FAILURE(Open("Xylophone"));
  DragWorld(At("BarC5"), At("BarC6"), 48);
  Frames(2);
  for (const char* bar : kBars) EXPECT_EQ(Count(std::string("Audio/Xylophone/") + bar), 1) << bar;
  EXPECT_EQ(vibrations, std::vector<int>(8, 15));
  // Let go and come back: a bar touched alone plays again.
  TapWorld(At("BarE5"));
  EXPECT_EQ(Count("Audio/Xylophone/E5"), 2);
}

TEST_F(MusicalTest, MutedBarsPadAndSliderAreSilentWhileSparklesAndBuzzesGoOn) {
  ASSERT_NO_FATAL_FAILURE(Open("Xylophone"));
  // The game's players, muted before the toy is entered.
  Audio::AudioManager::Create().SetIsMute(true);
  Reload("Xylophone");
  TapWorld(At("BarE5"));
  EXPECT_EQ(Count("Audio/Xylophone/E5"), 0);
  EXPECT_EQ(vibrations, std::vector<int>{15});
  EXPECT_TRUE(Find<XilofonoItem>("BarE5")->audioSource().Mute());

  // Entering the pad and the slider in a game muted before: silent from the first frame.
  Reload("SynthPad");
  EXPECT_TRUE(Find<SynthItem>("Pad")->AudioSource().Mute());
  Reload("SoundMaker");
  auto* maker = Find<SoundMakerItem>("Thumb");
  ASSERT_NE(maker, nullptr);
  EXPECT_TRUE(maker->Sound().Mute());
  Audio::AudioManager::Inst()->SetIsMute(false);
  EXPECT_FALSE(maker->Sound().Mute());
}

TEST_F(MusicalTest, ThePianoCaseAndItsKeysShowWholeOnAPhoneScreen) {
  ASSERT_NO_FATAL_FAILURE(Open("Piano"));
  // The case's front corners are the widest point in view; the keys' near ends the next.
  const glm::vec3 caseAt = At("Case");
  const glm::vec3 half = Find("Case")->transform().LocalScale() * 0.5f;
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec2 corner = CanvasOf(caseAt + glm::vec3(side * half.x, half.y, -half.z));
    EXPECT_GT(corner.x, 40.0f) << "side " << side;
    EXPECT_LT(corner.x, 1040.0f) << "side " << side;
    EXPECT_GT(corner.y, 100.0f) << "above the screen's foot";
  }
  for (const char* key : {"KeyC4", "KeyC5"}) {
    const glm::vec2 nearEnd = CanvasOf(Find(std::string(key) + "/Tasto/Key")->transform().Position());
    EXPECT_GT(nearEnd.x, 80.0f) << key;
    EXPECT_LT(nearEnd.x, 1000.0f) << key;
  }
}

TEST_F(MusicalTest, PianoKeysDipWhilePressedAndComeBackOnAnyRelease) {
  ASSERT_NO_FATAL_FAILURE(Open("Piano"));
  auto* c4 = Find<PianoforteTasto>("KeyC4/Tasto");
  auto* e4 = Find<PianoforteTasto>("KeyE4/Tasto");
  ASSERT_TRUE(c4 && e4);
  const glm::vec3 c4Front = Find("KeyC4/Tasto/Key")->transform().Position() + glm::vec3(0, 0.2f, -1.4f);
  const glm::vec3 e4Front = Find("KeyE4/Tasto/Key")->transform().Position() + glm::vec3(0, 0.2f, -1.4f);
  Down(CanvasOf(c4Front));
  Seconds(0.3f);
  EXPECT_TRUE(c4->isTastoDown);
  EXPECT_NEAR(signedDegrees(c4->transform().LocalEulerAngles().z), -4.0f, 0.1f);
  EXPECT_EQ(Count("Audio/Piano/C4"), 1);
  // Sliding on to another key presses it and lets the first one up.
  Move(CanvasOf(e4Front));
  Seconds(0.3f);
  EXPECT_FALSE(c4->isTastoDown);
  EXPECT_TRUE(e4->isTastoDown);
  EXPECT_EQ(Count("Audio/Piano/E4"), 1);
  Up();
  Seconds(0.3f);
  EXPECT_FALSE(e4->isTastoDown);
  EXPECT_NEAR(signedDegrees(e4->transform().LocalEulerAngles().z), 0.0f, 0.1f);
  EXPECT_NEAR(signedDegrees(c4->transform().LocalEulerAngles().z), 0.0f, 0.1f);
}

TEST_F(MusicalTest, PadLoudnessFollowsTheFingersHeightAndFades) {
  ASSERT_NO_FATAL_FAILURE(Open("SynthPad"));
  auto* synth = Find<SynthItem>("Pad");
  ASSERT_NE(synth, nullptr);
  const glm::vec2 high = CanvasOf(At("Pad") + glm::vec3(0.0f, 1.5f, -0.3f));
  Down(high);
  Frames(3);
  const float held = synth->Volume;
  EXPECT_NEAR(held, high.y / 1920.0f, 0.05f);
  EXPECT_NEAR(synth->AudioSource().Volume(), held, 1e-4f);
  EXPECT_NEAR(synth->Slider->Value(), held + 0.015f, 1e-4f);
  Up();
  Seconds(3.0f);
  EXPECT_LT(synth->Volume, held * 0.1f);
}

TEST_F(MusicalTest, TheSeaSliderSetsTheVolumeByTheThumbWithinItsRange) {
  ASSERT_NO_FATAL_FAILURE(Open("SoundMaker"));
  auto* maker = Find<SoundMakerItem>("Thumb");
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(maker->Sound().Volume(), 0.0f);
  const glm::vec3 thumb = At("Thumb");
  const float middle = (maker->MinX + maker->MaxX) * 0.5f;
  DragWorld(thumb, {middle, thumb.y, thumb.z}, 10, true);
  Frames(2);
  EXPECT_NEAR(maker->Sound().Volume(), 0.5f, 0.05f);
  Move(CanvasOf(glm::vec3(maker->MaxX + 3.0f, thumb.y, thumb.z)));  // past the end: held at full
  Frames(2);
  EXPECT_NEAR(maker->Sound().Volume(), 1.0f, 1e-4f);
  EXPECT_NEAR(At("Thumb").x, maker->MaxX, 1e-4f);
  EXPECT_NEAR(At("Thumb").y, thumb.y, 1e-4f);
  Up();
}

TEST(SingingBowlRules, APausedFrameKeepsTheSpeed) {
  EXPECT_FLOAT_EQ(SingingBowl::SpeedOf({200.0f, 0.0f}, 0.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(SingingBowl::SpeedOf({200.0f, 0.0f}, 0.1f, 3.0f), 1.0f);
  EXPECT_FALSE(std::isnan(SingingBowl::SpeedOf({0.0f, 0.0f}, 0.0f, 0.0f)));
}

TEST_F(MusicalTest, TheBowlRingsWhenTappedAndSingsWhileCircled) {
  ASSERT_NO_FATAL_FAILURE(Open("SingingBowl"));
  auto* bowl = Find<SingingBowl>("Bowl");
  auto* ring = Find<LoopingSound>("Bowl");
  ASSERT_TRUE(bowl && ring);
  const glm::vec3 centre = At("Bowl") + glm::vec3(0.0f, 1.0f, 0.0f);

  // A long still press: no strike, no song.
  Hold(CanvasOf(centre), 1.0f);
  Frames(2);
  EXPECT_EQ(Count("Audio/Musical/BowlStrike"), 0);
  EXPECT_EQ(ring->Volume(), 0.0f);

  TapWorld(centre);
  EXPECT_EQ(Count("Audio/Musical/BowlStrike"), 1);
  EXPECT_EQ(vibrations, std::vector<int>{15});

  // Round the rim: the bowl sings, and the striker's holder turns after the finger.
  Down(CanvasOf(centre + glm::vec3(1.4f, 0.0f, 0.0f)));
  Frames();
  float loudest = 0.0f;
  for (int i = 0; i <= 60; ++i) {
    const float a = float(i) / 30.0f * 6.2831853f;
    Move(CanvasOf(centre + glm::vec3(std::cos(a) * 1.4f, 0.0f, std::sin(a) * 1.4f)));
    Frames();
    loudest = std::max(loudest, ring->Volume());
    EXPECT_LE(ring->Volume(), 1.0f);
  }
  EXPECT_GT(loudest, 0.05f);
  // The holder's right axis points away from the finger.
  const glm::vec3 right = Find("CylinderOut")->transform().Right();
  EXPECT_LT(glm::dot(right, glm::normalize(bowl->Direction)), -0.9f);
  Up();
  Seconds(4.0f);
  EXPECT_LT(ring->Volume(), loudest * 0.1f);
}

}  // namespace
}  // namespace Kestrune::Game
