// The "WaterLilies" scene: a pond seen from above (the backdrop is the water, with a few still ripples),
// a dozen lily pads of two sizes, most with a flower, pushed about by the finger.
#include <array>
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ToyLook.h"
#include "game/ToyScene3D.h"
#include "game/waterlilies/Ninfee.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::GameObject;

// The pond's art is drawn 240 pixels to a unit: a pad of scale 1 is one unit across.
Engine::SpriteRenderer& sprite(GameObject& object, const char* path, int order, Color color = Color(1.0f),
                               float pixelsPerUnit = 240.0f) {
  auto* renderer = object.AddComponent<Engine::SpriteRenderer>(
      Engine::RenderResources::Art().LoadSprite(path, {.pixelsPerUnit = pixelsPerUnit}));
  renderer->sortingOrder = order;
  renderer->color = color;
  return *renderer;
}

// The pond gets its camera and pusher here, while the lilies get no link to it: NinfeeItem looks
// the pond up through Ninfee::Inst().
void BuildWaterLiliesScene(Engine::Scene&) {
  ToyCamera3D view;
  view.projection = Engine::CameraProjection::Orthographic;
  // Ninfee reads this as BorderY, so a lily is out past 7.5 up or down; in a 9:16 picture the half
  // width is 2.8125 and the limit sideways about 4.22.
  view.orthographicSize = 5.0f;
  view.position = {0.0f, 0.0f, -10.0f};
  view.lookAt = {0.0f, 0.0f, 0.0f};
  view.farClip = 40.0f;
  const ToyScene3D scene = CreateToyScene3D("Canvas", view, {}, {rgb(170, 222, 232), rgb(132, 196, 214)});

  GameObject* pondObject = GameObject::Create("Ninfee");
  auto* pond = pondObject->AddComponent<Ninfee>();
  pond->GameCamera = scene.camera;

  // At z 1 the ripples lie behind the lilies at z 0, as seen from the camera at z -10.
  for (const glm::vec3 at : {glm::vec3(-1.6f, 2.6f, 1.0f), glm::vec3(1.4f, -0.8f, 1.0f), glm::vec3(-0.8f, -3.6f, 1.0f)}) {
    GameObject* ripple = GameObject::Create("Ripple");
    ripple->transform().SetPosition(at);
    // At 100 pixels to a unit the picture comes out 2.4 times as large as at the default 240.
    sprite(*ripple, "Image/WaterLilies/Ripple", 0, Color(1.0f), 100.0f);
  }

  // The closest two, (-2.0, 0.4) and (-0.9, -0.9), are about 1.70 apart. Lilies grow to a scale of
  // 1.2 to 1.8, so places much nearer than that would start them overlapping.
  const std::array<glm::vec2, 12> places = {{{-1.7f, 3.3f}, {0.4f, 3.0f}, {1.9f, 2.0f}, {-0.6f, 1.5f}, {-2.0f, 0.4f},
                                             {0.9f, 0.5f}, {2.1f, -0.8f}, {-0.9f, -0.9f}, {0.6f, -2.1f},
                                             {-2.0f, -2.4f}, {1.8f, -3.4f}, {-0.4f, -3.7f}}};
  const std::vector<Color> flowers = {rgb(255, 190, 214), rgb(255, 255, 255), rgb(250, 220, 255), rgb(255, 214, 190)};
  for (size_t i = 0; i < places.size(); ++i) {
    GameObject* lily = GameObject::Create("Lily" + std::to_string(i));
    // Must be set before the lily starts, since NinfeeItem::Start keeps this position as the one
    // Reset returns to.
    lily->transform().SetPosition({places[i], 0.0f});
    // Three orders a lily keep its parts together: lily 0 takes 2 to 4, lily 1 takes 5 to 7, so an
    // overlapping pad covers the whole flower beneath it.
    sprite(*lily, "Image/WaterLilies/Pad", 2 + int(i) * 3);
    auto* body = lily->AddComponent<Engine::Rigidbody2D>();
    // With gravity off, drag is what brings a pushed lily to rest between bumps.
    body->SetDrag(1.6f);
    body->SetAngularDrag(1.2f);
    body->SetMass(1.0f);
    auto* round = lily->AddComponent<Engine::CircleCollider2D>();
    // Slightly less than the pad's half width of 0.5, so the pictures overlap a little before two
    // lilies bump.
    round->SetRadius(0.46f);
    GameObject* flower = GameObject::Create("Flower", &lily->transform());
    flower->transform().SetLocalScale(glm::vec3(0.9f));
    Engine::SpriteRenderer& bloom = sprite(*flower, "Image/WaterLilies/Flower", 3 + int(i) * 3);
    // Under the flower rather than the pad, so it vanishes too when Reset switches the flower off.
    GameObject* heart = GameObject::Create("Heart", &flower->transform());
    sprite(*heart, "Image/WaterLilies/Heart", 4 + int(i) * 3);
    auto* item = lily->AddComponent<NinfeeItem>();
    item->rbNinfea = body;
    item->srNinfea = &bloom;
    item->ninfeaColors = flowers;
    item->audioClips = "Audio/WaterLilies/Bump";
  }

  GameObject* finger = GameObject::Create("Pusher");
  auto* push = finger->AddComponent<Engine::Rigidbody2D>();
  // Kinematic, so the lilies are pushed by it but cannot push it back.
  push->SetBodyType(Engine::RigidbodyType2D::Kinematic);
  finger->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.55f);
  // The same place as Ninfee::kParking. Ninfee starts with parked_ true and so does not park the
  // body itself before the first touch.
  finger->transform().SetPosition({0.0f, -1000.0f, 0.0f});
  pond->pusher = push;
}

}  // namespace

// Exists for its side effect: static initialisation registers the builder under the scene's name.
static const bool registered = Engine::SceneRegistry::Add("WaterLilies", &BuildWaterLiliesScene);

}  // namespace Kestrune::Game
