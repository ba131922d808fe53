// The "Conveyor" scene: a factory belt seen from above, running down the screen from a hopper into a
// cardboard bin, in the world under an orthographic camera. The rubber is one repeating texture scrolled
// by the toy; parcels ride on it, and a tap on the belt drops one more.
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/LoopingSound.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/conveyor/CutterManager.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);
constexpr float kBeltTop = 3.4f;
constexpr float kBeltBottom = -4.0f;
constexpr float kTile = 3.0f;  // the belt texture is a 3 x 3 unit square
constexpr ToyLook kLook{{0.88f, 0.95f, 0.94f, 1.0f}, {0.95f, 0.93f, 0.98f, 1.0f}};

std::shared_ptr<const Engine::Sprite> art(const std::string& path) { return kWorld.Art("Image/Conveyor/" + path); }

GameObject* sprite(const std::string& name, const std::string& path, glm::vec3 at, int order,
                   Engine::Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetPosition(at);
  object->AddComponent<Engine::SpriteRenderer>(art(path))->sortingOrder = order;
  return object;
}

void BuildConveyorScene(Engine::Scene&) {
  kWorld.CreateScene(kLook);

  sprite("Floor", "Floor", {0.0f, 0.0f, 0.0f}, 0);
  const float length = kBeltTop - kBeltBottom;
  // The belt and what rides on it sit under the toy's object, so a press on any of them reaches it.
  GameObject* root = GameObject::Create("Conveyor");
  root->transform().SetPosition({0.0f, (kBeltTop + kBeltBottom) * 0.5f, 0.0f});
  GameObject* belt = sprite("Belt", "Belt", {0.0f, 0.0f, 0.0f}, 1, &root->transform());
  belt->transform().SetLocalScale({1.0f, length / kTile, 1.0f});
  // A growing offset slides the picture up; flipped, the rubber runs down towards the bin.
  belt->GetComponent<Engine::SpriteRenderer>()->flipY = true;
  sprite("RailLeft", "Rail", {-1.72f, (kBeltTop + kBeltBottom) * 0.5f, 0.0f}, 2);
  sprite("RailRight", "Rail", {1.72f, (kBeltTop + kBeltBottom) * 0.5f, 0.0f}, 2)
      ->GetComponent<Engine::SpriteRenderer>()->flipX = true;
  sprite("RollerTop", "Roller", {0.0f, kBeltTop + 0.05f, 0.0f}, 3);
  sprite("RollerBottom", "Roller", {0.0f, kBeltBottom - 0.05f, 0.0f}, 3);
  sprite("Hopper", "Hopper", {0.0f, kBeltTop + 0.55f, 0.0f}, 20);
  sprite("Bin", "Bin", {0.0f, kBeltBottom - 0.55f, 0.0f}, 20);

  root->AddComponent<Engine::BoxCollider2D>()->SetSize({3.0f, length});
  root->AddComponent<LoopingSound>();
  auto* manager = root->AddComponent<CutterManager>();
  manager->sprConveyor = belt->GetComponent<Engine::SpriteRenderer>();
  manager->tileLength = kTile;
  manager->beltTop = kBeltTop - 0.2f;
  manager->beltBottom = kBeltBottom - 0.3f;
  manager->laneHalfWidth = 0.85f;
  for (const char* good : {"Box", "Gift", "Jar", "Ball", "Crate"}) manager->Goods.push_back(art(good));
  manager->acHum = "Audio/Conveyor/Hum";
  manager->acDrop = "Audio/Conveyor/Drop";
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Conveyor", &BuildConveyorScene);

}  // namespace Kestrune::Game
