/*
 * Checks that loading a scene restores the default gravity and that a body kept across the load
 * goes on in a world separate from the new scene's. The test changes gravity, loads a registered
 * table scene, then watches a new ball land on its floor while the kept ball falls past it.
 */
#include <gtest/gtest.h>

#include "Physics3DTestKit.h"
#include "engine/scene/Scene.h"

namespace Kestrune::Engine::Testing {
namespace {

void BuildTable(Scene&) {
  GameObject* floor = GameObject::Create("Floor");
  floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
  // One unit high and centred at y = -0.5, so the top surface lies at y = 0.
  floor->AddComponent<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
}
const bool registered = SceneRegistry::Add("Physics3D_Table", &BuildTable);

class WorldTest : public PhysicsTest {};

TEST_F(WorldTest, LoadingASceneResetsGravityAndGivesItAWorldOfItsOwn) {
  ASSERT_TRUE(registered);
  Physics::SetGravity({0.0f, -15.0f, 0.0f});
  // Kept across the load, this ball lives in the persistent scene's world.
  GameObject* kept = GameObject::Create("Kept");
  kept->transform().SetPosition({0.0f, 1.0f, 0.0f});
  kept->AddComponent<SphereCollider>();
  Rigidbody* keptBody = Body(kept);
  keptBody->SetUseGravity(false);
  DontDestroyOnLoad(kept);

  SceneManager::LoadScene("Physics3D_Table");
  Steps(1);
  EXPECT_EQ(Physics::Gravity(), glm::vec3(0.0f, Physics::kDefaultGravityY, 0.0f));

  GameObject* ball = Ball("Ball", {3.0f, 5.0f, 0.0f});
  Body(ball);
  Seconds(0.5f);
  // Half a second of free fall at the default gravity.
  EXPECT_NEAR(ball->transform().Position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  Seconds(1.5f);
  EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.02f) << "on the new scene's floor";

  // The ball has waited without gravity since y = 1.
  keptBody->SetUseGravity(true);
  Seconds(1.0f);
  EXPECT_LT(kept->transform().Position().y, -1.0f) << "the kept ball never meets this scene's floor";
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
