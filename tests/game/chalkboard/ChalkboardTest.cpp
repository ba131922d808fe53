// The chalkboard played through its scene: a touch on the board taps the chalk down and a stroke leaves
// chalk on its path; the scratch is as loud as the finger is fast, silent for a still finger or a lifted
// one, and a frame with no time keeps it as it was; the sponge wipes the chalk off.
#include <gtest/gtest.h>

#include <cmath>

#include "../ToyTestKit.h"
#include "engine/gestures/Selectable.h"
#include "engine/scene/Time.h"
#include "game/chalkboard/Lavagna.h"

namespace Kestrune::Game::Testing {
namespace {

// Canvas points on the slate (it spans about 60-1020 across and 530-1690 up).
constexpr glm::vec2 kLeft{200.0f, 1100.0f}, kRight{880.0f, 1100.0f}, kMiddle{540.0f, 1100.0f};

class ChalkboardTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("Chalkboard", 5));
    ASSERT_NE(Lavagna::Inst(), nullptr);
    Frames(2);
  }
  static Lavagna& board() { return *Lavagna::Inst(); }
  int Taps() const {
    return Count("Audio/Chalkboard/Tap1") + Count("Audio/Chalkboard/Tap2") + Count("Audio/Chalkboard/Tap3");
  }
  // How far a colour is from the bare slate's.
  static float Chalkiness(const Engine::Color& c) { return (c.r + c.g + c.b) / 3.0f; }
  void Choose(const std::string& item) {
    Tap(item);
    Seconds(0.4f);
  }
};

TEST_F(ChalkboardTest, TheFirstChalkIsChosenAtStartAndChoosingRaisesOneAndSinksTheRest) {
  Seconds(0.4f);
  ASSERT_EQ(board().Gessos.size(), 6u);
  EXPECT_EQ(board().Chosen(), board().Gessos[0].get());
  EXPECT_TRUE(board().HoldsChalk());
  EXPECT_NEAR(board().Gessos[0]->transform().LocalPosition().y, Lavagna::kRaised, 1e-4f);
  EXPECT_EQ(board().ScratchVolume(), 0.0f);

  Choose("Lavagna/Tray/Gesso3/Stick");
  EXPECT_EQ(board().Chosen(), board().Gessos[2].get());
  for (size_t i = 0; i < 6; ++i)
    EXPECT_NEAR(board().Gessos[i]->transform().LocalPosition().y, i == 2 ? Lavagna::kRaised : 0.0f, 1e-4f) << i;
  EXPECT_EQ(board().srFightGesso->color, board().Gessos[2]->srGesso->color);
  EXPECT_EQ(board().paint->Canvas()->color, board().Gessos[2]->srGesso->color);
  EXPECT_TRUE(board().srFightGesso->gameObject().ActiveInHierarchy());
  EXPECT_FALSE(board().srFightEraser->gameObject().ActiveInHierarchy());

  Choose("Lavagna/Tray/EraserHolder/Eraser");
  EXPECT_FALSE(board().HoldsChalk());
  EXPECT_EQ(board().paint->Canvas()->mode, Engine::PaintMode::Erase);
  EXPECT_NEAR(board().Eraser->transform().LocalPosition().y, Lavagna::kRaised, 1e-4f);
  EXPECT_NEAR(board().Gessos[2]->transform().LocalPosition().y, 0.0f, 1e-4f);
  EXPECT_FALSE(board().srFightGesso->gameObject().ActiveInHierarchy());
  EXPECT_TRUE(board().srFightEraser->gameObject().ActiveInHierarchy());
}

TEST_F(ChalkboardTest, AStillFingerIsSilentAFastOneScratchesAndLiftingSilencesAtOnce) {
  Down(kLeft);
  Frames(20);
  EXPECT_EQ(Taps(), 1);
  EXPECT_EQ(board().ScratchVolume(), 0.0f);
  EXPECT_NEAR(glm::distance(CanvasOf(board().trmFight->gameObject()), kLeft), 0.0f, 2.0f) << "the hand is on it";

  // A tenth of the way a frame, in screen pixels over the frame's milliseconds.
  const float speed = glm::distance(ScreenOfCanvas(kLeft), ScreenOfCanvas(kRight)) / 10.0f / (kStep * 1000.0f);
  for (int i = 1; i <= 10; ++i) {
    Move(kLeft + (kRight - kLeft) * (float(i) / 10.0f));
    Frames(1);
  }
  EXPECT_NEAR(board().moveSpeed, speed, 0.05f);
  EXPECT_NEAR(board().ScratchVolume(), board().moveSpeed / 10.0f, 1e-4f);
  Up();
  Frames(1);
  EXPECT_EQ(board().ScratchVolume(), 0.0f);
  EXPECT_EQ(Taps(), 1);
}

TEST_F(ChalkboardTest, AFrameWithNoTimeKeepsTheScratchAsItWas) {
  Down(kLeft);
  Frames(1);
  Move(kLeft + glm::vec2(60.0f, 0.0f));
  Frames(1);
  const float volume = board().ScratchVolume();
  ASSERT_GT(volume, 0.0f);
  Engine::Time::SetTimeScale(0.0f);
  Move(kLeft + glm::vec2(120.0f, 0.0f));
  Frames(1);
  const float paused = board().ScratchVolume();
  Engine::Time::SetTimeScale(1.0f);
  EXPECT_TRUE(std::isfinite(board().moveSpeed));
  EXPECT_EQ(paused, volume);
  Up();
  Frames(1);
}

TEST_F(ChalkboardTest, AStrokeLeavesChalkOnItsPathAndTheSpongeWipesItOff) {
  const float bare = Chalkiness(ColorAt(Shot(), kMiddle));
  Drag(kLeft, kRight, 6);  // fast: a stamp every few pixels even so, and most frames are not drawn
  Frames(2);
  Picture shot = Shot();
  int chalked = 0;
  for (float x = kLeft.x; x <= kRight.x; x += 20.0f) chalked += Chalkiness(ColorAt(shot, {x, kLeft.y})) > bare + 0.25f;
  EXPECT_GE(chalked, 30) << "of 35 points along the stroke (the grain leaves a few bare)";
  EXPECT_NEAR(Chalkiness(ColorAt(shot, {kMiddle.x, kMiddle.y + 120.0f})), bare, 0.05f) << "off the path";
  EXPECT_NEAR(Chalkiness(ColorAt(shot, {kMiddle.x, kMiddle.y - 120.0f})), bare, 0.05f) << "off the path";

  Choose("Lavagna/Tray/EraserHolder/Eraser");
  const int taps = Taps();
  Drag({kMiddle.x, 1400.0f}, {kMiddle.x, 800.0f}, 12);
  Frames(2);
  shot = Shot();
  EXPECT_EQ(Taps(), taps) << "the sponge makes no tap";
  for (float dx : {-40.0f, 0.0f, 40.0f})
    EXPECT_NEAR(Chalkiness(ColorAt(shot, {kMiddle.x + dx, kMiddle.y})), bare, 0.05f) << dx;
  int left = 0;
  for (float x = kLeft.x; x <= kLeft.x + 200.0f; x += 20.0f)
    left += Chalkiness(ColorAt(shot, {x, kLeft.y})) > bare + 0.25f;
  EXPECT_GE(left, 8) << "the chalk away from the sponge stays";
}

}  // namespace
}  // namespace Kestrune::Game::Testing
