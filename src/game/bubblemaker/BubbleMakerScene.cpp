// The "BubbleMaker" scene: a bubble wand held up at the left of a sunny meadow; a held finger blows soap
// bubbles out of its ring that drift off to the right.
//
// Sections: [Look] · [Pieces] · [Scene]
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/bubblemaker/BubbleMakerManager.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

// ---- [Look] ----

constexpr float kViewSize = 5.0f;                               // half the view's height, world units
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);  // art is drawn in reference pixels
constexpr glm::vec2 kRing{-1.9f, -0.9f};                        // where the bubbles leave the wand
constexpr ToyLook kLook{{0.72f, 0.87f, 0.98f, 1.0f}, {0.93f, 0.97f, 0.88f, 1.0f}};

// ---- [Pieces] ----

// ---- [Scene] ----

void BuildBubbleMakerScene(Engine::Scene&) {
  kWorld.CreateScene(kLook);  // the sky stays behind the bubbles

  GameObject* root = GameObject::Create("BubbleMakerManager");
  kWorld.AddSprite(&root->transform(), "Meadow", "Image/BubbleMaker/Meadow", {0.0f, -3.6f}, 1);
  kWorld.AddSprite(&root->transform(), "Sun", "Image/BubbleMaker/Sun", {1.7f, 3.0f}, 1);
  // The ring sits 0.18 right of and 1.04 above the picture's middle.
  // The wand's ring sits 0.18 right of and 1.04 above its picture's middle.
  kWorld.AddSprite(&root->transform(), "Wand", "Image/BubbleMaker/Wand", {kRing.x - 0.18f, kRing.y - 1.04f}, 20);

  GameObject* content = GameObject::Create("Content", &root->transform());
  SpriteRenderer& bubble = kWorld.AddSprite(&root->transform(), "Bubble", "Image/BubbleMaker/Bubble", kRing, 10);
  bubble.transform().SetLocalScale(glm::vec3(0.12f));
  bubble.gameObject().AddComponent<Bubble>();
  bubble.gameObject().SetActive(false);  // the template: copies fly, it stays

  auto* manager = root->AddComponent<BubbleMakerManager>();
  manager->ac.SetClip(Engine::Audio::LoadClip("Audio/BubbleMaker/Blow"));
  manager->ac.SetLoop(true);
  manager->content = &content->transform();
  manager->objTemplate = &bubble.gameObject();
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("BubbleMaker", &BuildBubbleMakerScene);

}  // namespace Kestrune::Game
