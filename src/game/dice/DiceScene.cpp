// The "Dice" scene: a felt tray seen from straight above, three dice in random pastel colours, the tries
// and wins on two cards under the in-game bar, the shake hint at the bottom and the big sum in the middle.
//
// Sections: [Look] · [Tray] · [Dice] · [Canvas] · [Scene]
#include <array>
#include <memory>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/components/RenderResources.h"
#include "engine/core/Random.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/CubeMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "game/DiceCollider.h"
#include "game/IMonoBehavior.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene3D.h"
#include "game/dice/Dices.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::GameObject;
namespace Theme = GameUI::Theme;

// ---- [Look] ----

const std::vector<Color> kDiceColors = {rgb(255, 196, 206), rgb(190, 232, 214), rgb(212, 200, 246),
                                        rgb(255, 214, 178), rgb(186, 220, 250), rgb(255, 240, 176)};
constexpr Color kInk = rgb(92, 74, 96);
constexpr float kViewSize = 5.0f;       // half the view's height on the tray, world units
constexpr float kDieSize = 0.9f;
constexpr float kWallHeight = 8.0f;
// The felt's far and near rims on the floor, where the tray art's felt ends: the far one below the counter
// cards (the wooden end they sit on), the near one just inside the screen's bottom edge. The view is tipped,
// so a rim sits where its line on screen falls, not at the view's size.
constexpr float kFarRim = 3.1f;
constexpr float kNearRim = -4.85f;

// ---- [Tray] ----

GameObject& wall(const std::string& name, glm::vec3 size) {
  GameObject* w = GameObject::Create(name);
  w->transform().SetPosition({0.0f, kWallHeight * 0.5f - 0.5f, 0.0f});
  w->AddComponent<Engine::BoxCollider>()->SetSize(size);
  return *w;
}

void buildTray() {
  GameObject* floor = CreateMeshPiece("Tray", Engine::RenderResources::Primitive(Engine::PrimitiveShape::Cube),
                                      Color(1.0f), nullptr, ArtTexture("Image/Dice/Tray", {540, 960}));
  floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
  floor->transform().SetLocalScale({kViewSize * 9.0f / 16.0f * 2.0f, 1.0f, kViewSize * 2.0f + 0.6f});
  floor->AddComponent<Engine::BoxCollider>()->SetFriction(0.5f);
  // A tap on the felt rolls too, for a desktop without a phone to shake.
  IMonoBehavior::Get(*floor)->OnMouseDonwHandler = [] {
    if (Dices* dices = Dices::Inst()) dices->Roll();
  };

  GameObject* walls = GameObject::Create("Walls");
  auto* fit = walls->AddComponent<DiceCollider>();
  fit->leftCollider = wall("WallLeft", {1.0f, kWallHeight, 14.0f}).GetComponent<Engine::BoxCollider>();
  fit->rightCollider = wall("WallRight", {1.0f, kWallHeight, 14.0f}).GetComponent<Engine::BoxCollider>();
  for (auto [name, z] : {std::pair{"WallTop", kFarRim + 0.5f}, std::pair{"WallDown", kNearRim - 0.5f}}) {
    GameObject& rim = wall(name, {12.0f, kWallHeight, 1.0f});
    rim.transform().SetPosition(rim.transform().Position() + glm::vec3(0.0f, 0.0f, z));
  }
  // A lid above the walls: a hard throw bounces back instead of leaving the tray.
  GameObject* lid = GameObject::Create("Lid");
  lid->transform().SetPosition({0.0f, kWallHeight, 0.0f});
  lid->AddComponent<Engine::BoxCollider>()->SetSize({12.0f, 1.0f, 16.0f});
}

// ---- [Dice] ----

// The turn that puts `face` up, as the die reads its faces.
glm::quat faceUp(int face) {
  const glm::vec3 x(1, 0, 0), z(0, 0, 1);
  switch (face) {
    case 2: return glm::angleAxis(glm::radians(90.0f), z);
    case 5: return glm::angleAxis(glm::radians(-90.0f), z);
    case 6: return glm::angleAxis(glm::radians(180.0f), x);
    case 3: return glm::angleAxis(glm::radians(-90.0f), x);
    case 4: return glm::angleAxis(glm::radians(90.0f), x);
    default: return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
}

std::shared_ptr<Engine::Mesh> dieMesh() {
  // The picture holds the pips 1…6 left to right, top row first; the die reads +X as 2, −X 5, +Y 1, −Y 6,
  // +Z 3 and −Z 4.
  const Engine::CubeFaceRects cells = Engine::GridFaces(3, 2);
  return std::make_shared<Engine::Mesh>(Engine::FacedCube({cells[1], cells[4], cells[0], cells[5], cells[2], cells[3]}));
}

Dice& buildDie(int index, glm::vec3 position, const std::shared_ptr<Engine::Mesh>& mesh,
               const std::shared_ptr<Engine::Texture>& faces) {
  GameObject* die = CreateMeshPiece("Dice" + std::to_string(index), mesh, Color(1.0f), nullptr, faces);
  die->transform().SetPosition(position);
  const float yaw = Engine::Random::Range(-35.0f, 35.0f);
  die->transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                               faceUp(Engine::Random::Range(1, 7)));
  die->transform().SetLocalScale(glm::vec3(kDieSize));
  auto* box = die->AddComponent<Engine::BoxCollider>();
  box->SetFriction(0.45f);
  box->SetBounciness(0.25f);
  auto* body = die->AddComponent<Engine::Rigidbody>();
  body->SetMass(10.0f);
  body->SetAngularDrag(1.0f);
  body->SetDrag(0.1f);
  auto* dice = die->AddComponent<Dice>();
  dice->colors = kDiceColors;
  dice->collision = "Audio/Dice/Rattle";
  dice->trayHalf = {kViewSize * 9.0f / 16.0f, kViewSize};
  dice->home = {0.0f, 2.5f, 0.0f};

  // A soft round shadow on the felt, blended over it.
  GameObject* spot = CreateMeshPiece("Shadow" + std::to_string(index),
                                     Engine::RenderResources::Primitive(Engine::PrimitiveShape::Quad), Color(1.0f),
                                     nullptr, ArtTexture("Image/Dice/Shadow", {128, 128}));
  spot->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  if (auto* material = PieceMaterial(*spot)) {
    material->shading = Engine::Shading::Unlit;
    material->transparent = true;
  }
  dice->shadow = &spot->transform();
  return *dice;
}

// ---- [Canvas] ----

Engine::UI::Text& counterCard(Engine::Transform& content, const std::string& name, float x) {
  Engine::UI::RectTransform& card = Theme::Panel(content, name, {360.0f, 130.0f}, rgb(255, 255, 255, 0.9f));
  Engine::UI::Place(card, {0.5f, 1.0f}, {x, -100.0f}, {360.0f, 130.0f});
  Engine::UI::Text& text = Theme::Label(card.transform(), "Text", "", 60.0f, kInk);
  return text;
}

// ---- [Scene] ----

void BuildDiceScene(Engine::Scene&) {
  ToyCamera3D view;
  view.projection = Engine::CameraProjection::Orthographic;
  view.orthographicSize = kViewSize;
  // Tipped a little toward the player, so the dice show a side as well as their top.
  view.position = {0.0f, 30.0f, -6.0f};
  view.lookAt = {0.0f, 0.0f, 0.0f};
  view.up = {0.0f, 0.0f, 1.0f};  // the far end of the tray is the top of the screen
  view.farClip = 60.0f;
  Engine::Lighting light;
  light.direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
  light.intensity = 0.55f;
  light.ambient = {0.55f, 0.55f, 0.58f, 1.0f};
  const ToyScene3D scene = CreateToyScene3D("Canvas", view, light);

  buildTray();
  const auto mesh = dieMesh();
  const auto faces = ArtTexture("Image/Dice/DiceFaces", {768, 512});
  GameObject* root = GameObject::Create("Dices");
  auto* dices = root->AddComponent<Dices>();
  const std::array<glm::vec3, 3> spots = {glm::vec3(-1.3f, 0.45f, -0.4f), glm::vec3(0.0f, 0.45f, 0.7f),
                                          glm::vec3(1.3f, 0.45f, -0.6f)};
  for (size_t i = 0; i < spots.size(); ++i) dices->diceList.emplace_back(&buildDie(int(i), spots[i], mesh, faces));
  dices->applause = "Audio/Reward/Applause";

  Engine::Transform& content = scene.content->transform();
  dices->txtRolledTimes = &counterCard(content, "Tries", -200.0f);
  dices->txtSuccessTimes = &counterCard(content, "Wins", 200.0f);

  Engine::UI::RectTransform& hint =
      Engine::UI::PlaceNew(content, "ShakeHint", {0.5f, 0.0f}, {0.0f, 230.0f}, {260.0f, 260.0f});
  Engine::UI::RectTransform& icon =
      Engine::UI::PlaceNew(hint.transform(), "ShakeIcon", {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 240.0f});
  Theme::AddImage(icon, "Image/Dice/ShakeHint").raycastTarget = false;
  dices->imgShakeIcon = &icon.transform();

  Engine::UI::RectTransform& sum = Engine::UI::PlaceNew(content, "Sum", {0.5f, 0.5f}, {0.0f, 80.0f}, {900.0f, 420.0f});
  Engine::UI::Text& sumText = Theme::Label(sum.transform(), "Text", "", 300.0f, Theme::White);
  sumText.SetOutline(6.0f, rgb(120, 96, 130, 0.85f));
  sumText.SetShadow(true, {0.0f, -10.0f}, rgb(60, 40, 70, 0.3f));
  dices->txtSum = &sumText;
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Dice", &BuildDiceScene);

}  // namespace Kestrune::Game
