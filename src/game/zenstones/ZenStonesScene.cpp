// The "ZenStones" scene: a soft sand mound at the bottom of a calm, misty view, walls just outside the
// screen's sides, a stone hanging under the in-game bar and a hint that fades once the first one comes.
#include <array>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/components/RenderResources.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuild.h"
#include "game/LoopingSound.h"
#include "game/ToyLook.h"
#include "game/ToyScene3D.h"
#include "game/zenstones/Sassizen.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveShape;
namespace Theme = GameUI::Theme;

struct StoneLook {
  glm::vec3 size;  // before the 0.77 it grows to
  Color color;
};
const std::array<StoneLook, 5> kStones = {{{{1.9f, 0.8f, 1.2f}, rgb(150, 160, 176)},
                                           {{1.5f, 0.7f, 1.1f}, rgb(206, 192, 172)},
                                           {{2.3f, 0.75f, 1.3f}, rgb(120, 128, 140)},
                                           {{1.3f, 0.9f, 1.0f}, rgb(184, 170, 190)},
                                           {{1.7f, 0.65f, 1.2f}, rgb(226, 214, 200)}}};

std::string stonePath(size_t i) { return "ZenStones/Stone" + std::to_string(i); }

std::shared_ptr<Engine::Mesh> pebbleMesh() {
  static const auto mesh = std::make_shared<Engine::Mesh>(Engine::Mesh::Sphere(20, 10));
  return mesh;
}

void buildStone(GameObject& root, const StoneLook& look) {
  GameObject* shape = CreateMeshPiece("Pebble", pebbleMesh(), look.color, &root.transform());
  shape->transform().SetLocalScale(look.size);
  // A capsule along the stone's length is close to its outline seen from the side, and far cheaper to
  // stack by the hundred than a hull.
  auto* hull = root.AddComponent<Engine::CapsuleCollider>();
  hull->SetDirection(Engine::ColliderAxis::X);
  hull->SetRadius(look.size.y * 0.5f);
  hull->SetHeight(look.size.x);
  hull->SetFriction(0.9f);
  hull->SetBounciness(0.05f);
  auto* body = root.AddComponent<Engine::Rigidbody>();
  body->SetMass(look.size.x * look.size.y * look.size.z);
  body->SetAngularDrag(0.8f);
  // A pile seen from the side: the stones stay in its plane.
  body->SetConstraints(Engine::RigidbodyConstraints::FreezePositionZ | Engine::RigidbodyConstraints::FreezeRotationX |
                       Engine::RigidbodyConstraints::FreezeRotationY);
  auto* item = root.AddComponent<SassizenItem>();
  item->Rigidbody = body;
}

const bool templatesRegistered = [] {
  for (size_t i = 0; i < kStones.size(); ++i)
    Engine::Templates::Register(stonePath(i), [i](GameObject& root) { buildStone(root, kStones[i]); });
  return true;
}();

void BuildZenStonesScene(Engine::Scene&) {
  ToyCamera3D view;
  view.projection = Engine::CameraProjection::Orthographic;
  view.orthographicSize = 5.0f;
  view.position = {0.0f, 5.0f, -20.0f};
  view.lookAt = {0.0f, 5.0f, 0.0f};
  view.farClip = 60.0f;
  Engine::Lighting light;
  light.direction = glm::normalize(glm::vec3(0.5f, -0.8f, 0.6f));
  light.intensity = 0.55f;
  light.ambient = {0.56f, 0.56f, 0.6f, 1.0f};
  const ToyScene3D scene = CreateToyScene3D("Canvas", view, light, {rgb(232, 236, 246), rgb(250, 240, 228)});

  GameObject* mound = CreateMeshPiece("Sand", Engine::RenderResources::Primitive(PrimitiveShape::Cylinder),
                                      rgb(250, 234, 206));
  mound->transform().SetPosition({0.0f, -0.3f, 0.0f});
  mound->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  mound->transform().SetLocalScale({7.4f, 1.2f, 2.6f});
  // Its hull, scaled as the mound is: a round-topped base the stones settle on.
  auto* ground = mound->AddComponent<Engine::ConvexMeshCollider>();
  ground->SetMesh(*Engine::RenderResources::Primitive(PrimitiveShape::Cylinder));
  ground->SetFriction(1.0f);

  // A pale sun low in the mist, far behind the pile.
  GameObject* sun = CreateMeshPiece("Sun", Engine::RenderResources::Primitive(PrimitiveShape::Sphere), rgb(255, 228, 216));
  sun->transform().SetPosition({1.2f, 3.6f, 20.0f});
  sun->transform().SetLocalScale(glm::vec3(1.7f));
  if (Engine::Material* material = PieceMaterial(*sun)) material->shading = Engine::Shading::Unlit;

  GameObject* wallLeft = GameObject::Create("WallLeft");
  wallLeft->AddComponent<Engine::BoxCollider>()->SetSize({0.3f, 40.0f, 6.0f});
  GameObject* wallRight = GameObject::Create("WallRight");
  wallRight->AddComponent<Engine::BoxCollider>()->SetSize({0.3f, 40.0f, 6.0f});

  GameObject* hang = GameObject::Create("StonePos");
  hang->transform().SetPosition({0.0f, 8.2f, 0.0f});

  GameObject* root = GameObject::Create("Sassizen");
  root->AddComponent<LoopingSound>();
  auto* zen = root->AddComponent<Sassizen>();
  zen->GameCamera = scene.camera;
  zen->WallLeft = wallLeft;
  zen->WallRight = wallRight;
  zen->StonePos = &hang->transform();
  zen->AudioClip = "Audio/ZenStones/Ambience";
  zen->KnockClips = {"Audio/ZenStones/Knock1", "Audio/ZenStones/Knock2", "Audio/ZenStones/Knock3"};
  for (size_t i = 0; i < kStones.size(); ++i) zen->Stones.push_back(stonePath(i));

  // Distant hills over a still lake, behind the pile: the stones are stacked in a place, not on a blank.
  Picture(Engine::UI::CreateLayer(scene.content->transform(), "Scenery"), "Image/ZenStones/Scenery");

  Engine::UI::RectTransform& hint = Engine::UI::PlaceNew(scene.content->transform(), "Tutorial",
                                                      {0.5f, 0.5f}, {0.0f, 120.0f}, {260.0f, 260.0f});
  Engine::UI::Image& hand = Theme::AddImage(hint, "Image/ZenStones/TapHint");
  hand.raycastTarget = false;
  zen->Tutorial = &hand;
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("ZenStones", &BuildZenStonesScene);

}  // namespace Kestrune::Game
