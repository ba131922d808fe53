// Cup toss through its scene: balls put into the cup's opening, dragged past the line by a finger, and
// left where no finger can reach them.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../ToyTestKit.h"
#include "engine/core/Log.h"
#include "engine/gestures/FingerDragBody2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "game/cuptoss/PitchManager.h"

namespace Kestrune::Game::Testing {
namespace {

class CupTossTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("CupToss", 8));
    ASSERT_NE(PitchManager::Inst(), nullptr);
    Seconds(0.5f);
  }
  static PitchManager& game() { return *PitchManager::Inst(); }
  static Engine::Rigidbody2D& ball() { return *game().tsmBall->gameObject().GetComponent<Engine::Rigidbody2D>(); }
  static glm::vec2 BallAt() { return glm::vec2(game().tsmBall->Position()); }
  static bool Draggable() { return game().BallDrag()->Enabled(); }
  static int ShownCups() {
    int shown = 0;
    for (const auto& cup : game().objLists) shown += cup->ActiveSelf() ? 1 : 0;
    return shown;
  }
  // Drops the ball into the shown cup's opening, as a good throw past the line would.
  void IntoTheCup() {
    game().BallDrag()->SetEnabled(false);
    const glm::vec3 cup = game().lastSelectedObject->transform().Position();
    ball().SetPosition(glm::vec2(cup) + glm::vec2(0.0f, 0.1f));
    ball().SetVelocity({0.0f, -2.0f});
    Frames(10);
  }
  static bool AtRestAtTheStart() {
    return glm::length(BallAt() - glm::vec2(game().origin)) < 0.1f && glm::length(ball().Velocity()) < 0.05f && Draggable();
  }
};

TEST_F(CupTossTest, TwoEntriesInQuickSuccessionCountOnceAndEveryScoreShowsAnotherCup) {
  Engine::Log::Capture log;
  Engine::Log::SetMinLevel(Engine::LogLevel::Debug);
  EXPECT_EQ(ShownCups(), 1);
  Engine::GameObject* first = game().lastSelectedObject.get();
  IntoTheCup();
  EXPECT_EQ(game().score, 1);
  EXPECT_EQ(game().countText->text, "1");
  EXPECT_EQ(Count("Audio/CupToss/Score"), 1);
  EXPECT_TRUE(log.Contains("成功进入杯子"));
  EXPECT_TRUE(AtRestAtTheStart());
  EXPECT_NE(game().lastSelectedObject.get(), first);
  EXPECT_EQ(ShownCups(), 1);

  const int bounces = Count("Audio/CupToss/Bounce");
  IntoTheCup();  // within the guard: no second point, and no knocks while it is handled
  EXPECT_EQ(game().score, 1);
  EXPECT_EQ(Count("Audio/CupToss/Bounce"), bounces);
  Seconds(PitchManager::kGuardSeconds);  // it stays in the cup, out of reach, until it is brought back
  EXPECT_TRUE(AtRestAtTheStart());
  for (int round = 0; round < 6; ++round) {
    Engine::GameObject* shown = game().lastSelectedObject.get();
    IntoTheCup();
    EXPECT_NE(game().lastSelectedObject.get(), shown);
    Seconds(PitchManager::kGuardSeconds);
  }
  EXPECT_EQ(game().score, 7);
}

TEST_F(CupTossTest, TheBallCannotBeDraggedPastTheLineUntilItHasTouchedTheFloor) {
  ASSERT_TRUE(AtRestAtTheStart());
  const glm::vec3 start = game().tsmBall->Position();
  const glm::vec3 above = start + glm::vec3(0.0f, 3.6f, 0.0f);  // past the line
  DragWorld(start, above, 90, true);
  EXPECT_FALSE(Draggable());
  EXPECT_LT(BallAt().y, above.y - 0.5f);  // let go at the line: it falls back however high the finger is
  const int bounces = Count("Audio/CupToss/Bounce");
  Seconds(1.5f);
  EXPECT_TRUE(Draggable());  // landed
  EXPECT_GT(Count("Audio/CupToss/Bounce"), bounces);
  Up();
  Frames();
}

TEST_F(CupTossTest, ABallOutOfTheFingersReachComesBackAtRestAndDraggable) {
  // Resting on a shelf past the line, where only the floor would hand it back.
  game().BallDrag()->SetEnabled(false);
  ball().SetPosition({0.0f, 0.0f});
  ball().SetVelocity({0.0f, 0.0f});
  ball().SetGravityScale(0.0f);
  Seconds(PitchManager::kStuckSeconds + 0.2f);
  EXPECT_TRUE(AtRestAtTheStart());
  ball().SetGravityScale(1.0f);

  ball().SetPosition({9.0f, 1.0f});  // thrown out of the view
  ball().SetVelocity({5.0f, 0.0f});
  Frames(3);
  EXPECT_TRUE(AtRestAtTheStart());
  EXPECT_EQ(game().score, 0);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
