#include <gtest/gtest.h>

#include <string>

#include "engine/app/AppTestKit.h"
#include "engine/app/App.h"
#include "engine/physics3d/CubeFace.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Kestrune::Engine {
namespace {

using namespace AppTesting;

TEST(PhysicsDemoTest, PiecesPileUpInTheTrayAndTheDiceComeToRestFaceUp) {
  LaunchOptions options = Headless("PhysicsDemo", 0);
  App app(options);
  app.RunFrame();
  ASSERT_EQ(SceneManager::ActiveScene()->Name(), "PhysicsDemo");

  // The dice are thrown again once all have settled face up: watch for a frame where all three rest.
  bool diceRested = false;
  for (int frame = 0; frame < 900; ++frame) {
    app.RunFrame();
    int resting = 0;
    for (const char* name : {"Die1", "Die2", "Die3"}) {
      auto* die = SceneManager::ActiveScene()->Find(name)->GetComponent<Rigidbody>();
      if (die->IsSleeping() && FaceUp(die->transform().Rotation())) ++resting;
    }
    diceRested = diceRested || resting == 3;
  }
  EXPECT_TRUE(diceRested);

  // Every piece that has rained in lies inside the tray, none through its floor or walls.
  int pieces = 0;
  for (GameObject* object : SceneManager::ActiveScene()->RootObjects()) {
    const std::string& name = object->Name();
    if (name.rfind("Ball", 0) != 0 && name.rfind("Block", 0) != 0) continue;
    ++pieces;
    const glm::vec3 at = object->transform().Position();
    EXPECT_GT(at.y, -1.4f) << name;
    EXPECT_LT(std::abs(at.x), 4.3f) << name;
  }
  EXPECT_EQ(pieces, 36);
}

// The dice view takes the card's rounded corners: just inside each corner of its rectangle the cream card
// shows, not the dice camera's picture.
TEST(PhysicsDemoTest, TheDiceViewIsClippedToItsRoundedCard) {
  TempDir dir;
  LaunchOptions options = Headless("PhysicsDemo", 8);
  options.screenshot = (dir / "demo.png").string();
  {
    App app(options);
    while (app.RunFrame()) {
    }
  }
  const Image shot = LoadPng(dir / "demo.png");
  // The view: 7.31 x 4.87 around (0, -5.18). The card and its edge are warm cream; the dice camera's
  // picture is cool lavender there.
  const float perUnit = float(shot.height) / 19.2f;  // the main camera shows 19.2 units top to bottom
  for (const float sx : {-1.0f, 1.0f})
    for (const float sy : {-1.0f, 1.0f}) {
      SCOPED_TRACE(testing::Message() << "corner " << sx << ", " << sy);
      const glm::vec2 cut = glm::vec2(sx * 3.654f, -5.18f + sy * 2.433f) - 0.06f * glm::vec2(sx, sy);
      const Color c = shot.PixelColor(int(float(shot.width) / 2.0f + cut.x * perUnit),
                                      int(float(shot.height) / 2.0f - cut.y * perUnit));
      EXPECT_GT(c.r - c.b, 0.05f) << "the card shows there, not the dice: " << c.r << " " << c.g << " " << c.b;
    }
}

}  // namespace
}  // namespace Kestrune::Engine
