// The "PeaPod" scene: a plump pea pod of four sections lying across the middle of a garden in the world
// under an orthographic camera, a vine along the bottom and the count of opened pods above.
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/peapod/PiseelloItem.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);
constexpr int kSections = 4;
constexpr float kPodScale = 1.0f;
constexpr glm::vec2 kPodAt{0.0f, -0.3f};
constexpr ToyLook kLook{{0.90f, 0.97f, 0.88f, 1.0f}, {0.99f, 0.96f, 0.88f, 1.0f}};
constexpr Engine::Color kInk{0.30f, 0.42f, 0.26f, 1.0f};

// Hangs the sections, stem and tip under one "Pod" object, so PiseelloItem slides them all by
// moving that parent. The vine, pill and label have no parent and stay in place.
void BuildPeaPodScene(Engine::Scene&) {
  const ToyScene toy = kWorld.CreateScene(kLook);

  kWorld.AddSprite(nullptr, "Vine", "Image/PeaPod/Leaves", {0.0f, -3.9f}, 1);

  GameObject* pod = GameObject::Create("Pod");
  pod->transform().SetPosition({kPodAt, 0.0f});
  pod->transform().SetLocalScale({kPodScale, kPodScale, 1.0f});
  auto* item = pod->AddComponent<PiseelloItem>();
  kWorld.AddSprite(&pod->transform(), "Stem", "Image/PeaPod/Stem", {-2.29f, 0.0f}, 3);
  kWorld.AddSprite(&pod->transform(), "Tip", "Image/PeaPod/Tip", {2.29f, 0.0f}, 3);
  const auto closed = kWorld.Art("Image/PeaPod/Closed");
  const auto opened = kWorld.Art("Image/PeaPod/Open");
  for (int i = 0; i < kSections; ++i) {
    GameObject* section = GameObject::Create("Section" + std::to_string(i), &pod->transform());
    // Centres the row on the pod: four sections land at x = -1.5, -0.5, 0.5 and 1.5.
    section->transform().SetLocalPosition({float(i) - float(kSections - 1) / 2.0f, 0.0f, 0.0f});
    auto* shell = section->AddComponent<SpriteRenderer>(closed);
    // The orders run 4, 5, 4, 5, in front of the stem and tip at 3 and behind the peas at 8.
    shell->sortingOrder = 4 + (i % 2);  // neighbours overlap a little, alternately
    // As wide as the spacing, so neighbouring boxes meet edge to edge. PiseelloClip tests the
    // pointer against this box.
    section->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    // Both peas share this parent, so the clip can hide, lift and put them back as one.
    GameObject* peas = GameObject::Create("Peas", &section->transform());
    peas->transform().SetLocalPosition({0.0f, -0.12f, 0.0f});
    for (const float x : {-0.2f, 0.2f}) kWorld.AddSprite(&peas->transform(), "Pea", "Image/PeaPod/Pea", {x, 0.0f}, 8);
    auto* clip = section->AddComponent<PiseelloClip>();
    clip->Peas = peas;
    clip->Clip = shell;
    clip->Close = closed;
    clip->Open = opened;
    // Three sounds go round four sections: 0, 1, 2, 0.
    clip->acPeas = "Audio/PeaPod/Pop" + std::to_string(i % 3);
    clip->GameCamera = toy.camera;
    // AllOpen() looks at this list alone, so a section left out of it would not hold back the
    // reset.
    item->Clips.emplace_back(clip);
  }

  kWorld.AddSprite(nullptr, "CountPill", "Image/PeaPod/CountPill", {0.0f, 3.55f}, 5);
  // The label's text is itself the stored count, which PiseelloItem parses and rewrites, so it has
  // to start as a plain number.
  item->tmCount = &kWorld.AddLabel(nullptr, "Count", "0", {0.18f, 3.55f}, 84.0f, kInk, 6);
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("PeaPod", &BuildPeaPodScene);

}  // namespace Kestrune::Game
