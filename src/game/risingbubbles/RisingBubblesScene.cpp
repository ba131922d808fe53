// The "RisingBubbles" scene: glossy soap bubbles of a few sizes rising through a pale sky under an upward
// gravity, kept between two walls at the view's edges; popped ones burst and come back from below.
//
// Sections: [Look] · [Pieces] · [Scene]
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/BurstShader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/risingbubbles/Bolla.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

// ---- [Look] ----

constexpr float kViewSize = 10.0f;                              // half the view's height, world units
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);  // art is drawn in reference pixels
constexpr float kBubbleArt = 256.0f / kWorld.pixelsPerUnit;        // the bubble picture's width at scale 1
constexpr int kBubbles = 14;
constexpr ToyLook kLook{{0.78f, 0.88f, 0.99f, 1.0f}, {0.99f, 0.90f, 0.93f, 1.0f}};

// ---- [Pieces] ----

GameObject* wall(const char* name, float halfHeight) {
  GameObject* object = GameObject::Create(name);
  object->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 4.0f * halfHeight});
  return object;
}

void bubble(int index, const std::shared_ptr<Engine::Program>& burst) {
  GameObject* root = GameObject::Create("Bubble" + std::to_string(index));
  // Spread over the view and below it, so they come in one by one rather than as a wall.
  const float x = Engine::Random::Range(-4.2f, 4.2f);
  const float y = -kViewSize + float(index) * (2.6f * kViewSize / float(kBubbles)) + Engine::Random::Range(-0.8f, 0.8f);
  root->transform().SetPosition({x, y, 0.0f});
  const float diameter = Engine::Random::Range(1.3f, 2.5f);
  const float scale = diameter / kBubbleArt;
  root->transform().SetLocalScale({scale, scale, 1.0f});

  const int order = 10 + index * 3;
  kWorld.AddSprite(&root->transform(), "Shadow", "Image/RisingBubbles/Shadow", {0.0f, -0.12f}, order);
  GameObject* point =
      &kWorld.AddSprite(&root->transform(), "Point", "Image/RisingBubbles/Bubble", {0.0f, 0.0f}, order + 1)
           .gameObject();
  SpriteRenderer& burstSprite =
      kWorld.AddSprite(&root->transform(), "Burst", "Image/RisingBubbles/Burst", {0.0f, 0.0f}, order + 2);
  if (burst) burstSprite.material = Engine::MakeBurstMaterial(burst);

  auto* body = root->AddComponent<Engine::Rigidbody2D>();
  body->SetDrag(1.6f);  // a slow, floating rise instead of an ever faster one
  body->SetAngularDrag(5.0f);
  body->SetVelocity({Engine::Random::Range(-0.4f, 0.4f), 0.0f});
  body->SetGravityScale(Engine::Random::Range(0.7f, 1.1f));
  root->AddComponent<Engine::CircleCollider2D>()->SetRadius(kBubbleArt * 0.44f);

  auto* item = root->AddComponent<BollaItem>();
  item->srBolla = &burstSprite;
  item->Point = point;
  item->BollaAudios = {"Audio/RisingBubbles/Pop0", "Audio/RisingBubbles/Pop1", "Audio/RisingBubbles/Pop2"};
}

// ---- [Scene] ----

void BuildRisingBubblesScene(Engine::Scene&) {
  const ToyScene toy = kWorld.CreateScene(kLook);  // the sky stays behind the bubbles

  GameObject* root = GameObject::Create("Bolla");
  auto* bolla = root->AddComponent<Bolla>();
  bolla->GameCamera = toy.camera;
  bolla->WallLeft = wall("WallLeft", kViewSize);
  bolla->WallRight = wall("WallRight", kViewSize);

  const std::shared_ptr<Engine::Program> burst = Engine::BuildBurstProgram();
  for (int i = 0; i < kBubbles; ++i) bubble(i, burst);
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("RisingBubbles", &BuildRisingBubblesScene);

}  // namespace Kestrune::Game
