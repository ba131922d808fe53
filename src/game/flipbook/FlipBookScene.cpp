// The "FlipBook" scene: an open hard-cover book in the world under an orthographic camera, its spine on
// the left. The pages are a page-curl book; turning one calls the toy's OnFlip.
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/PageCurlBook.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/flipbook/Libro.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);
constexpr glm::vec2 kPage{4.0f, 5.5f};
// The book's origin is its spine, so a page 4 wide runs from x -2 to 2, centred on 0.
constexpr float kSpineX = -2.0f;
constexpr float kBookY = -0.35f;
constexpr ToyLook kLook{{0.95f, 0.93f, 1.0f, 1.0f}, {1.0f, 0.95f, 0.9f, 1.0f}};

std::shared_ptr<const Engine::Sprite> art(const std::string& name) { return kWorld.Art("Image/FlipBook/" + name); }

// One set is four pictures numbered from 1, such as Ball1 to Ball4.
Libro::Pages frames(const std::string& name) {
  Libro::Pages pages;
  for (int i = 1; i <= 4; ++i) pages.push_back(art(name + std::to_string(i)));
  return pages;
}

void BuildFlipBookScene(Engine::Scene&) {
  kWorld.CreateScene(kLook);

  GameObject* board = GameObject::Create("Board");
  board->transform().SetPosition({kSpineX + kPage.x * 0.5f + 0.12f, kBookY - 0.05f, 0.0f});
  board->AddComponent<Engine::SpriteRenderer>(art("Board"))->sortingOrder = 1;

  GameObject* pages = GameObject::Create("Book");
  pages->transform().SetPosition({kSpineX, kBookY, 0.0f});
  auto* collider = pages->AddComponent<Engine::BoxCollider2D>();
  collider->SetSize(kPage);
  // The box is centred on its offset, so half a page width moves it off the spine and onto the
  // page.
  collider->SetOffset({kPage.x * 0.5f, 0.0f});
  auto* book = pages->AddComponent<Engine::PageCurlBook>();
  book->pageSize = kPage;
  // The order matters: Libro::Shuffle puts its sets after the first entry, so the cover has to
  // lead and the end page follows the sets.
  book->pages = {art("Cover"), art("EndPage")};
  book->Rebuild();

  auto* libro = pages->AddComponent<Libro>();
  libro->Book = book;
  libro->Pages1 = frames("Ball");
  libro->Pages2 = frames("Flower");
  libro->Pages3 = frames("Sun");
  libro->acPageFlips = {"Audio/FlipBook/PageFlip1", "Audio/FlipBook/PageFlip2", "Audio/FlipBook/PageFlip3"};
  // The callback is kept by the book but calls into the Libro, so it holds a Ref and tests it
  // before use.
  book->onPageTurn = [owner = Engine::Ref<Libro>(libro)] {
    if (owner) owner->OnFlip();
  };
}

}  // namespace

// The initialiser runs at program start and enters the builder under its name; the bool is there
// to make that call happen.
static const bool registered = Engine::SceneRegistry::Add("FlipBook", &BuildFlipBookScene);

}  // namespace Kestrune::Game
