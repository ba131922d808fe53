/*
 * Throws a die in a closed tray with seeded random impulses and checks that it comes to rest flat
 * on a face, inside the walls, within the time limit. The seed is the test parameter, and one
 * generator supplies every random number of a throw. A separate table test pins down FaceUp, the
 * function the throw test uses to judge flatness, including its limit, given as a cosine, and its
 * choice of up direction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "Physics3DTestKit.h"
#include "engine/physics3d/CubeFace.h"

namespace Kestrune::Engine::Testing {
namespace {

// A lidded tray, 6 × 10 inside, and a die of side 1 thrown the way the dice toy throws: an explosion
// impulse from under one side and a strong spin.
class DiceTest : public PhysicsTest, public ::testing::WithParamInterface<int> {
 protected:
  // The inner faces lie at x = ±3, z = ±5, y = 0 and y = 12. Example: the left wall is centred at
  // -3.5 and 1 wide, so it ends at -3.
  void BuildTray() {
    Physics::SetGravity({0.0f, -15.0f, 0.0f});
    Box("Floor", {0.0f, -0.5f, 0.0f}, {8.0f, 1.0f, 12.0f});
    Box("Left", {-3.5f, 6.0f, 0.0f}, {1.0f, 14.0f, 12.0f});
    Box("Right", {3.5f, 6.0f, 0.0f}, {1.0f, 14.0f, 12.0f});
    Box("Top", {0.0f, 6.0f, 5.5f}, {8.0f, 14.0f, 1.0f});
    Box("Bottom", {0.0f, 6.0f, -5.5f}, {8.0f, 14.0f, 1.0f});
    Box("Lid", {0.0f, 12.5f, 0.0f}, {8.0f, 1.0f, 12.0f});
  }

  // The order of the draws is part of the throw: adding or moving one changes what each seed
  // produces. The integer ranges include both ends.
  void Throw(Rigidbody& die, std::mt19937& random) {
    std::uniform_int_distribution<int> strength(50, 99), spin(30, 49);
    std::uniform_real_distribution<float> offset(-0.8f, 0.8f), unit(-1.0f, 1.0f);
    const glm::vec3 p = die.transform().Position();
    const float push = float(strength(random));
    const float r = offset(random);
    // The blast sits level with the die's bottom face, up to 0.8 to one side. At most it is
    // sqrt(0.8² + 0.5²) ≈ 0.94 from the centre, well inside the radius of 2.
    die.AddExplosionForce(push, {p.x - r, p.y - 0.5f, p.z}, 2.0f, 0.0f, ForceMode::Impulse);
    glm::vec3 axis;
    for (int i = 0; i < 3; ++i) axis[i] = unit(random);
    // A vector of almost no length cannot be normalised, so a fixed axis stands in.
    if (glm::length(axis) < 1e-3f) axis = {0.0f, 0.0f, 1.0f};
    die.AddTorque(glm::normalize(axis) * float(spin(random)), ForceMode::Impulse);
  }
};

TEST_P(DiceTest, AThrownDieTumblesAndSettlesFlatOnOneFaceWithinFiveSeconds) {
  BuildTray();
  GameObject* dieObject = Box("Die", {0.0f, 0.5f, 0.0f});
  Rigidbody* die = Body(dieObject, 5.0f);
  Seconds(1.0f);
  ASSERT_TRUE(die->IsSleeping()) << "a die resting in the tray sleeps";

  std::mt19937 random{unsigned(GetParam())};
  Throw(*die, random);
  const glm::quat thrownFrom = dieObject->transform().Rotation();
  float highest = 0.0f;
  int steps = 0;
  // Runs at most 250 · 0.02 = 5 s. The first five steps ignore the sleep state, so the loop cannot
  // end before the throw has taken effect.
  for (; steps < 250 && (steps < 5 || !die->IsSleeping()); ++steps) {
    Steps(1);
    highest = std::max(highest, dieObject->transform().Position().y);
  }
  const glm::vec3 at = dieObject->transform().Position();
  const glm::quat rotation = dieObject->transform().Rotation();
  EXPECT_TRUE(die->IsSleeping()) << "still moving after 5 s, at y " << at.y;
  EXPECT_GT(highest, 1.5f) << "the throw lifts it";
  // The dot product is the cosine of half the angle between the rotations, and abs treats q and -q
  // as the same one. Staying below 0.999 means more than about 5° of difference.
  EXPECT_LT(std::abs(glm::dot(thrownFrom, rotation)), 0.999f) << "it turned over on the way";
  EXPECT_TRUE(FaceUp(rotation, std::cos(glm::radians(3.0f))).has_value()) << "no face within 3° of up";
  EXPECT_NEAR(at.y, 0.5f, 0.02f) << "resting on the floor";
  // The wall is at 3 and the die's half side is 0.5, which leaves 2.5 for its centre plus 0.01 of
  // slack; along z it is 5 - 0.5 in the same way.
  EXPECT_LT(std::abs(at.x), 2.51f);
  EXPECT_LT(std::abs(at.z), 4.51f);
  EXPECT_EQ(die->Velocity(), glm::vec3(0.0f));
}

// The end is excluded, so the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Throws, DiceTest, ::testing::Range(1, 13));

TEST(CubeFaceTest, TheFaceClosestToUpCountsOnlyWithinTheLimit) {
  struct Case {
    glm::vec3 degrees;
    std::optional<CubeFace> face;
  } cases[] = {
      {{0, 0, 0}, CubeFace::Up},       {{180, 0, 0}, CubeFace::Down},  {{0, 0, 90}, CubeFace::Right},
      {{0, 0, -90}, CubeFace::Left},   {{-90, 0, 0}, CubeFace::Forward}, {{90, 0, 0}, CubeFace::Back},
      {{0, 37, 20}, CubeFace::Up},     // 20° off: within the default limit of about 26°
      {{0, 0, 45}, std::nullopt},      // on an edge
      {{35, 0, 35}, std::nullopt},     // on a corner
  };
  for (const Case& c : cases) {
    const glm::quat rotation = Euler(c.degrees);
    EXPECT_EQ(FaceUp(rotation), c.face) << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z;
  }
  // cos 20° ≈ 0.94 falls short of cos 3° ≈ 0.9986, though the wider default limit would accept it.
  EXPECT_FALSE(FaceUp(Euler({0, 0, 20}), std::cos(glm::radians(3.0f))).has_value());
  // The turn about z carries the cube's own -y axis to world +x, which is the up direction asked
  // for here.
  EXPECT_EQ(FaceUp(Euler({0, 0, 90}), 0.9f, {1, 0, 0}), CubeFace::Down) << "any up will do";
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
