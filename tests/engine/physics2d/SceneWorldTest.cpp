/*
 * Loads a scene while 2D physics is running and checks what is reset, what survives and which
 * objects can still meet. A small builder, registered under a name, makes a floor and notes the
 * gravity and scale it finds; the tests load it by that name and give it a frame before looking.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "Physics2DTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

// Globals, because the builder is a plain function and can hand nothing back to the test. The
// scale starts at 0, so reading 1 proves that the builder ran.
glm::vec2 gravityWhileBuilding{0.0f};
float unitsWhileBuilding = 0.0f;

// A floor across the whole view, as a toy scene would have.
void BuildFloorScene(Scene&) {
  gravityWhileBuilding = Physics2D::Gravity();
  unitsWhileBuilding = Physics2D::UnitsPerMeter();
  GameObject* floor = GameObject::Create("Floor");
  floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
  floor->AddComponent<BoxCollider2D>()->SetSize({50.0f, 1.0f});
}

// Runs during static initialization, so the scene is known by name before the first test starts.
static const bool registered = SceneRegistry::Add("Test_Physics2DFloor", &BuildFloorScene);

using SceneWorldTest = Physics2DTest;

TEST_F(SceneWorldTest, LoadingASceneResetsGravityAndScale) {
  ASSERT_TRUE(registered);
  Physics2D::SetGravity({0.0f, 5.0f});  // bubbles rise
  Physics2D::SetUnitsPerMeter(100.0f);
  GameObject* bubble = Ball("Bubble", {0.0f, 0.0f});
  Frames(10);
  EXPECT_GT(bubble->transform().Position().y, 0.0f);

  SceneManager::LoadScene("Test_Physics2DFloor");
  Frames(1);
  EXPECT_EQ(gravityWhileBuilding, glm::vec2(0.0f, Physics2D::kDefaultGravityY)) << "before the new scene is built";
  EXPECT_EQ(unitsWhileBuilding, 1.0f);
  GameObject* ball = Ball("Ball", {0.0f, 3.0f});
  Seconds(2.0f);
  EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.01f) << "falls again, onto the new scene's floor";
}

TEST_F(SceneWorldTest, ObjectsKeptAcrossScenesLiveInAWorldOfTheirOwn) {
  GameObject* kept = Ball("Kept", {0.0f, 3.0f});
  DontDestroyOnLoad(kept);
  Ref<GameObject> dropped = Ball("Dropped", {2.0f, 3.0f});
  Frames(10);
  // About -1.96 after ten steps. One more step of gravity has to bring it to about -2.16; a body
  // rebuilt by the load would start again near zero.
  const float speed = kept->GetComponent<Rigidbody2D>()->Velocity().y;

  SceneManager::LoadScene("Test_Physics2DFloor");
  Frames(1);
  EXPECT_FALSE(dropped);
  auto* body = kept->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(body->Velocity().y, speed - 9.81f * 0.02f, 1e-3f) << "it kept falling through the load";
  EXPECT_EQ(Physics2D::OverlapPoint(glm::vec2(kept->transform().Position())), kept->GetComponent<Collider2D>())
      << "queries span every loaded scene";

  // The new floor lies right under it at x 0, so in a shared world the ball would have come to
  // rest at 0.5.
  Seconds(1.0f);
  EXPECT_LT(kept->transform().Position().y, -1.0f) << "the new scene's floor is in another world";
  // Created after the load and therefore in the new scene: the same floor does stop this one.
  GameObject* local = Ball("Local", {3.0f, 1.0f});
  Seconds(1.0f);
  EXPECT_NEAR(local->transform().Position().y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
