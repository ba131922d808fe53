// The "Balance" scene: a brass balance on a wooden stand in the world under an orthographic camera, one pan
// of fruit and one of weights. The whole balance answers a press; the beam turns about its top pin.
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
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/balance/Bilancia.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);
constexpr float kPinHeight = 1.6f;   // the beam's pivot, in world units
constexpr float kArm = 2.05f;        // pin to the pan hooks
constexpr ToyLook kLook{{0.93f, 0.95f, 1.0f, 1.0f}, {1.0f, 0.94f, 0.88f, 1.0f}};

GameObject* sprite(const std::string& name, const std::string& path, Engine::Transform* parent, glm::vec3 at,
                   int order, glm::vec2 pivot = {0.5f, 0.5f}) {
  return &kWorld.AddSprite(parent, name, path, at, order, pivot).gameObject();
}

void BuildBalanceScene(Engine::Scene&) {
  kWorld.CreateScene(kLook);

  GameObject* balance = GameObject::Create("Balance");
  // Scaled down a touch so both pans stay clear of the screen's sides even when tipped.
  balance->transform().SetPosition({0.0f, -0.6f, 0.0f});
  balance->transform().SetLocalScale(glm::vec3(0.86f));
  Engine::Transform& root = balance->transform();
  sprite("Table", "Image/Balance/Table", nullptr, {0.0f, -3.85f, 0.0f}, 1);
  // The stand's top is the pin: its pivot sits there.
  sprite("Stand", "Image/Balance/Stand", &root, {0.0f, kPinHeight, 0.0f}, 2, {0.5f, 0.94f});

  GameObject* beam = sprite("Beam", "Image/Balance/Beam", &root, {0.0f, kPinHeight, 0.0f}, 4);
  std::vector<Engine::Ref<Engine::Transform>> pans;
  const char* loads[] = {"Image/Balance/PanFruit", "Image/Balance/PanWeights"};
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -kArm : kArm;
    GameObject* hook = GameObject::Create(side == 0 ? "HookLeft" : "HookRight", &beam->transform());
    hook->transform().SetLocalPosition({x, 0.0f, 0.0f});
    GameObject* pan = sprite(side == 0 ? "PanLeft" : "PanRight", loads[side], &hook->transform(),
                             {0.0f, 0.0f, 0.0f}, 3, {0.5f, 0.97f});
    pans.emplace_back(&pan->transform());
  }
  sprite("Pin", "Image/Balance/Pin", &root, {0.0f, kPinHeight, 0.0f}, 5);

  // One generous box over stand, beam and pans: a thumb anywhere on the balance holds it.
  auto* box = balance->AddComponent<Engine::BoxCollider2D>();
  box->SetSize({5.4f, 6.2f});
  box->SetOffset({0.0f, 0.6f});
  auto* bilancia = balance->AddComponent<Bilancia>();
  bilancia->trmTraget = &beam->transform();
  bilancia->Pans = std::move(pans);
  bilancia->acBilancia = "Audio/Balance/Creak";
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Balance", &BuildBalanceScene);

}  // namespace Kestrune::Game
