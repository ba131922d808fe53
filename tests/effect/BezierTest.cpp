/*
 * Checks the curve functions from the single point up to the timed move. Points are compared with
 * the weighted sums worked out by hand, and the sampled path is then compared with those points.
 * The last test runs an object along a curve under a shifted parent, first with game time stopped
 * and then running, so it covers the coordinate space, the clock and the finish callback together.
 */
#include "EffectTestKit.h"
#include "effect/BezierAnim.h"

namespace Kestrune::Effect::Testing {
namespace {

TEST(BezierAnimTest, PointsWeighTheControlPointsByTheBernsteinTerms) {
  const glm::vec3 p0(0, 0, 0), p1(4, 8, 0), p2(8, 0, 2), p3(12, 4, -4);
  struct Case {
    glm::vec3 actual, expected;
  };
  const Case cases[] = {
      {BezierAnim::Bezier2(p0, p1, p2, 0.0f), p0},
      {BezierAnim::Bezier2(p0, p1, p2, 1.0f), p2},
      {BezierAnim::Bezier2(p0, p1, p2, 0.5f), 0.25f * p0 + 0.5f * p1 + 0.25f * p2},
      {BezierAnim::Bezier3(p0, p1, p2, p3, 0.0f), p0},
      {BezierAnim::Bezier3(p0, p1, p2, p3, 1.0f), p3},
      {BezierAnim::Bezier3(p0, p1, p2, p3, 0.5f), (p0 + 3.0f * p1 + 3.0f * p2 + p3) / 8.0f},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(c.actual, c.expected, 1e-5f));
}

TEST(BezierAnimTest, PathLeavesOutTheStartAndEndsOnTheEnd) {
  const glm::vec3 start(1, 1, 0), ctrl(3, 5, 0), end(6, 1, 0);
  const std::vector<glm::vec3> path = BezierAnim::Bezier2Path(start, ctrl, end);
  // The first of the ten points lies at t = 0.1, so the start itself is left out. The last is
  // compared without a tolerance.
  ASSERT_EQ(path.size(), 10u);
  EXPECT_TRUE(Near(path.front(), BezierAnim::Bezier2(start, ctrl, end, 0.1f), 1e-5f));
  EXPECT_EQ(path.back(), end);
}

TEST_F(EffectTest, DoBezierAnimMovesInLocalSpaceOnGameTime) {
  Transform& parent = NewObject("Parent", {100.0f, 0.0f, 0.0f});
  Transform& mover = NewObject("Mover");
  mover.SetParent(&parent, false);
  const glm::vec3 start(0, 0, 0), end(10, 0, 0), ctrl(5, 5, 0);
  int calls = 0;
  BezierAnim::DoBezierAnim(mover, start, end, ctrl, 0.5f, Engine::Ease::Linear, [&] { ++calls; });
  EXPECT_TRUE(Near(mover.LocalPosition(), start));

  Engine::Time::SetTimeScale(0.0f);
  Run(1.0f);
  EXPECT_TRUE(Near(mover.LocalPosition(), start));
  Engine::Time::SetTimeScale(1.0f);
  Run(0.25f);
  // Halfway through a linear 0.5 s move, t is about 0.5 and y about 2 * 0.25 * 5 = 2.5, where the
  // straight line would give 0.
  EXPECT_GT(mover.LocalPosition().y, 1.0f);  // on the curve, not the chord
  Run(0.3f);
  EXPECT_TRUE(Near(mover.LocalPosition(), end));
  EXPECT_TRUE(Near(mover.Position(), parent.TransformPoint(end)));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Kestrune::Effect::Testing
