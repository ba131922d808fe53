// The "Mandala" scene: three flower drawings of paintable petals on a round paper (one shown at a time), a
// row of paint swatches, the undo button and the zoom slider, all in the world under an orthographic camera.
// Petals overlap, so each finds fingers by a collider of its own outline, nearer the camera the later it is
// drawn; their pictures sit on the parent objects, which take no touches themselves.
//
// Sections: [Look] · [Pieces] · [Drawings] · [Controls] · [Scene]
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/gestures/Selectable.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/mandala/Mandala.h"
#include "game/mandala/MandalaDrawings.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

// ---- [Look] ----

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);
constexpr glm::vec2 kFlowerAt{0.0f, 0.75f};
constexpr float kSwatchY = -3.0f;
constexpr float kSliderY = -4.1f;
constexpr float kSliderHalf = 1.93f;
constexpr float kCentreArt = 0.36f;
constexpr float kDrawingScale = 1.22f;  // the drawings fill most of the paper  // the centre disc's radius in its picture
constexpr ToyLook kLook{{0.96f, 0.93f, 1.0f, 1.0f}, {1.0f, 0.95f, 0.91f, 1.0f}};
// The drawing and its paper are rasterised for the slider's closest zoom, so outlines stay sharp there.
constexpr SpriteWorld kDrawing{kViewSize, kWorld.pixelsPerUnit, kDrawingScale * (MandalaScale::kSmallest + 1.0f)};
const std::vector<Engine::Color> kPaints{
    {0.97f, 0.66f, 0.75f, 1.0f}, {1.0f, 0.78f, 0.64f, 1.0f}, {1.0f, 0.89f, 0.60f, 1.0f}, {0.66f, 0.90f, 0.77f, 1.0f},
    {0.50f, 0.82f, 0.78f, 1.0f}, {0.66f, 0.83f, 0.96f, 1.0f}, {0.79f, 0.71f, 0.95f, 1.0f}, {0.96f, 0.56f, 0.56f, 1.0f},
};

// ---- [Pieces] ----

// A paintable piece: its face and ink on `parent`, and below it the outline fingers hit, nearer the
// camera the later it is drawn so the piece on top takes the touch.
void paintable(SpriteRenderer& face, const std::string& ink, std::vector<glm::vec2> outline) {
  kDrawing.AddSprite(&face.transform(), "Ink", ink, glm::vec3(0.0f), face.sortingOrder + 1);
  GameObject* hit = GameObject::Create("Hit", &face.transform());
  hit->transform().SetLocalPosition({0.0f, 0.0f, -0.001f * float(face.sortingOrder)});
  hit->AddComponent<Engine::PolygonCollider2D>()->SetPoints(std::move(outline));
  hit->AddComponent<Engine::Selectable>();
  hit->AddComponent<MandalaItem>()->srColor = &face;
}

// ---- [Drawings] ----

GameObject& buildDrawing(Engine::Transform& parent, int index, const MandalaDrawings::Drawing& drawing) {
  GameObject* flower = GameObject::Create("Flower" + std::to_string(index), &parent);
  flower->transform().SetLocalScale({kDrawingScale, kDrawingScale, 1.0f});
  int order = 10;
  for (size_t k = 0; k < drawing.rings.size(); ++k) {
    const MandalaDrawings::Ring& ring = drawing.rings[k];
    const std::string suffix = std::to_string(index) + "_" + std::to_string(k);
    std::vector<glm::vec2> outline;
    for (const glm::vec2 p : ring.outline) outline.push_back({p.x * ring.halfWidth, p.y * ring.length});
    for (int i = 0; i < ring.count; ++i) {
      const float degrees = ring.phaseDegrees + 360.0f * float(i) / float(ring.count);
      const glm::vec2 at = ring.radius * glm::vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
      SpriteRenderer& face = kDrawing.AddSprite(
          &flower->transform(), "Petal" + std::to_string(k) + "_" + std::to_string(i), "Image/Mandala/Petal" + suffix,
          glm::vec3(at * (1.0f - 0.5f * ring.length / ring.radius), 0.0f), order);
      face.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees - 90.0f});
      paintable(face, "Image/Mandala/Ink" + suffix, outline);
      order += 2;
    }
  }
  SpriteRenderer& centre =
      kDrawing.AddSprite(&flower->transform(), "Centre", "Image/Mandala/Centre", glm::vec3(0.0f), order);
  const float scale = drawing.centreRadius / kCentreArt;
  centre.transform().SetLocalScale({scale, scale, 1.0f});
  std::vector<glm::vec2> circle;
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(45.0f * float(i));
    circle.push_back(kCentreArt * glm::vec2(std::cos(a), std::sin(a)));
  }
  paintable(centre, "Image/Mandala/CentreInk", circle);
  return *flower;
}

// ---- [Controls] ----

void buildSwatches(Mandala& mandala) {
  GameObject* row = GameObject::Create("Swatches");
  row->transform().SetPosition({0.0f, kSwatchY, 0.0f});
  const float step = 0.66f;
  for (size_t i = 0; i < kPaints.size(); ++i) {
    const float x = (float(i) - float(kPaints.size() - 1) / 2.0f) * step;
    SpriteRenderer& base = kWorld.AddSprite(&row->transform(), "Swatch" + std::to_string(i), "Image/Mandala/SwatchBase",
                                            {x, 0.0f, 0.0f}, 2);
    base.transform().SetLocalScale({0.85f, 0.85f, 1.0f});
    SpriteRenderer& paint = kWorld.AddSprite(&base.transform(), "Paint", "Image/Mandala/Swatch", glm::vec3(0.0f), 3);
    paint.color = kPaints[i];
    SpriteRenderer& ring =
        kWorld.AddSprite(&base.transform(), "Select", "Image/Mandala/SelectRing", glm::vec3(0.0f), 4);
    base.gameObject().AddComponent<Engine::Selectable>();
    auto* swatch = base.gameObject().AddComponent<MandalaColorItem>();
    swatch->srColor = &paint;
    swatch->goSelect = &ring.gameObject();
    ring.gameObject().SetActive(false);
    mandala.Colors.emplace_back(swatch);
  }
}

void buildSlider(Mandala& mandala, Engine::CameraComponent* camera) {
  kWorld.AddSprite(nullptr, "ZoomTrack", "Image/Mandala/Track", {0.0f, kSliderY, 0.0f}, 2);
  const float startX = -kSliderHalf + (1.0f - MandalaScale::kSmallest) * 2.0f * kSliderHalf;  // scale 1
  SpriteRenderer& thumb = kWorld.AddSprite(nullptr, "ZoomThumb", "Image/Mandala/Thumb", {startX, kSliderY, 0.0f}, 3);
  auto* scale = thumb.gameObject().AddComponent<MandalaScale>();
  scale->GameCamera = camera;
  scale->MinX = -kSliderHalf;
  scale->MaxX = kSliderHalf;
  (void)mandala;
}

// ---- [Scene] ----

void BuildMandalaScene(Engine::Scene&) {
  const ToyScene toy = kWorld.CreateScene(kLook);

  GameObject* root = GameObject::Create("Mandala");
  auto* mandala = root->AddComponent<Mandala>();
  mandala->GameCamera = toy.camera;

  GameObject* flower = GameObject::Create("Flower");
  flower->transform().SetPosition({kFlowerAt, 0.0f});
  // One body carries every petal's outline, so panning moves them without rebuilding their shapes.
  flower->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
  SpriteRenderer& paper = kDrawing.AddSprite(&flower->transform(), "Paper", "Image/Mandala/Paper", glm::vec3(0.0f), 1);
  paper.transform().SetLocalScale({1.12f, 1.12f, 1.0f});
  mandala->goFlower = flower;
  int index = 0;
  for (const MandalaDrawings::Drawing& drawing : MandalaDrawings::All())
    mandala->Flowers.emplace_back(&buildDrawing(flower->transform(), index++, drawing));

  buildSwatches(*mandala);
  buildSlider(*mandala, toy.camera);

  SpriteRenderer& undo = kWorld.AddSprite(nullptr, "Undo", "Image/Mandala/Undo", {2.12f, 3.62f, 0.0f}, 5);
  undo.gameObject().AddComponent<Engine::Selectable>();
  undo.gameObject().AddComponent<MandalaUndo>();
  mandala->goUndo = &undo.gameObject();
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Mandala", &BuildMandalaScene);

}  // namespace Kestrune::Game
