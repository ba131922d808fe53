// The balance: the beam tips 45 degrees per finger with one tween at a time, returns level on release, and
// multi-touch goes back to how the game had it once the toy is left.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "../ToyTestKit.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/balance/Bilancia.h"

namespace Kestrune::Game {
namespace {

class BalanceTest : public Testing::ToyTest {
 protected:
  float beamAngle() const {
    const glm::vec3 right = Find("Beam")->transform().Rotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(right.y, right.x));
  }
  int beamTweens() const {
    // Killing reports how many there were; the test is done with them by then.
    return Engine::TweenManager::Instance().Kill(&Find("Beam")->transform());
  }
};

TEST_F(BalanceTest, FingersTipTheBeamFortyFiveDegreesEachWithOneTweenAndItComesBackLevel) {
  ASSERT_NO_FATAL_FAILURE(Open("Balance"));
  auto* balance = Find<Bilancia>("Balance");
  ASSERT_NE(balance, nullptr);
  const glm::vec2 at = CanvasOf("Balance");

  Down(at, 1);
  Down(at + glm::vec2(200.0f, 0.0f), 2);
  Seconds(1.1f);
  EXPECT_NEAR(beamAngle(), 90.0f, 1.0f);
  EXPECT_NEAR(Find("PanLeft")->transform().Rotation().w, 1.0f, 1e-4f) << "the pans hang upright";

  Up(2);  // one finger left: it eases back to 45 from where it is
  Frames(2);
  EXPECT_FLOAT_EQ(balance->TargetAngle(), 45.0f);
  EXPECT_GT(beamAngle(), 80.0f) << "no jump";
  Seconds(1.1f);
  EXPECT_NEAR(beamAngle(), 45.0f, 1.0f);
  EXPECT_EQ(Count("Audio/Balance/Creak"), 1);

  Up(1);
  Seconds(1.1f);
  EXPECT_FALSE(balance->isMouseDown);
  EXPECT_NEAR(beamAngle(), 0.0f, 1.0f);
  EXPECT_EQ(Count("Audio/Balance/Creak"), 2);
}

TEST_F(BalanceTest, HoldingKeepsOneBeamTweenInsteadOfOneAFrame) {
  ASSERT_NO_FATAL_FAILURE(Open("Balance"));
  Down(CanvasOf("Balance"));
  Frames(30);
  EXPECT_EQ(beamTweens(), 1);
}

TEST_F(BalanceTest, LeavingTheToyGivesTheGameBackItsOneFinger) {
  ASSERT_NO_FATAL_FAILURE(Open("StressBall"));
  Engine::Input::SetMultiTouchEnabled(false);  // as the game runs its list
  Engine::SceneManager::LoadScene("Balance");
  Frames(3);
  ASSERT_NE(Find("Balance"), nullptr);
  EXPECT_TRUE(Engine::Input::MultiTouchEnabled());
  Engine::SceneManager::LoadScene("StressBall");
  Frames(3);
  EXPECT_EQ(Find("Balance"), nullptr);
  EXPECT_FALSE(Engine::Input::MultiTouchEnabled());
}

}  // namespace
}  // namespace Kestrune::Game
