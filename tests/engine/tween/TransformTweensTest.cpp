/*
 * Runs the transform tweens (moves, rotations, shakes, punches, paths and jumps) on real scene
 * objects and reads the transforms back after each batch of frames. Positions and scales at the
 * end of a tween are mostly compared exactly, while values on the way and rotations get a
 * tolerance. Rotations are compared through Alignment, because a quaternion and its negative are
 * the same rotation. Step sizes are chosen so that frames fall on the moments being checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "TweenTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

// 1 when two rotations are the same (either sign), less otherwise.
float Alignment(const glm::quat& a, const glm::quat& b) { return std::fabs(glm::dot(a, b)); }

TEST_F(TweenTest, AxisMovesShareATransformAndWorldMovesLandOnTheWorldPoint) {
  Transform& t = NewTransform();
  // Three tweens on one transform at once: each may write only its own component, or the last to
  // run would undo the others.
  DOLocalMoveX(t, 3.0f, 1.0f);
  DOLocalMoveY(t, -2.0f, 0.5f);
  DOScaleZ(t, 4.0f, 1.0f);

  Transform& parent = NewTransform("Parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalScale(glm::vec3(2.0f));
  parent.SetLocalEulerAngles({0, 0, 90});
  Transform& child = GameObject::Create("Child", &parent)->transform();
  // With the parent finally at the origin, turned 90 degrees and scaled by 2, the child needs
  // local (1, -0.5, 1.5) to stand at (1, 2, 3). A local end worked out once at the start, with the
  // parent still at x = 10, would leave it at (-9, 2, 3).
  DOMove(child, {1, 2, 3}, 1.0f);
  DOLocalMove(parent, {0, 0, 0}, 0.5f);  // the parent moves too: the world end still holds

  Frames(10);
  EXPECT_EQ(t.LocalPosition(), glm::vec3(3, -2, 0));
  EXPECT_EQ(t.LocalScale(), glm::vec3(1, 1, 4));
  const glm::vec3 p = child.Position();
  EXPECT_NEAR(glm::distance(p, glm::vec3(1, 2, 3)), 0.0f, 1e-4f) << p.x << " " << p.y << " " << p.z;
}

TEST_F(TweenTest, RotationPast360TurnsAllTheWayWhileFastTakesTheShortWay) {
  Transform& beyond = NewTransform();
  DOLocalRotate(beyond, {0, 0, 720}, 2.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Transform& fast = NewTransform();
  // In the default mode 720 degrees is the same rotation as none, so this object should not turn
  // at all.
  DOLocalRotate(fast, {0, 0, 720}, 2.0f).SetEase(Ease::Linear);
  Transform& shortWay = NewTransform();
  DOLocalRotate(shortWay, {0, 0, 270}, 2.0f).SetEase(Ease::Linear);  // 270 is -90 the short way
  Transform& spinning = NewTransform();
  // Each loop adds another 90 degrees to the last, so the turn goes on evenly at 22.5 degrees per
  // 0.25 s instead of snapping back.
  DOLocalRotate(spinning, {0, 0, 90}, 1.0f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);

  const float beyondAt[] = {90, 180, 270, 0, 90, 180, 270, 0};  // every 0.25 s
  for (int i = 0; i < 8; ++i) {
    Frames(1, 0.25f);
    SCOPED_TRACE(i);
    // Alignment is the cosine of half the angle between the two, so 1e-5 below 1 allows about half
    // a degree.
    EXPECT_NEAR(Alignment(beyond.LocalRotation(), Euler({0, 0, beyondAt[i]})), 1.0f, 1e-5f);
    EXPECT_NEAR(Alignment(fast.LocalRotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);
    EXPECT_NEAR(Alignment(shortWay.LocalRotation(), Euler({0, 0, -11.25f * float(i + 1)})), 1.0f, 1e-5f);
    EXPECT_NEAR(Alignment(spinning.LocalRotation(), Euler({0, 0, 22.5f * float(i + 1)})), 1.0f, 1e-5f);
  }
}

TEST_F(TweenTest, ShakesStayWithinTheirStrengthAndEndWhereTheyStarted) {
  Transform& position = NewTransform();
  position.SetLocalPosition({5, 6, 7});
  // Strength is on y alone, so x and z have to stay exactly at 5 and 7.
  DOShakePosition(position, 0.3f, {0, 50, 0}, 3, 30);
  Transform& rotation = NewTransform();
  rotation.SetLocalEulerAngles({0, 0, 30});
  const glm::quat startRotation = rotation.LocalRotation();
  DOShakeRotation(rotation, 0.5f, {0, 0, 20}, 20, 90, false);
  Transform& scale = NewTransform();
  DOShakeScale(scale, 0.5f, 0.5f).SetLoops(3, LoopType::Incremental);

  float largest = 0.0f;
  // Fourteen frames of 0.02 s reach 0.28 s, one frame short of the end of the position shake; the
  // fifteenth must put it back exactly.
  for (int i = 0; i < 14; ++i) {
    Frames(1, 0.02f);
    const glm::vec3 p = position.LocalPosition();
    EXPECT_EQ(p.x, 5.0f);
    EXPECT_EQ(p.z, 7.0f);
    EXPECT_LE(std::fabs(p.y - 6.0f), 50.0f);
    largest = std::max(largest, std::fabs(p.y - 6.0f));
    EXPECT_LE(glm::degrees(glm::angle(glm::inverse(startRotation) * rotation.LocalRotation())), 20.01f);
  }
  EXPECT_GT(largest, 10.0f);  // it did shake
  Frames(1, 0.02f);
  EXPECT_EQ(position.LocalPosition(), glm::vec3(5, 6, 7));
  // Brings the total to 75 frames, or 1.5 s, which is when the third 0.5 s loop of the scale shake
  // ends.
  Frames(60, 0.02f);
  EXPECT_NEAR(Alignment(rotation.LocalRotation(), startRotation), 1.0f, 1e-6f);
  EXPECT_EQ(scale.LocalScale(), glm::vec3(1.0f));  // a shake has no change to add up over its loops
  EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, ShakesRepeatUnderTheSameSeed) {
  auto trace = [this] {
    Transform& t = NewTransform();
    DOShakePosition(t, 0.4f, 10.0f);
    std::vector<glm::vec3> positions;
    for (int i = 0; i < 20; ++i) {
      Frames(1, 0.02f);
      positions.push_back(t.LocalPosition());
    }
    return positions;
  };
  // Shakes draw from the engine's shared Random, so it is seeded again before each trace to give
  // every run the same starting point.
  Random::Seed(7);
  const auto first = trace();
  Random::Seed(7);
  EXPECT_EQ(trace(), first);
  Random::Seed(8);
  EXPECT_NE(trace(), first);
}

TEST_F(TweenTest, PunchSwingsTowardThePunchAndSettlesAtTheStart) {
  struct Case {
    float elasticity;
    float lowest;  // how far past the start the swings may go, as a fraction of the punch
  };
  // Full elasticity lets the swing go as far beyond the start as the punch itself, down to -10;
  // zero elasticity keeps it on the punch's side.
  for (const Case c : {Case{1.0f, -1.0f}, Case{0.0f, 0.0f}}) {
    SCOPED_TRACE(c.elasticity);
    Transform& t = NewTransform();
    t.SetLocalPosition({0, 1, 0});
    DOPunchPosition(t, {0, 10, 0}, 1.0f, 5, c.elasticity);
    std::vector<float> ys;
    for (int i = 0; i < 50; ++i) {
      Frames(1, 0.02f);
      // Heights are taken relative to the start at y = 1.
      ys.push_back(t.LocalPosition().y - 1.0f);
    }
    EXPECT_GT(ys[2], 5.0f);  // the first swing goes toward the punch
    EXPECT_LE(*std::max_element(ys.begin(), ys.end()), 10.0f);
    EXPECT_GE(*std::min_element(ys.begin(), ys.end()), c.lowest * 10.0f - 1e-4f);
    if (c.elasticity > 0) {
      EXPECT_LT(*std::min_element(ys.begin(), ys.end()), -3.0f);
    }
    EXPECT_EQ(t.LocalPosition(), glm::vec3(0, 1, 0));
  }
  Transform& s = NewTransform();
  DOPunchScale(s, glm::vec3(0.5f), 0.3f);
  DOPunchRotation(s, {0, 0, 30}, 0.3f);
  Frames(4);
  EXPECT_EQ(s.LocalScale(), glm::vec3(1.0f));
  EXPECT_NEAR(Alignment(s.LocalRotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);
}

TEST_F(TweenTest, PathsPassThroughTheirWaypointsAtAnEvenSpeed) {
  // Linear: legs of 3 and 4 units over 7 s, so the corner comes at 3 s.
  Transform& linear = NewTransform();
  // The path starts from where the object stands, here the origin, at 1 unit per second. At 5 s it
  // is 2 units past the corner, at (3, 2, 0).
  DOLocalPath(linear, {{3, 0, 0}, {3, 4, 0}}, 7.0f).SetEase(Ease::Linear);

  const std::vector<glm::vec3> points = {{0, 0, 0}, {2, 2, 0}, {4, 0, 1}, {6, 3, 0}};
  Transform& curve = NewTransform();
  // The object already stands on the first waypoint, so the path has to cope with a first point
  // equal to its start.
  curve.SetLocalPosition(points[0]);
  PathOptions options;
  options.type = PathType::CatmullRom;
  options.resolution = 20;
  options.lookAhead = 0.01f;
  DOLocalPath(curve, points, 7.0f, options).SetEase(Ease::Linear);

  std::vector<float> closest(points.size(), 1e9f);
  glm::vec3 previous = curve.LocalPosition();
  std::vector<float> steps;
  for (int i = 1; i <= 700; ++i) {
    Frames(1, 0.01f);
    // The expected point only has meaning at the three frames tested below it.
    const glm::vec3 onLinear = i == 150 ? glm::vec3(1.5f, 0, 0) : i == 300 ? glm::vec3(3, 0, 0) : glm::vec3(3, 2, 0);
    if (i == 150 || i == 300 || i == 500) {
      EXPECT_NEAR(glm::distance(linear.LocalPosition(), onLinear), 0.0f, 1e-4f) << i;
    }
    const glm::vec3 p = curve.LocalPosition();
    for (size_t k = 0; k < points.size(); ++k) closest[k] = std::min(closest[k], glm::distance(p, points[k]));
    steps.push_back(glm::distance(p, previous));
    if (i < 700) {
      // Facing along the way it goes.
      EXPECT_GT(glm::dot(curve.LocalRotation() * glm::vec3(0, 0, 1), glm::normalize(p - previous)), 0.9f);
    }
    previous = p;
  }
  EXPECT_EQ(linear.LocalPosition(), glm::vec3(3, 4, 0));
  EXPECT_EQ(curve.LocalPosition(), points.back());
  for (float d : closest) EXPECT_LT(d, 0.05f);
  // The first and last steps are left out of the speed comparison.
  const auto [shortest, longest] = std::minmax_element(steps.begin() + 1, steps.end() - 1);
  EXPECT_LT(*longest / *shortest, 1.2f);  // lengths are sampled, so even to within ten per cent or so
}

TEST_F(TweenTest, JumpsHopAndLandOnTheEnd) {
  Transform& t = NewTransform();
  // Two hops in 1 s take 0.5 s and 2 units of x each, so after 0.25 s the object is at x = 1 and
  // at the full height of 2.
  DOLocalJump(t, {4, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
  Frames(1, 0.25f);
  EXPECT_NEAR(glm::distance(t.LocalPosition(), glm::vec3(1, 2, 0)), 0.0f, 1e-5f);  // the top of the first hop
  Frames(1, 0.25f);
  EXPECT_NEAR(glm::distance(t.LocalPosition(), glm::vec3(2, 0, 0)), 0.0f, 1e-5f);  // down between hops
  Frames(2, 0.25f);
  EXPECT_EQ(t.LocalPosition(), glm::vec3(4, 0, 0));
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
