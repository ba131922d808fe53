// Kaleidoscope played through its scene: taps cycle the pictures, the mirrors turn on without end and are
// drawn every frame while they do, the picture is mirrored at the screen's upright middle, the mirrored
// texture follows the window's size, and the music stops with the toy at the volume it had.
#include <gtest/gtest.h>

#include <cmath>

#include "../ToyTestKit.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/components/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/LoopingSound.h"
#include "game/kaleidoscope/Kaleido.h"

namespace Kestrune::Game::Testing {
namespace {

bool Near(const Engine::Color& a, const Engine::Color& b, float tolerance = 0.08f) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

class KaleidoscopeTest : public ToyTest {
 protected:
  void OpenToy(ToyOpen how = {}) {
    how.seed = 3;
    ASSERT_NO_FATAL_FAILURE(Open("Kaleidoscope", how));
    ASSERT_NE(Kaleido::Inst(), nullptr);
    ASSERT_GE(kaleido().Frattales.size(), 3u);
    ASSERT_TRUE(kaleido().Mirror);
  }
  void TearDown() override { Engine::Time::SetTimeScale(1.0f); }
  static Kaleido& kaleido() { return *Kaleido::Inst(); }
  static float Angle() { return kaleido().Mirror->offsetAngle; }
};

TEST_F(KaleidoscopeTest, EachTapShowsTheNextPictureAndTheLastLeadsBackToTheFirst) {
  ASSERT_NO_FATAL_FAILURE(OpenToy());
  Kaleido& k = kaleido();
  EXPECT_EQ(k.FrattaleIndex, 0);
  EXPECT_EQ(k.srFrattale->sprite, k.Frattales[0]);
  const Picture first = Shot();

  Tap({540.0f, 700.0f});
  EXPECT_EQ(k.FrattaleIndex, 1);  // the first tap shows the second picture
  EXPECT_EQ(k.srFrattale->sprite, k.Frattales[1]);
  EXPECT_TRUE(k.srFading->gameObject().ActiveSelf());  // the first still melting away over it
  EXPECT_EQ(k.srFading->sprite, k.Frattales[0]);
  Seconds(Kaleido::kFadeSeconds + 0.1f);
  EXPECT_FALSE(k.srFading->gameObject().ActiveSelf());
  const Picture second = Shot();
  int changed = 0;
  for (const glm::vec2 at : {glm::vec2{540.0f, 1100.0f}, glm::vec2{600.0f, 800.0f}, glm::vec2{400.0f, 1000.0f}})
    changed += Near(ColorAt(second, at), ColorAt(first, at)) ? 0 : 1;
  EXPECT_GT(changed, 0) << "the screen shows another picture";

  // Quick taps, one a frame pair, each still moves on by one.
  for (size_t i = 2; i < k.Frattales.size(); ++i) {
    Tap({200.0f + 60.0f * float(i), 1500.0f});
    EXPECT_EQ(k.FrattaleIndex, int(i));
  }
  Tap({540.0f, 400.0f});
  EXPECT_EQ(k.FrattaleIndex, 0);
  EXPECT_EQ(k.srFrattale->sprite, k.Frattales[0]);
}

TEST_F(KaleidoscopeTest, TheMirrorsTurnAFullCirclePer45SecondsOnAndOnAndAreDrawnEveryFrame) {
  ASSERT_NO_FATAL_FAILURE(OpenToy());
  EXPECT_LE(Angle(), 0.0f);
  EXPECT_GT(Angle(), -2.0f);  // it starts from 0 as the toy opens
  DrawEvery(1);
  const int64_t drawn = app->FramesDrawn();
  Frames(10);
  EXPECT_EQ(app->FramesDrawn() - drawn, 10) << "an untouched kaleidoscope still turns, so no frame is skipped";

  Engine::Time::SetTimeScale(20.0f);  // a third of a game second a frame
  float last = Angle();
  bool turning = true;
  for (int i = 0; i < 12; ++i) {  // 4 s
    Frames(1);
    turning = turning && Angle() < last;
    last = Angle();
  }
  EXPECT_TRUE(turning);
  EXPECT_LT(Angle(), 0.0f);
  EXPECT_GT(Angle(), Kaleido::kTurnDegrees);
  Frames(int((Kaleido::kTurnSeconds + 5.0f) * 3.0f));  // past the end of the first circle
  EXPECT_LT(Angle(), Kaleido::kTurnDegrees) << "the second circle carries on from the first";
  EXPECT_GT(Angle(), 2.0f * Kaleido::kTurnDegrees);
}

TEST_F(KaleidoscopeTest, ThePictureIsMirroredAtTheUprightMiddleInATextureTheSizeOfTheWindow) {
  ASSERT_NO_FATAL_FAILURE(OpenToy());
  const Engine::RenderTarget* target = kaleido().Mirror->Target();
  ASSERT_NE(target, nullptr);
  const Engine::PixelRect window = Engine::Letterbox(Engine::Input::ScreenWidth(), Engine::Input::ScreenHeight());
  EXPECT_EQ(target->Width(), window.width);
  EXPECT_EQ(target->Height(), window.height);

  Find("Eyepiece")->SetActive(false);  // its shine is not symmetric; the mirrors are
  Seconds(3.0f);
  const Picture shot = Shot();
  // Pixels of the shot itself, so each one's mirror image is exactly one pixel too.
  const auto pixel = [&](float dx, float dy) {
    const int x = int((540.0f - dx) / 1080.0f * float(shot.width));
    const int y = int((960.0f - dy) / 1920.0f * float(shot.height));
    return glm::ivec2(x, y);
  };
  int differ = 0;
  for (const float dx : {40.0f, 150.0f, 300.0f})
    for (const float dy : {-300.0f, -60.0f, 100.0f, 350.0f}) {
      const glm::ivec2 at = pixel(dx, dy);
      const Engine::Color left = shot.PixelColor(at.x, at.y);
      EXPECT_TRUE(Near(left, shot.PixelColor(shot.width - 1 - at.x, at.y))) << dx << ", " << dy;
      const glm::ivec2 below = pixel(dx, -dy);
      differ += Near(left, shot.PixelColor(below.x, below.y)) ? 0 : 1;
    }
  EXPECT_GT(differ, 0) << "mirrored left to right, not a flat colour";

  const int width = Engine::Input::ScreenWidth(), height = Engine::Input::ScreenHeight();
  Engine::Input::SetScreenSize(270, 480);
  Frames(1);
  ASSERT_NE(kaleido().Mirror->Target(), nullptr);
  EXPECT_EQ(kaleido().Mirror->Target()->Width(), 270);
  EXPECT_EQ(kaleido().Mirror->Target()->Height(), 480);
  Engine::Input::SetScreenSize(width, height);
  Frames(1);
  EXPECT_EQ(kaleido().Mirror->Target()->Height(), window.height);

  // Switched off, the camera draws the window again; back on, the mirrors again.
  auto* camera = kaleido().Mirror->GetComponent<Engine::CameraComponent>();
  kaleido().Mirror->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(camera->Target(), nullptr);
  kaleido().Mirror->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(camera->Target(), kaleido().Mirror->Target());
}

TEST_F(KaleidoscopeTest, AWindowTooBigForATextureShowsThePictureUnmirroredWithOneErrorUntilItShrinks) {
  ASSERT_NO_FATAL_FAILURE(OpenToy());
  auto* camera = kaleido().Mirror->GetComponent<Engine::CameraComponent>();
  const int width = Engine::Input::ScreenWidth(), height = Engine::Input::ScreenHeight();
  {
    LoggedErrors logged;
    Engine::Input::SetScreenSize(90000, 160000);  // past any driver's largest texture
    Frames(3);
    EXPECT_EQ(camera->Target(), nullptr);
    EXPECT_EQ(logged.errors.size(), 1u);
    const Engine::Color middle = ColorAt(Shot(), {540.0f, 960.0f});
    EXPECT_GT(middle.r + middle.g + middle.b, 0.3f) << "the picture, not a black screen";
    Engine::Input::SetScreenSize(width, height);
    Frames(1);
    EXPECT_NE(camera->Target(), nullptr);
    EXPECT_EQ(logged.errors.size(), 1u);
  }
}

TEST_F(KaleidoscopeTest, TheMusicPlaysWhileTheToyIsOpenAndStopsWithItAtTheSameVolume) {
  ToyOpen how;
  how.withClient = true;
  ASSERT_NO_FATAL_FAILURE(OpenToy(how));
  Frames(5);
  Audio::AudioManager* audio = Audio::AudioManager::Inst();
  ASSERT_NE(audio, nullptr);
  Engine::AudioSource& music = *audio->MusicPlayer->Source();
  ASSERT_NE(music.Clip(), nullptr);
  EXPECT_NE(music.Clip()->Name().find("Audio/Kaleidoscope/Music"), std::string::npos) << music.Clip()->Name();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(music.Loop());
  const float volume = music.Volume();

  Engine::SceneManager::LoadScene("EmptyScene");
  Frames(3);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Volume(), volume);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
