// The "NewtonCradle" scene: five chrome balls hung on strings from a chrome frame over a walnut base, each
// with a soft shadow on the base. The balls hang on strings of fixed length, touch one another just barely
// and bounce without loss, so a knock runs through the row. World units, ten top to bottom.
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/gestures/FingerDragBody2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/newtoncradle/Newton.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld{kViewSize, 100.0f, 2.0f};  // art drawn at twice the SVG's size
constexpr int kBalls = 5;
constexpr float kRadius = 0.28f;
constexpr float kGap = 0.004f;  // barely apart, so each knock is one clean hit
constexpr float kBarY = 2.4f;
constexpr float kStringLength = 3.0f;
constexpr float kFloorY = -1.95f;  // where the shadows lie, on the base's top face
constexpr ToyLook kLook{{0.93f, 0.94f, 0.99f, 1.0f}, {0.99f, 0.94f, 0.92f, 1.0f}};

Engine::SpriteRenderer& piece(const std::string& name, const std::string& path, glm::vec2 at, glm::vec2 size,
                              int order) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetPosition({at, 0.0f});
  auto* renderer = object->AddComponent<Engine::SpriteRenderer>(kWorld.Art(path));
  renderer->drawMode = Engine::SpriteDrawMode::Sliced;
  renderer->size = size;
  renderer->sortingOrder = order;
  return *renderer;
}

void BuildNewtonCradleScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  toy.canvas->sortingOrder = -100;

  GameObject::Create("Newton")->AddComponent<Newton>();

  // The frame: base, two posts and the bar the strings hang from.
  piece("Base", "Image/NewtonCradle/Base", {0.0f, kFloorY - 0.15f}, {4.9f, 0.9f}, 1);
  for (const float side : {-1.0f, 1.0f})
    piece(side < 0.0f ? "PostLeft" : "PostRight", "Image/NewtonCradle/Chrome", {side * 2.1f, (kBarY + kFloorY) / 2.0f},
          {0.16f, kBarY - kFloorY + 0.1f}, 3);
  piece("Bar", "Image/NewtonCradle/Chrome", {0.0f, kBarY}, {4.4f, 0.16f}, 4);

  const float spacing = 2.0f * kRadius + kGap;
  for (int i = 0; i < kBalls; ++i) {
    const float x = (float(i) - float(kBalls - 1) / 2.0f) * spacing;
    const glm::vec2 at{x, kBarY - kStringLength};

    Engine::SpriteRenderer& shadow = piece("Shadow" + std::to_string(i), "Image/NewtonCradle/Shadow",
                                           {x, kFloorY}, {0.8f, 0.2f}, 2);
    shadow.drawMode = Engine::SpriteDrawMode::Simple;
    shadow.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Engine::SpriteRenderer& stringLook = piece("String" + std::to_string(i), "Image/NewtonCradle/String",
                                           (at + glm::vec2(x, kBarY)) / 2.0f, {0.03f, kStringLength}, 5);

    GameObject* ball = GameObject::Create("NewtonItem" + std::to_string(i));
    ball->transform().SetPosition({at, 0.0f});
    GameObject* look = GameObject::Create("Art", &ball->transform());
    look->transform().SetLocalScale(glm::vec3(kRadius / 0.285f));
    look->AddComponent<Engine::SpriteRenderer>(kWorld.Art("Image/NewtonCradle/Ball"))->sortingOrder = 10 + i;

    auto* body = ball->AddComponent<Engine::Rigidbody2D>();
    body->SetMass(1.0f);
    body->SetAngularDrag(0.0f);
    body->SetFreezeRotation(true);  // the reflections stay put as it swings
    auto* collider = ball->AddComponent<Engine::CircleCollider2D>();
    collider->SetRadius(kRadius);
    collider->SetMaterial({0.0f, 1.0f});
    // A string of fixed length to its hook: the ball swings without turning, so its shine stays put.
    auto* string = ball->AddComponent<Engine::DistanceJoint2D>();
    string->SetConnectedAnchor({x, kBarY});
    string->SetDistance(kStringLength);
    ball->AddComponent<Engine::FingerDragBody2D>()->maxForce = 400.0f;

    auto* item = ball->AddComponent<NewtonItem>();
    item->srShadow = Engine::Ref<Engine::SpriteRenderer>(&shadow);
    item->srString = Engine::Ref<Engine::SpriteRenderer>(&stringLook);
    item->hook = {x, kBarY};
    item->acNewton = "Audio/NewtonCradle/Clack";
  }
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("NewtonCradle", &BuildNewtonCradleScene);

}  // namespace Kestrune::Game
