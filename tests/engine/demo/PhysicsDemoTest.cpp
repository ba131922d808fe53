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

}  // namespace
}  // namespace Kestrune::Engine
