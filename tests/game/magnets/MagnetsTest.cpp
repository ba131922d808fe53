#include <gtest/gtest.h>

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
  const int clacks = Count("Audio/Magnets/Clack");
  Engine::Destroy(Find("Magnet0"));
  Seconds(0.5f);
  EXPECT_EQ(Count("Audio/Magnets/Clack"), clacks) << "the flip never lands";
  EXPECT_EQ(Find("Magnet0"), nullptr);
}

TEST_F(MagnetsTest, ADragFollowsTheFingerAndStopsAtTheViewsEdge) {
  ASSERT_NO_FATAL_FAILURE(Open("Magnets"));
  const glm::vec3 start = at("Magnet1");
  Drag(CanvasOf(start), {1079.0f, CanvasOf(start).y}, 20, true);
  Seconds(1.5f);
  const float edge = 5.0f * 9.0f / 16.0f;
  EXPECT_LE(at("Magnet1").x, edge);
  EXPECT_GT(at("Magnet1").x + 0.57f, edge - 0.05f) << "stopped with its rim at the right edge";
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
  Seconds(0.4f);
  const float flipped = gap();
  Seconds(1.0f);
  EXPECT_GT(gap(), flipped + 0.3f) << "unlike faces push apart";
}

}  // namespace
}  // namespace Kestrune::Game
