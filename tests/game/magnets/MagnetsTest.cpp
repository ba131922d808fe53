/*
 * Plays the Magnets scene with taps, drags and idle time, then checks how the two magnets flip,
 * follow a finger, attract or repel, and gather bearings. Each test opens the scene itself before
 * the fixture's position helpers look anything up by name. Positions are read again after time has
 * run and compared with values kept from earlier in the same test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/components/SpriteRenderer.h"
#include "engine/physics2d/Magnet2D.h"
#include "game/magnets/Magnet.h"
#include "game/magnets/MagnetDrag.h"
#include "../ToyTestKit.h"

namespace Kestrune::Game {
namespace {

class MagnetsTest : public Testing::ToyTest {
 protected:
  glm::vec3 at(const char* name) { return Find(name)->transform().Position(); }
  // Centre to centre on the board's plane: dropping z keeps any difference in depth out of the
  // distance.
  float gap() { return glm::distance(glm::vec2(at("Magnet0")), glm::vec2(at("Magnet1"))); }
};

TEST_F(MagnetsTest, ATapTurnsAMagnetOverAndASecondTurnsItBack) {
  ASSERT_NO_FATAL_FAILURE(Open("Magnets"));
  auto* pull = Find<Engine::Magnet2D>("Magnet0");
  auto* face = Find<Engine::SpriteRenderer>("Magnet0/Body");
  ASSERT_TRUE(pull && face);
  const auto redFace = face->sprite;
  EXPECT_EQ(Count("Audio/Magnets/Clack"), 2) << "each magnet clacks down at the start";

  TapWorld(at("Magnet0"));
  EXPECT_TRUE(Find<Magnet>("Magnet0")->Flipping());
  TapWorld(at("Magnet0"));  // while the flip runs: ignored
  Seconds(0.5f);
  EXPECT_FALSE(pull->attract) << "turned over, it pushes";
  EXPECT_NE(face->sprite, redFace);
  EXPECT_EQ(Count("Audio/Magnets/Flip"), 1);
  // Two clacks from the start plus one landing make three; a second flip from the ignored tap
  // would have raised the flip count above one.
  EXPECT_EQ(Count("Audio/Magnets/Clack"), 3);

  TapWorld(at("Magnet0"));
  Seconds(0.5f);
  EXPECT_TRUE(pull->attract) << "two flips restore it";
  EXPECT_EQ(face->sprite, redFace);
  EXPECT_NEAR(Find("Magnet0/Body")->transform().LocalPosition().z, 0.0f, 1e-4f) << "set down flat again";
}

TEST_F(MagnetsTest, AMagnetRemovedMidFlipEndsItsFlipQuietly) {
  ASSERT_NO_FATAL_FAILURE(Open("Magnets"));
  Find<Magnet>("Magnet0")->Flip();
  Frames(5);
  // Counted five frames into the flip, so the clacks from the start are already included and only
  // a landing could add one.
  const int clacks = Count("Audio/Magnets/Clack");
  Engine::Destroy(Find("Magnet0"));
  Seconds(0.5f);
  EXPECT_EQ(Count("Audio/Magnets/Clack"), clacks) << "the flip never lands";
  EXPECT_EQ(Find("Magnet0"), nullptr);
}

TEST_F(MagnetsTest, ADragFollowsTheFingerAndStopsAtTheBoardsRim) {
  ASSERT_NO_FATAL_FAILURE(Open("Magnets"));
  const glm::vec3 start = at("Magnet1");
  Drag(CanvasOf(start), {1079.0f, CanvasOf(start).y}, 20, true);
  Seconds(1.5f);
  // 2.8125 less 0.12 puts the rim at 2.6925. With 0.57 from centre to edge, the magnet's x must
  // end between about 2.07 and 2.12.
  const float rim = 5.0f * 9.0f / 16.0f - 0.12f;
  EXPECT_LE(at("Magnet1").x + 0.57f, rim + 1e-3f) << "the whole disc stays on the board";
  EXPECT_GT(at("Magnet1").x + 0.57f, rim - 0.05f) << "stopped with its edge at the board's right rim";
  Up();
  EXPECT_TRUE(Find<MagnetDrag>("Magnet1")->Held()) << "it stays where the finger left it";

  // A press that starts off both magnets takes neither, and lets the held one go.
  Drag({300.0f, 300.0f}, {100.0f, 200.0f}, 10);
  EXPECT_FALSE(Find<MagnetDrag>("Magnet0")->Held());
  EXPECT_FALSE(Find<MagnetDrag>("Magnet1")->Held());
}

TEST_F(MagnetsTest, AlikeMagnetsCloseInAndFlippedTheyPart) {
  ASSERT_NO_FATAL_FAILURE(Open("Magnets"));
  const float start = gap();
  Seconds(1.0f);
  const float closer = gap();
  EXPECT_LT(closer, start - 0.3f);

  Find<Magnet>("Magnet1")->Flip();
  // Time for the turn comes before the second reading, so closing during the flip is not held
  // against the push.
  Seconds(0.4f);
  const float flipped = gap();
  Seconds(1.0f);
  EXPECT_GT(gap(), flipped + 0.3f) << "unlike faces push apart";
}

TEST_F(MagnetsTest, MagnetsLeftAloneGatherBearingsWithoutCreepingOffTheBoard) {
  ASSERT_NO_FATAL_FAILURE(Open("Magnets"));
  const glm::vec3 start0 = at("Magnet0"), start1 = at("Magnet1");
  Seconds(6.0f);
  // Bearings clinging to one side used to push their magnet along until it lay against the screen's edge.
  for (const auto& [name, start] : {std::pair{"Magnet0", start0}, std::pair{"Magnet1", start1}}) {
    EXPECT_LT(glm::distance(glm::vec2(at(name)), glm::vec2(start)), 1.5f) << name;
    EXPECT_LT(std::abs(at(name).x), 1.8f) << name << " well clear of the sides";
  }
  int loose = 0;
  for (int i = 0; i < 18; ++i) {
    const glm::vec2 bearing(at(("Bearing" + std::to_string(i)).c_str()));
    // A bearing is loose only if it lies more than 1.2 from both centres; the check wants at least
    // five of the 18.
    if (glm::distance(bearing, glm::vec2(at("Magnet0"))) > 1.2f && glm::distance(bearing, glm::vec2(at("Magnet1"))) > 1.2f)
      ++loose;
  }
  EXPECT_GT(loose, 4) << "bearings out of reach still lie about the board";
}

}  // namespace
}  // namespace Kestrune::Game
