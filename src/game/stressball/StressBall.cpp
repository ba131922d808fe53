// The "StressBall" scene and its ball.
#include "game/stressball/StressBall.h"

#include <memory>
#include <tuple>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/Audio.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/RenderResources.h"
#include "engine/core/Random.h"
#include "engine/physics3d/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene3D.h"

namespace Kestrune::Game {

// ---- [StressBall] ----

void StressBall::Start() {
  if (!acBall.empty()) Engine::Audio::LoadClip(acBall);  // made now, not on the first squeeze
  // With no colours given, the materials keep what they were built with. Otherwise one colour is
  // drawn for the whole list, so a ball made of several meshes stays a single colour.
  if (Colors.empty()) return;
  const Engine::Color color = Colors[size_t(Engine::Random::Range(0, int(Colors.size())))];
  for (auto& renderer : Mesh)
    if (renderer && renderer->material) renderer->material->color = color;
}

// Sound, vibration and count come first, so a press still registers when there is no Body to
// squash.
void StressBall::Squeeze() {
  PlaySfx(acBall);
  Vibrate(15);
  ++Squeezes;
  if (!Body) return;
  // Squashed flat and wide under the thumb, then a wobbly spring back to round.
  Engine::DOKill(*Body);
  // The old sequence is stopped first because a fast second press would otherwise leave two of
  // them fighting over the scale. It is found through the target set at the end of this chain. The
  // new squash starts from whatever scale the wobble had reached, takes 0.09 s, and springs back
  // over 0.55 s. Both scales are absolute, so Body must have a resting scale of 1.
  Engine::NewSequence()
      .Append(Engine::DOScale(*Body, glm::vec3(1.22f, 0.72f, 1.22f), 0.09f).SetEase(Engine::Ease::OutQuad))
      .Append(Engine::DOScale(*Body, glm::vec3(1.0f), 0.55f).SetEase(Engine::Ease::OutElastic))
      .SetTarget(&*Body);
}

// ---- [Scene] ----

namespace {

void BuildStressBallScene(Engine::Scene&) {
  ToyCamera3D view;
  view.position = {0.0f, 2.6f, -10.0f};
  view.lookAt = {0.0f, 0.3f, 0.0f};
  Engine::Lighting light;
  light.direction = glm::normalize(glm::vec3(0.45f, -0.8f, 0.55f));
  light.intensity = 0.6f;
  light.ambient = {0.5f, 0.5f, 0.54f, 1.0f};
  CreateToyScene3D("Canvas", view, light, {rgb(255, 236, 240), rgb(236, 244, 255)});

  using Engine::GameObject;
  using Engine::PrimitiveShape;
  const auto shape = [](PrimitiveShape s) { return Engine::RenderResources::Primitive(s); };
  GameObject* shadow = CreateMeshPiece("Shadow", shape(PrimitiveShape::Cylinder), rgb(214, 206, 224));
  shadow->transform().SetPosition({0.0f, -1.55f, 0.0f});
  shadow->transform().SetLocalScale({3.0f, 0.02f, 1.6f});

  // The squash happens about the ball's bottom, so it stays on the floor while it flattens.
  GameObject* foot = GameObject::Create("Ball");
  // This empty parent is what Squeeze scales. It keeps a scale of 1, while the ball's real size
  // sits on the child, so the spring back to 1 doesn't change the size.
  foot->transform().SetPosition({0.0f, -1.5f, 0.0f});
  GameObject* body = CreateMeshPiece("Body", std::make_shared<Engine::Mesh>(Engine::Mesh::Sphere(48, 24)),
                                     Engine::Color(1.0f), &foot->transform());
  // The lift is half of the 3.2 scale below, which sets a sphere one unit across with its bottom
  // exactly on the foot. At the 0.72 squash the centre drops from 1.6 to 1.152 above it, and the
  // bottom stays where it was.
  body->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
  body->transform().SetLocalScale(glm::vec3(3.2f));
  // Gloss: two soft highlights riding on the surface, toward the light.
  for (const auto& [name, at, size, alpha] :
       {std::tuple{"Shine", glm::vec3(-0.17f, 0.28f, -0.36f), glm::vec3(0.22f, 0.14f, 0.06f), 0.75f},
        std::tuple{"Glint", glm::vec3(-0.26f, 0.16f, -0.38f), glm::vec3(0.07f, 0.05f, 0.03f), 0.9f}}) {
    GameObject* spot = CreateMeshPiece(name, shape(PrimitiveShape::Sphere), Engine::Color(1.0f, 1.0f, 1.0f, alpha),
                                       &body->transform());
    // Position and size are in the body's own units and grow with its scale: -0.36 in z becomes
    // about 1.15 toward the camera. As children of the body, the highlights also flatten with it.
    spot->transform().SetLocalPosition(at);
    spot->transform().SetLocalScale(size);
    spot->transform().SetLocalRotation(glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 0, 1)));
    // Unlit keeps the highlight white whatever the light does, and the alpha from the table needs
    // the transparent flag to show.
    if (Engine::Material* m = PieceMaterial(*spot)) {
      m->shading = Engine::Shading::Unlit;
      m->transparent = true;
    }
  }
  body->AddComponent<Engine::SphereCollider>();
  auto* ball = body->AddComponent<StressBall>();
  ball->acBall = "Audio/StressBall/Squeeze";
  ball->Colors = {rgb(255, 150, 170), rgb(140, 200, 250), rgb(170, 226, 160), rgb(255, 206, 120), rgb(196, 170, 246)};
  // Only the body's renderer is listed, so the colour drawn in Start replaces its white and leaves
  // the highlights and the shadow alone.
  ball->Mesh = {body->GetComponent<Engine::MeshRenderer>()};
  ball->Body = &foot->transform();
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("StressBall", &BuildStressBallScene);

}  // namespace Kestrune::Game
