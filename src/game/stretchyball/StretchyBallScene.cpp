// The "StretchyBall" scene: a jelly ball in the middle of the canvas with its soft shadow, walls just
// outside the view for it to bounce off, in canvas units (a hundred to the meter, the scene's gravity
// left as it is, so a shot flies nearly straight from wall to wall).
#include <memory>
#include <string>

#include "engine/components/RenderResources.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyLook.h"
#include "game/SideBoxCollider2D.h"
#include "game/ToyScene.h"
#include "game/stretchyball/StretchBall.h"
#include "game/stretchyball/StretchImage.h"

namespace Kestrune::Game {
namespace {

constexpr float kBallSize = 380.0f;
constexpr ToyLook kLook{{0.99f, 0.92f, 0.94f, 1.0f}, {0.90f, 0.93f, 1.0f, 1.0f}};

std::shared_ptr<const Engine::Sprite> art(const std::string& path) {
  return Engine::RenderResources::Art().LoadSprite(path);
}

void BuildStretchyBallScene(Engine::Scene&) {
  Engine::Physics2D::SetUnitsPerMeter(100.0f);
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  Engine::Transform& root = toy.root->transform();

  // A padded play mat under the ball, so it bounces in a place of its own rather than on a bare page.
  Picture(Engine::UI::CreateLayer(root, "Playmat"), "Image/StretchyBall/Playmat");

  Engine::UI::RectTransform& shadow = Engine::UI::PlaceNew(root, "Shadow", {0.5f, 0.5f}, {12.0f, -40.0f},
                                                           glm::vec2(kBallSize * 1.15f));
  auto* shadowImage = shadow.gameObject().AddComponent<Engine::UI::Image>(art("Image/StretchyBall/Shadow"));
  shadowImage->raycastTarget = false;

  Engine::UI::RectTransform& ball = Engine::UI::PlaceNew(root, "StretchBall", {0.5f, 0.5f}, {0.0f, 0.0f},
                                                         glm::vec2(kBallSize));
  auto* image = ball.gameObject().AddComponent<StretchImage>();
  image->SetSprite(art("Image/StretchyBall/Normal"));
  auto* body = ball.gameObject().AddComponent<Engine::Rigidbody2D>();
  body->SetSimulated(false);
  body->SetMass(0.02f);
  body->SetDrag(0.2f);
  body->SetAngularDrag(0.6f);
  auto* collider = ball.gameObject().AddComponent<Engine::CircleCollider2D>();
  collider->SetRadius(kBallSize / 2.0f);
  collider->SetMaterial({0.4f, 0.85f});

  auto* stretch = ball.gameObject().AddComponent<StretchBall>();
  stretch->GameCamera = Engine::Ref<Engine::CameraComponent>(toy.camera);
  stretch->CanvasRect = Engine::Ref<Engine::UI::RectTransform>(toy.root);
  stretch->normal = art("Image/StretchyBall/Normal");
  stretch->stretched = art("Image/StretchyBall/Stretched");
  stretch->scream = "Audio/StretchyBall/Scream";
  stretch->squishy = {"Audio/StretchyBall/Squish1", "Audio/StretchyBall/Squish2", "Audio/StretchyBall/Squish3",
                      "Audio/StretchyBall/Squish4"};
  stretch->shadow = Engine::Ref<Engine::UI::RectTransform>(&shadow);

  Engine::GameObject::Create("Walls")->AddComponent<SideBoxCollider2D>()->mainCamera =
      Engine::Ref<Engine::CameraComponent>(toy.camera);
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("StretchyBall", &BuildStretchyBallScene);

}  // namespace Kestrune::Game
