// The "ClickPen" scene: a pastel pen standing in the middle, its button on top, the click count on a card
// under the in-game bar. The pen spins under a finger moving anywhere; a ribbon trails its open tip.
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "effect/AutoDespawn.h"
#include "engine/components/RenderResources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/RibbonTrail.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyLook.h"
#include "game/ToyScene3D.h"
#include "game/clickpen/Penna.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveShape;
namespace Theme = GameUI::Theme;

// One key for both the registration and the pen's Effect, so the two cannot drift apart.
constexpr const char* kSparkle = "ClickPen/Sparkle";

void buildSparkle(GameObject& root) {
  Engine::BuildParticleEffect(root, "Effect/Sparkles");
  // Every opening of the pen plays one more effect, so each has to remove itself once its sparkles
  // are over.
  root.AddComponent<Effect::AutoDespawn>()->destroyTime = 1.2f;
}
// Initialised with the program's other statics, so the template is known before any pen asks for
// it by name.
const bool templatesRegistered = Engine::Templates::Register(kSparkle, &buildSparkle);

// Position and scale are set as local values, so a piece keeps its place on the pen however the
// parent is turned.
GameObject* part(const std::string& name, PrimitiveShape shape, Engine::Transform& parent, glm::vec3 position,
                 glm::vec3 scale, Color color) {
  GameObject* piece = CreateMeshPiece(name, Engine::RenderResources::Primitive(shape), color, &parent);
  piece->transform().SetLocalPosition(position);
  piece->transform().SetLocalScale(scale);
  return piece;
}

void BuildClickPenScene(Engine::Scene&) {
  ToyCamera3D view;
  // The camera looks along +z, so a part with negative z, such as the clip at -0.36, is on the
  // side facing the viewer.
  view.position = {0.0f, 0.0f, -12.0f};
  view.lookAt = {0.0f, -0.2f, 0.0f};
  Engine::Lighting light;
  light.direction = glm::normalize(glm::vec3(0.5f, -0.6f, 0.7f));
  light.intensity = 0.6f;
  light.ambient = {0.5f, 0.5f, 0.54f, 1.0f};
  const ToyScene3D scene = CreateToyScene3D("Canvas", view, light, {rgb(226, 240, 255), rgb(255, 238, 244)});

  // The body turns about its middle; every part rides on it.
  GameObject* pen = GameObject::Create("Pen");
  pen->transform().SetRotation(glm::angleAxis(glm::radians(-18.0f), glm::vec3(0, 0, 1)));
  Engine::Transform& body = pen->transform();
  part("Barrel", PrimitiveShape::Capsule, body, {0.0f, 0.2f, 0.0f}, {0.62f, 2.05f, 0.62f}, rgb(150, 212, 226));
  part("Grip", PrimitiveShape::Cylinder, body, {0.0f, -1.15f, 0.0f}, {0.66f, 0.62f, 0.66f}, rgb(255, 168, 160));
  part("Clip", PrimitiveShape::Cube, body, {0.0f, 1.25f, -0.36f}, {0.14f, 1.7f, 0.14f}, rgb(236, 240, 246));
  part("Ring", PrimitiveShape::Cylinder, body, {0.0f, 2.0f, 0.0f}, {0.66f, 0.08f, 0.66f}, rgb(236, 240, 246));
  GameObject* cone = part("Nose", PrimitiveShape::Cone, body, {0.0f, -2.05f, 0.0f}, {0.6f, 0.62f, 0.6f},
                          rgb(236, 240, 246));
  // Half a turn about x stands the cone on its head, as is done for the refill's point below.
  cone->transform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0)));

  // A fixed mount for the sliding tip. Penna moves Tip to local heights 0 and -0.3, so Tip must
  // rest at zero under a parent that carries the real offset of -2.2.
  GameObject* tipRoot = GameObject::Create("TipRoot", &body);
  tipRoot->transform().SetLocalPosition({0.0f, -2.2f, 0.0f});
  GameObject* tip = GameObject::Create("Tip", &tipRoot->transform());
  GameObject* point = part("Point", PrimitiveShape::Cone, tip->transform(), {0.0f, 0.0f, 0.0f}, {0.14f, 0.3f, 0.14f},
                           rgb(90, 80, 110));
  point->transform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0)));
  GameObject* trail = GameObject::Create("Trail", &tip->transform());
  // Hangs below the point and slides with it: with the pen open, the ribbon starts at -2.2 - 0.3 -
  // 0.3 = -2.8 on the body.
  trail->transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
  auto* ribbon = trail->AddComponent<Engine::TrailRenderer>();
  // The ribbon narrows to nothing and its end colour has zero alpha, so it tapers and fades out
  // instead of ending in a hard edge.
  ribbon->style = {.lifetime = 0.45f, .minVertexDistance = 0.04f, .startWidth = 0.22f, .endWidth = 0.0f,
                   .startColor = rgb(255, 160, 200), .endColor = rgb(170, 150, 255, 0.0f)};

  // The same arrangement for the button. Penna's local heights of 0 shut, -0.6 pressed and -0.45
  // open become 2.3, 1.7 and 1.85 on the body.
  GameObject* buttonRoot = GameObject::Create("ButtonRoot", &body);
  buttonRoot->transform().SetLocalPosition({0.0f, 2.3f, 0.0f});
  GameObject* button = part("Button", PrimitiveShape::Cylinder, buttonRoot->transform(), {0.0f, 0.0f, 0.0f},
                            {0.4f, 0.42f, 0.4f}, rgb(255, 214, 120));
  button->AddComponent<Engine::BoxCollider>()->SetSize({2.4f, 2.2f, 2.4f});  // easy to hit with a thumb

  // Penna sits on the button because it moves its own transform when pressed; the spin goes to the
  // whole pen through Target.
  auto* penna = button->AddComponent<Penna>();
  penna->Target = &body;
  penna->Trail = trail;
  penna->Tip = &tip->transform();
  penna->Effect = kSparkle;
  // The mount, not the tip: the tip is still sliding out when the sparkles start, while this point
  // stays put on the pen.
  penna->EffectPos = &tipRoot->transform();
  penna->acDown = "Audio/ClickPen/Down";
  penna->acOpen = "Audio/ClickPen/Open";
  penna->acClose = "Audio/ClickPen/Close";

  Engine::Transform& content = scene.content->transform();
  Engine::UI::RectTransform& card = Theme::Panel(content, "Count", {300.0f, 150.0f}, rgb(255, 255, 255, 0.9f));
  Engine::UI::Place(card, {0.5f, 1.0f}, {0.0f, -120.0f}, {300.0f, 150.0f});
  Engine::UI::Text& count = Theme::Label(card.transform(), "Text", "0", 96.0f, rgb(92, 84, 120));
  penna->tmCount = &count;
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("ClickPen", &BuildClickPenScene);

}  // namespace Kestrune::Game
