// The "Daisy" scene: a daisy of sixteen petals in a terracotta pot, in the world under an orthographic
// camera. Each petal hangs on an arm turned round the flower's heart, so its rest place is one point above
// the heart in the arm's frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/gestures/Selectable.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/daisy/Margherita.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);
constexpr int kPetals = 16;
constexpr glm::vec2 kHeadAt{0.0f, 1.0f};
constexpr ToyLook kLook{{0.88f, 0.94f, 1.0f, 1.0f}, {0.96f, 0.98f, 0.90f, 1.0f}};
const std::vector<Engine::Color> kPetalColors{
    {1.0f, 0.80f, 0.86f, 1.0f}, {0.86f, 0.80f, 1.0f, 1.0f}, {0.78f, 0.89f, 1.0f, 1.0f},
    {1.0f, 0.95f, 0.70f, 1.0f}, {1.0f, 0.85f, 0.74f, 1.0f}, {0.80f, 0.96f, 0.84f, 1.0f},
};

void BuildDaisyScene(Engine::Scene&) {
  kWorld.CreateScene(kLook);

  kWorld.AddSprite(nullptr, "Stem", "Image/Daisy/Stem", {0.0f, kHeadAt.y - 2.34f}, 1);
  kWorld.AddSprite(nullptr, "Pot", "Image/Daisy/Pot", {0.0f, -3.75f}, 3);

  GameObject* root = GameObject::Create("Margherita");
  auto* flower = root->AddComponent<Margherita>();
  flower->Colors = kPetalColors;
  GameObject* head = GameObject::Create("Petalo");
  head->transform().SetPosition({kHeadAt, 0.0f});
  flower->Petalo = head;
  for (int i = 0; i < kPetals; ++i) {
    GameObject* arm = GameObject::Create("Arm" + std::to_string(i), &head->transform());
    arm->transform().SetLocalEulerAngles({0.0f, 0.0f, 360.0f * float(i) / float(kPetals)});
    SpriteRenderer& petal =
        kWorld.AddSprite(&arm->transform(), "Petal", "Image/Daisy/Petal", {0.0f, 1.25f}, 10 + (i % 2));
    auto* body = petal.gameObject().AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);  // hangs on the flower until touched
    body->SetAngularDrag(1.5f);
    body->SetDrag(0.6f);
    petal.gameObject().AddComponent<Engine::Selectable>();
    auto* item = petal.gameObject().AddComponent<MargheritaItem>();
    item->acHit = "Audio/Daisy/Flick";
    flower->Margheritas.emplace_back(item);
  }
  kWorld.AddSprite(&head->transform(), "Heart", "Image/Daisy/Centre", {0.0f, 0.0f}, 20);
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Daisy", &BuildDaisyScene);

}  // namespace Kestrune::Game
