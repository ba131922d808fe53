// The "LightSwitch" scene: a cosy corner of a room (bed, nightstand with its lamp, window, rug, picture)
// seen from the doorway, and a big switch on the wall. Each piece keeps its own colour in its vertices, so
// the day and night tints shade the whole room at once.
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/components/MeshRenderer.h"
#include "engine/components/RenderResources.h"
#include "engine/physics3d/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "game/LoopingSound.h"
#include "game/ToyLook.h"
#include "game/ToyScene3D.h"
#include "game/lightswitch/Rompitratta.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveShape;
namespace Theme = GameUI::Theme;

struct Room {
  std::vector<Engine::Ref<Engine::MeshRenderer>> meshes;

  GameObject* piece(const std::string& name, PrimitiveShape shape, glm::vec3 position, glm::vec3 scale, Color color,
                    Engine::Transform* parent = nullptr, bool tinted = true) {
    auto mesh = std::make_shared<Engine::Mesh>(*Engine::RenderResources::Primitive(shape));
    mesh->colors.assign(mesh->positions.size(), color);
    GameObject* object = CreateMeshPiece(name, std::move(mesh), Color(1.0f), parent);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(scale);
    if (tinted) meshes.emplace_back(object->GetComponent<Engine::MeshRenderer>());
    return object;
  }
};

void BuildLightSwitchScene(Engine::Scene&) {
  ToyCamera3D view;
  view.position = {3.2f, 5.2f, -10.5f};
  view.lookAt = {-0.1f, 2.0f, 1.2f};
  view.fieldOfView = 42.0f;
  Engine::Lighting light;
  light.direction = glm::normalize(glm::vec3(0.6f, -0.9f, 0.5f));
  light.intensity = 0.5f;
  light.ambient = {0.6f, 0.58f, 0.6f, 1.0f};
  const ToyScene3D scene = CreateToyScene3D("Canvas", view, light, {rgb(255, 236, 224), rgb(250, 240, 232)});

  Room room;
  room.piece("Floor", PrimitiveShape::Cube, {0.0f, -0.1f, 0.0f}, {9.0f, 0.2f, 9.0f}, rgb(232, 206, 180));
  room.piece("BackWall", PrimitiveShape::Cube, {0.0f, 3.4f, 4.4f}, {9.0f, 7.0f, 0.2f}, rgb(255, 226, 214));
  room.piece("SideWall", PrimitiveShape::Cube, {-4.4f, 3.4f, 0.0f}, {0.2f, 7.0f, 9.0f}, rgb(246, 214, 226));
  room.piece("Rug", PrimitiveShape::Cylinder, {0.4f, 0.02f, -0.6f}, {4.2f, 0.02f, 3.0f}, rgb(178, 214, 206));
  // The window and the sky in it.
  room.piece("WindowFrame", PrimitiveShape::Cube, {-1.2f, 4.2f, 4.28f}, {2.6f, 2.2f, 0.1f}, rgb(255, 250, 244));
  room.piece("Sky", PrimitiveShape::Cube, {-1.2f, 4.2f, 4.22f}, {2.2f, 1.8f, 0.05f}, rgb(178, 220, 255));
  room.piece("Mullion", PrimitiveShape::Cube, {-1.2f, 4.2f, 4.18f}, {0.1f, 1.8f, 0.04f}, rgb(255, 250, 244));
  // The bed against the side wall.
  room.piece("Bed", PrimitiveShape::Cube, {-2.6f, 0.5f, 1.6f}, {3.0f, 1.0f, 5.0f}, rgb(196, 170, 230));
  room.piece("Sheet", PrimitiveShape::Cube, {-2.6f, 1.1f, 1.0f}, {3.0f, 0.25f, 3.8f}, rgb(255, 255, 255));
  room.piece("Pillow", PrimitiveShape::Capsule, {-2.6f, 1.35f, 3.4f}, {2.2f, 0.3f, 0.8f}, rgb(255, 236, 170));
  room.piece("Headboard", PrimitiveShape::Cube, {-2.6f, 1.5f, 4.15f}, {3.2f, 2.2f, 0.3f}, rgb(170, 140, 210));
  // The nightstand and its lamp; the bulb keeps its own glow.
  room.piece("Nightstand", PrimitiveShape::Cube, {0.3f, 0.6f, 3.6f}, {1.3f, 1.2f, 1.2f}, rgb(240, 190, 150));
  room.piece("LampFoot", PrimitiveShape::Cylinder, {0.3f, 1.5f, 3.6f}, {0.12f, 0.35f, 0.12f}, rgb(120, 110, 140));
  room.piece("Shade", PrimitiveShape::Cone, {0.3f, 2.05f, 3.6f}, {0.9f, 0.7f, 0.9f}, rgb(255, 214, 150));
  GameObject* bulb = room.piece("Bulb", PrimitiveShape::Sphere, {0.3f, 1.62f, 3.6f}, glm::vec3(0.3f),
                                rgb(255, 240, 190), nullptr, false);
  if (Engine::Material* material = PieceMaterial(*bulb)) material->shading = Engine::Shading::Unlit;
  room.piece("Picture", PrimitiveShape::Cube, {-4.28f, 4.0f, -1.2f}, {0.08f, 1.4f, 1.8f}, rgb(150, 200, 190));

  // The switch: a big rocker on the wall, the first thing the eye finds, on a plate with a soft rim and a
  // shadow; the lever tips up (day) and down (night).
  constexpr glm::vec3 kSwitchAt{1.3f, 3.3f, 4.3f};
  room.piece("PlateShadow", PrimitiveShape::Cube, kSwitchAt + glm::vec3(0.08f, -0.1f, -0.02f), {1.5f, 2.1f, 0.04f},
             rgb(214, 170, 160));
  room.piece("PlateRim", PrimitiveShape::Cube, kSwitchAt + glm::vec3(0.0f, 0.0f, -0.05f), {1.5f, 2.1f, 0.1f},
             rgb(236, 228, 236));
  room.piece("Plate", PrimitiveShape::Cube, kSwitchAt + glm::vec3(0.0f, 0.0f, -0.1f), {1.3f, 1.9f, 0.1f},
             rgb(255, 255, 255));
  room.piece("Well", PrimitiveShape::Cube, kSwitchAt + glm::vec3(0.0f, 0.0f, -0.14f), {0.78f, 1.3f, 0.06f},
             rgb(226, 222, 232));
  GameObject* lever = GameObject::Create("Switch");
  lever->transform().SetPosition(kSwitchAt + glm::vec3(0.0f, 0.0f, -0.16f));
  lever->transform().SetLocalEulerAngles({15.0f, 0.0f, 0.0f});
  room.piece("Lever", PrimitiveShape::Cube, {0.0f, 0.0f, -0.16f}, {0.66f, 1.15f, 0.32f}, rgb(255, 190, 120),
             &lever->transform());
  room.piece("Dot", PrimitiveShape::Cylinder, {0.0f, 0.32f, -0.33f}, {0.16f, 0.02f, 0.16f}, rgb(255, 244, 220),
             &lever->transform())
      ->transform()
      .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  lever->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 2.6f, 1.0f});  // the whole plate and a margin answer a tap
  lever->AddComponent<LoopingSound>();
  auto* toggle = lever->AddComponent<Rompitratta>();
  toggle->Meshs = room.meshes;
  toggle->DayColor = Color(1.0f);
  toggle->NightColor = rgb(92, 100, 160);
  toggle->acCricket = "Audio/LightSwitch/Crickets";
  toggle->acSwitch = "Audio/LightSwitch/Click";

  Engine::Transform& content = scene.content->transform();
  Engine::UI::RectTransform& card = Theme::Panel(content, "Count", {300.0f, 150.0f}, rgb(255, 255, 255, 0.9f));
  Engine::UI::Place(card, {0.5f, 0.0f}, {0.0f, 170.0f}, {300.0f, 150.0f});
  toggle->tmCount = &Theme::Label(card.transform(), "Text", "0", 96.0f, rgb(110, 92, 120));
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("LightSwitch", &BuildLightSwitchScene);

}  // namespace Kestrune::Game
