// The "CarrotCutting" scene: a wooden board carrying a carrot of eight slices toward a big kitchen knife,
// seen from the front and a little to the right; the carrots cut so far on a card under the in-game bar.
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/components/RenderResources.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyLook.h"
#include "game/ToyScene3D.h"
#include "game/carrot/Carota.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveShape;
namespace Theme = GameUI::Theme;

// Both the carrot's Clips and the board's PlaneZ are built from this count, so the two lists stay
// index for index in step.
constexpr int kSlices = 8;
constexpr float kSlice = 0.5f;     // thickness along z
// Carota::Cut() puts the knife back at z -7.45 from a constant of its own; change both together,
// or the cuts miss the joints between slices.
constexpr float kKnifeZ = -7.45f;   // where the blade comes down
// The board piece is 0.22 thick and centred 0.11 below this height, so its top face lies exactly
// here, where the carrot rests.
constexpr float kBoardTop = 0.12f;

// Position and scale are set in the parent's space, so a piece given a parent moves and turns with
// it.
GameObject* part(const std::string& name, PrimitiveShape shape, Engine::Transform* parent, glm::vec3 position,
                 glm::vec3 scale, Color color) {
  GameObject* piece = CreateMeshPiece(name, Engine::RenderResources::Primitive(shape), color, parent);
  piece->transform().SetLocalPosition(position);
  piece->transform().SetLocalScale(scale);
  return piece;
}

// One carrot lying along +z from its tip; slice 0 is cut first. Leaves sprout from the last slice.
void buildCarrot(GameObject& root) {
  auto* item = root.AddComponent<CarotaItem>();
  for (int k = 0; k < kSlices; ++k) {
    // The diameter grows evenly from 0.50 at the tip to 0.92 at the last slice; slice 3 gets 0.5 +
    // 0.42 * 3 / 7 = 0.68. Raising each centre by d / 2 keeps all slices resting on the same
    // plane.
    const float d = 0.5f + 0.42f * float(k) / float(kSlices - 1);
    GameObject* slice = part("Slice" + std::to_string(k), PrimitiveShape::Cylinder, &root.transform(),
                             {0.0f, d * 0.5f, (float(k) + 0.5f) * kSlice}, {d, kSlice * 0.5f - 0.004f, d},
                             k % 2 ? rgb(255, 150, 70) : rgb(255, 162, 84));
    // The quarter turn about x lays the cylinder's y axis along z, which is why the thickness sits
    // in the y part of the scale.
    slice->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    slice->AddComponent<Engine::CylinderCollider>()->SetFriction(0.8f);
    auto* body = slice->AddComponent<Engine::Rigidbody>();
    body->SetMass(0.2f);
    // Kinematic slices ignore gravity and stay with the carrot; Carota::strokeDown() releases them
    // one at a time.
    body->SetIsKinematic(true);
    // The order of this list is the order of cutting, so the tip must go in first.
    item->Clips.emplace_back(body);
  }
  // Leaves from the top end, which is never cut off.
  for (int leaf = 0; leaf < 3; ++leaf) {
    GameObject* green = part("Leaf" + std::to_string(leaf), PrimitiveShape::Capsule, &root.transform(),
                             {0.0f, 0.55f, float(kSlices) * kSlice + 0.55f}, {0.2f, 0.6f, 0.2f}, rgb(130, 200, 120));
    // The right-hand rotation applies first: it fans the leaves to -30, 0 and 30 degrees, then the
    // 70 degree turn tips the whole fan back along the carrot.
    green->transform().SetLocalRotation(glm::angleAxis(glm::radians(70.0f), glm::vec3(1, 0, 0)) *
                                        glm::angleAxis(glm::radians(-30.0f + 30.0f * float(leaf)), glm::vec3(0, 0, 1)));
  }
}

// Registered during static initialisation, so the name is known by the time Carota asks for its
// first carrot. Carota creates every later carrot from it too.
const bool templatesRegistered = Engine::Templates::Register(Carota::kTemplate, &buildCarrot);

void BuildCarrotCuttingScene(Engine::Scene&) {
  ToyCamera3D view;
  view.position = {4.6f, 5.6f, -14.5f};
  view.lookAt = {0.0f, 0.2f, -7.0f};
  view.fieldOfView = 38.0f;
  Engine::Lighting light;
  light.direction = glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f));
  light.intensity = 0.55f;
  light.ambient = {0.55f, 0.54f, 0.56f, 1.0f};
  const ToyScene3D scene = CreateToyScene3D("Canvas", view, light, {rgb(255, 240, 214), rgb(236, 246, 232)});
  Engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});

  // The top face comes to -0.6 + 0.5 = -0.1, the same height as the underside of the board.
  GameObject* counter = part("Counter", PrimitiveShape::Cube, nullptr, {0.0f, -0.6f, -5.0f}, {14.0f, 1.0f, 14.0f},
                             rgb(250, 236, 222));
  counter->AddComponent<Engine::BoxCollider>();

  // The board: where slice k lies under the blade is PlaneZ[k].
  GameObject* board = GameObject::Create("Plane");
  GameObject* wood = part("Board", PrimitiveShape::Cube, &board->transform(), {0.0f, kBoardTop - 0.11f, 0.0f},
                          {3.4f, 0.22f, 5.6f}, rgb(226, 184, 140));
  wood->AddComponent<Engine::BoxCollider>();
  GameObject* carrotPos = GameObject::Create("CarotaPos", &board->transform());
  // Being a child of the board, this mount carries the carrot along as the board advances. Its
  // -2.0 is balanced by the +2.0 in the PlaneZ formula; change them together.
  carrotPos->transform().SetLocalPosition({0.0f, kBoardTop, -2.0f});

  std::vector<float> planeZ;
  // The joint behind slice k is (k + 1) * 0.5 from the tip. For k = 0 the board goes to -7.45 +
  // 2.0 - 0.5 = -5.95, which puts the tip at -7.95 and the joint at -7.45, right under the blade.
  // Each further slice takes the board 0.5 toward -z.
  for (int k = 0; k < kSlices; ++k) planeZ.push_back(kKnifeZ + 2.0f - float(k + 1) * kSlice);

  // The knife: its blade spans its local x (handle at +x) and z (up) at the raised pose.
  GameObject* knife = GameObject::Create("Coltello");
  part("Blade", PrimitiveShape::Cube, &knife->transform(), {-0.3f, 0.0f, 0.0f}, {2.2f, 0.04f, 0.9f},
       rgb(236, 242, 250));
  // Slightly thicker than the blade, so the bright strip stands out on both faces instead of being
  // buried inside.
  part("Edge", PrimitiveShape::Cube, &knife->transform(), {-0.3f, 0.0f, -0.43f}, {2.2f, 0.05f, 0.06f},
       rgb(250, 252, 255));
  part("Handle", PrimitiveShape::Capsule, &knife->transform(), {1.35f, 0.0f, 0.2f}, {0.32f, 0.6f, 0.32f},
       rgb(250, 150, 160))
      ->transform()
      .SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  // This pose repeats the raised one that Carota::Cut() restores; if they differ, the knife jumps
  // on the first tap.
  knife->transform().SetPosition({0.0f, 1.95f, kKnifeZ});
  knife->transform().SetEulerAngles({-85.0f, 90.0f, 90.0f});

  GameObject* root = GameObject::Create("Carota");
  auto* carota = root->AddComponent<Carota>();
  carota->Coltello = &knife->transform();
  carota->CarotaPos = &carrotPos->transform();
  carota->Plane = &board->transform();
  carota->PlaneZ = planeZ;
  carota->AudioClip = "Audio/Carrot/Cut";

  Engine::Transform& content = scene.content->transform();
  Engine::UI::RectTransform& card = Theme::Panel(content, "Count", {320.0f, 150.0f}, rgb(255, 255, 255, 0.9f));
  Engine::UI::Place(card, {0.5f, 1.0f}, {0.0f, -120.0f}, {320.0f, 150.0f});
  Engine::UI::RectTransform& icon = Engine::UI::PlaceNew(card.transform(), "Icon",
                                                      {0.0f, 0.5f}, {80.0f, 0.0f}, {100.0f, 100.0f});
  Theme::AddImage(icon, "Image/Carrot/Icon").raycastTarget = false;
  Engine::UI::RectTransform& number = Engine::UI::PlaceNew(card.transform(), "Number",
                                                        {0.5f, 0.5f}, {40.0f, 0.0f}, {200.0f, 130.0f});
  // The text is only a start value: Carota writes its own Count here when the first carrot
  // arrives.
  carota->tmCount = &Theme::Label(number.transform(), "Text", "0", 90.0f, rgb(150, 96, 70));
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("CarrotCutting", &BuildCarrotCuttingScene);

}  // namespace Kestrune::Game
