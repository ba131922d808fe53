// The "Kaleidoscope" scene: a colourful picture behind six pairs of mirrors, seen through the brass eye of
// the tube; the mirrors turn slowly and a tap brings the next picture.
//
// Sections: [Look] · [Pieces] · [Scene]
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/render/MirrorEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/LoopingSound.h"
#include "game/ToyScene.h"
#include "game/kaleidoscope/Kaleido.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

// ---- [Look] ----

constexpr float kViewSize = 5.0f;                               // half the view's height, world units
constexpr float kPixelsPerUnit = 1920.0f / (2.0f * kViewSize);  // the pictures fill the view
constexpr ToyLook kLook{{0.10f, 0.07f, 0.16f, 1.0f}, {0.05f, 0.04f, 0.09f, 1.0f}};
constexpr const char* kPictures[] = {"Gems", "Flowers", "Beads", "Glass", "Confetti"};
constexpr int kRepeats = 6;  // six pairs of mirrored wedges round the middle

// ---- [Pieces] ----

std::shared_ptr<const Engine::Sprite> art(const std::string& name, float pixelsPerUnit) {
  Engine::SpriteLoadOptions options;
  options.pixelsPerUnit = pixelsPerUnit;
  return Engine::RenderResources::Art().LoadSprite("Image/Kaleidoscope/" + name, options);
}

SpriteRenderer& picture(Engine::Transform* parent, std::string name, int order) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sortingOrder = order;
  return *renderer;
}

// ---- [Scene] ----

void BuildKaleidoscopeScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  toy.camera->camera.orthographicSize = kViewSize;
  toy.camera->camera.backgroundColor = kLook.bottom;
  toy.canvas->sortingLayer = Engine::SortingLayers::kBackground;
  // The pictures cover the whole view: a gradient under them would only cost a full-screen pass.
  if (Engine::Transform* backdrop = toy.root->transform().Find("Background")) backdrop->gameObject().SetActive(false);

  auto* mirror = toy.camera->gameObject().AddComponent<Engine::MirrorEffect>();
  mirror->repeats = kRepeats;
  mirror->symmetry = true;
  if (Engine::Transform* over = mirror->Overlay()) {
    GameObject* eye = GameObject::Create("Eyepiece", over);
    eye->SetLayer(Engine::kMirrorViewLayer);
    eye->AddComponent<SpriteRenderer>(art("Eyepiece", 1.0f))->sortingOrder = 10;
  }

  GameObject* root = GameObject::Create("Kaleido");
  SpriteRenderer& shown = picture(&root->transform(), "Frattale", 1);
  SpriteRenderer& fading = picture(&root->transform(), "FrattaleFading", 2);
  root->AddComponent<LoopingSound>();
  auto* kaleido = root->AddComponent<Kaleido>();
  for (const char* name : kPictures)
    if (auto sprite = art(name, kPixelsPerUnit)) kaleido->Frattales.push_back(std::move(sprite));
  kaleido->srFrattale = &shown;
  kaleido->srFading = &fading;
  kaleido->Mirror = mirror;
  kaleido->AudioClip = "Audio/Kaleidoscope/Music";
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Kaleidoscope", &BuildKaleidoscopeScene);

}  // namespace Kestrune::Game
