// The 3D toy scene: the backdrop stays behind the meshes, the toy's canvas stays over them, and the scene's
// light is the one the toy sets.
#include <gtest/gtest.h>

#include "../ToyTestKit.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SceneLight.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyScene3D.h"

namespace Kestrune::Game {
namespace {

constexpr Engine::Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr Engine::Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};

// A red block right in front of the camera, a white lit one below it, and a blue card on the canvas in
// the middle of the screen, over the red block.
void buildProbe(Engine::Scene&) {
  ToyCamera3D view;
  view.position = {0.0f, 0.0f, -10.0f};
  const ToyScene3D scene = CreateToyScene3D("Canvas", view, {}, {{1.0f, 0.9f, 0.8f, 1.0f}, {1.0f, 0.9f, 0.8f, 1.0f}});
  Engine::GameObject* red = CreateMeshPiece("Red", Engine::RenderResources::Primitive(Engine::PrimitiveShape::Cube), kRed);
  red->transform().SetLocalScale({3.0f, 2.0f, 0.5f});
  PieceMaterial(*red)->shading = Engine::Shading::Unlit;
  Engine::GameObject* lit = CreateMeshPiece("Lit", Engine::RenderResources::Primitive(Engine::PrimitiveShape::Cube),
                                            Engine::Color(1.0f));
  lit->transform().SetPosition({0.0f, -2.5f, 0.0f});
  lit->transform().SetLocalScale({2.0f, 1.0f, 0.5f});
  Engine::UI::RectTransform& card =
      Engine::UI::PlaceNew(scene.root->transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f},
                        {120.0f, 120.0f});
  card.gameObject().AddComponent<Engine::UI::Image>()->SetColor(kBlue);
}

const bool registered = Engine::SceneRegistry::Add("ToyScene3DProbe", &buildProbe);

bool near(const Engine::Color& a, const Engine::Color& b, float tolerance = 0.08f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

class ToyScene3DTest : public Testing::ToyTest {};

TEST_F(ToyScene3DTest, BackdropBehindMeshesAndCanvasInFront) {
  ASSERT_NO_FATAL_FAILURE(Open("ToyScene3DProbe"));
  const Testing::Picture shot = Shot();
  const glm::vec2 middle(540.0f, 960.0f);
  EXPECT_TRUE(near(ColorAt(shot, middle), kBlue)) << "the canvas card shows over the block";
  EXPECT_TRUE(near(ColorAt(shot, middle + glm::vec2(150.0f, 0.0f)), kRed)) << "the block shows over the backdrop";
  EXPECT_TRUE(near(ColorAt(shot, {60.0f, 1800.0f}), {1.0f, 0.9f, 0.8f, 1.0f})) << "the backdrop fills the rest";
}

TEST_F(ToyScene3DTest, TheSceneLightIsTheOneTheToySets) {
  ASSERT_NO_FATAL_FAILURE(Open("ToyScene3DProbe"));
  auto* light = Find<Engine::SceneLight>("Light");
  ASSERT_NE(light, nullptr);
  ASSERT_EQ(Engine::SceneLight::Current(), light);
  const glm::vec2 litPoint = CanvasOf(glm::vec3(0.0f, -2.5f, -0.3f));
  light->lighting.ambient = {0.1f, 0.1f, 0.1f, 1.0f};
  light->lighting.intensity = 0.0f;
  Frames(2);
  const float dim = ColorAt(Shot(), litPoint).g;
  light->lighting.ambient = {0.9f, 0.9f, 0.9f, 1.0f};
  Frames(2);
  const float bright = ColorAt(Shot(), litPoint).g;
  EXPECT_LT(dim, 0.2f);
  EXPECT_GT(bright, 0.8f);
}

}  // namespace
}  // namespace Kestrune::Game
