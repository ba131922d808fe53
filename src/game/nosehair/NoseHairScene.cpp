// The "NoseHair" scene: a big friendly face filling the phone, its nose with two nostrils and the hairs
// poking out of them, the tears that come to its eyes, and the template of a plucked hair. The toy's camera
// shows 48 world units top to bottom (40 reference pixels to the unit), so a pull of 5 units is a short,
// deliberate tug; the canvas paints the backdrop and the hint.
//
// Sections: [Look] · [Pieces] · [Templates] · [Scene]
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/nosehair/PluckNasalHair.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::GameObject;

// ---- [Look] ----

constexpr float kViewSize = 24.0f;       // half the view's height, world units
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);  // an SVG pixel is a reference pixel
constexpr ToyLook kLook{rgb(222, 240, 255), rgb(255, 236, 230)};
constexpr Color kInkSoft = rgb(130, 120, 150);
constexpr const char* kHairTemplate = "NoseHair/Nasal";
constexpr float kNostrilX = 2.3f;
constexpr float kNostrilY = -5.7f;
constexpr float kEyeX = 5.6f;
constexpr float kEyeY = 2.2f;

// ---- [Pieces] ----

GameObject& piece(const std::string& name, Engine::Transform* parent, glm::vec2 at, const std::string& path, int order) {
  return kWorld.AddSprite(parent, name, path, at, order).gameObject();
}

// A nostril's area: an ellipse, as an outline of twelve points.
std::vector<glm::vec2> ellipse(glm::vec2 radii) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 12; ++i) {
    const float a = float(i) / 12.0f * 6.2831853f;
    points.push_back({radii.x * std::cos(a), radii.y * std::sin(a)});
  }
  return points;
}

// ---- [Templates] ----

// A plucked hair, root down: it hangs under the finger and falls once let go.
void buildHair(GameObject& root) {
  root.AddComponent<Engine::SpriteRenderer>(kWorld.Art("Image/NoseHair/Plucked"))->sortingOrder = 20;
  root.transform().SetLocalScale(glm::vec3(1.6f));  // a little larger than life, so the catch shows
  auto* body = root.AddComponent<Engine::Rigidbody2D>();
  body->SetSimulated(false);
  body->SetGravityScale(3.0f);
  body->SetAngularVelocity(0.0f);
  root.AddComponent<Nasal>();
}

const bool templatesRegistered = Engine::Templates::Register(kHairTemplate, &buildHair);

// ---- [Scene] ----

void BuildNoseHairScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  toy.canvas->sortingOrder = -100;  // the backdrop behind the world

  Engine::UI::RectTransform& hint = Engine::UI::PlaceNew(toy.content->transform(), "Hint", {0.5f, 1.0f},
                                                         {0.0f, -120.0f}, {900.0f, 70.0f});
  GameUI::Theme::Label(hint.transform(), "Text", Kit_Local("Pinch a nostril and pull"), GameUI::Theme::FontBody,
                       kInkSoft);

  GameObject& face = piece("Face", nullptr, {0.0f, -2.0f}, "Image/NoseHair/Face", 0);
  Engine::Transform& f = face.transform();
  piece("Nose", &f, {0.0f, -3.0f}, "Image/NoseHair/Nose", 2);

  GameObject* controller = GameObject::Create("PluckNasalHair");
  auto* autoFace = controller->AddComponent<PluckNasalHairAuto>();
  auto* manager = controller->AddComponent<PluckNasalHairManager>();
  manager->acPerson = "Audio/NoseHair/Ouch";
  manager->acNasal = "Audio/NoseHair/Pluck";
  manager->pluckNasalHairAuto = autoFace;
  manager->objectTemplate = kHairTemplate;
  manager->camera = toy.camera;
  manager->distance = 5.0f;

  // The hairs that show, three a side, fanning out of each nostril.
  const std::array<glm::vec3, 3> fan{{{-0.5f, -0.2f, -22.0f}, {0.0f, -0.35f, 0.0f}, {0.5f, -0.2f, 22.0f}}};
  for (const int side : {0, 1}) {
    const float sign = side == 0 ? -1.0f : 1.0f;
    GameObject& nostril = piece(side == 0 ? "NostrilLeft" : "NostrilRight", &f, {sign * kNostrilX, kNostrilY},
                                "Image/NoseHair/Nostril", 3);
    auto* area = nostril.AddComponent<Engine::PolygonCollider2D>();
    area->SetPoints(ellipse({1.9f, 1.4f}));
    area->SetIsTrigger(true);
    (side == 0 ? manager->polyLeft : manager->polyRight) = area;
    for (size_t i = 0; i < fan.size(); ++i) {
      GameObject& hair = piece("Hair" + std::to_string(i), &nostril.transform(), {fan[i].x, fan[i].y},
                               "Image/NoseHair/Hair", 4);
      hair.transform().SetLocalEulerAngles({0.0f, 0.0f, fan[i].z});
      (side == 0 ? autoFace->leftRhinothrix : autoFace->rightRhinothrix).emplace_back(&hair);
    }
    GameObject& tear = piece(side == 0 ? "TearLeft" : "TearRight", &f, {sign * kEyeX, kEyeY - 1.4f},
                             "Image/NoseHair/Tears", 5);
    if (side == 0) tear.GetComponent<Engine::SpriteRenderer>()->flipX = true;
    tear.SetActive(false);
    (side == 0 ? autoFace->leftEye : autoFace->rightEye) = &tear;
  }
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("NoseHair", &BuildNoseHairScene);

}  // namespace Kestrune::Game
