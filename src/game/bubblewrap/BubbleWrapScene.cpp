// The "BubbleWrap" scene: three sheets of bubble wrap in the world under an orthographic camera, the pop
// count in a pill above them. One sheet is on the table at a time; the others wait off screen.
//
// Sections: [Look] · [Pieces] · [Sheets] · [Scene]
#include <memory>
#include <string>
#include <vector>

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
#include "game/bubblewrap/BubbleWarp.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

// ---- [Look] ----

constexpr float kViewSize = 5.0f;                            // half the view's height, world units
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);  // art is drawn in reference pixels
// Looks are numbered 0 to 2 in the asset names, for whole bubble, popped bubble and pop sound
// alike.
constexpr int kLooks = 3;
constexpr float kBubbleArt = 200.0f / kWorld.pixelsPerUnit;  // a bubble picture's width at scale 1
constexpr ToyLook kLook{{0.86f, 0.93f, 1.0f, 1.0f}, {0.97f, 0.92f, 0.98f, 1.0f}};
constexpr Engine::Color kInk{0.33f, 0.36f, 0.48f, 1.0f};

// ---- [Pieces] ----

// ---- [Sheets] ----

struct SheetShape {
  const char* film;
  Engine::Color tint;      // the bubbles' plastic
  // Centres relative to the sheet's middle, in world units.
  std::vector<glm::vec2> bubbles;
  float diameter;          // world units
};

// Lays the points out row by row from the top, centred on the origin. With 5 columns and a step of
// 0.96, an even row runs from -1.92 to 1.92; when staggered, an odd row has 4 points from -1.44 to
// 1.44, so each sits midway between two of the row above.
std::vector<glm::vec2> grid(int columns, int rows, float step, bool staggered) {
  std::vector<glm::vec2> points;
  for (int row = 0; row < rows; ++row) {
    const bool shifted = staggered && row % 2 == 1;
    const int count = shifted ? columns - 1 : columns;
    // 0.866 is about half the square root of 3, the height of an equilateral triangle of side 1.
    // With a step of 0.96 the rows are 0.831 apart and shifted by 0.48, so slanting neighbours are
    // 0.96 apart too.
    const float rowStep = staggered ? step * 0.866f : step;
    for (int column = 0; column < count; ++column)
      points.push_back({(float(column) - float(count - 1) / 2.0f) * step, (float(rows - 1) / 2.0f - float(row)) * rowStep});
  }
  return points;
}

std::vector<SheetShape> sheetShapes() {
  // Each diameter is smaller than its grid step, which leaves a gap of 0.10 to 0.11 between
  // neighbouring bubbles.
  return {
      {"Image/BubbleWrap/SheetBlue", {0.80f, 0.90f, 1.0f, 1.0f}, grid(4, 6, 1.13f, false), 1.02f},
      {"Image/BubbleWrap/SheetMint", {0.82f, 1.0f, 0.92f, 1.0f}, grid(5, 8, 0.96f, true), 0.86f},
      {"Image/BubbleWrap/SheetPink", {1.0f, 0.86f, 0.92f, 1.0f}, grid(3, 5, 1.38f, false), 1.28f},
  };
}

BubbleWarpGroup& buildSheet(const SheetShape& shape, int index) {
  GameObject* sheet = GameObject::Create("Sheet" + std::to_string(index));
  // ResetGroup and the slides change only x, so the height given here stays with the sheet.
  sheet->transform().SetPosition({BubbleWarp::kSheetWaiting, -0.45f, 0.0f});
  kWorld.AddSprite(&sheet->transform(), "Film", shape.film, {0.0f, 0.0f}, 1);

  std::vector<std::shared_ptr<const Engine::Sprite>> normals, breaks;
  std::vector<std::string> pops;
  for (int look = 0; look < kLooks; ++look) {
    normals.push_back(kWorld.Art("Image/BubbleWrap/Bubble" + std::to_string(look)));
    breaks.push_back(kWorld.Art("Image/BubbleWrap/Popped" + std::to_string(look)));
    pops.push_back("Audio/BubbleWrap/Pop" + std::to_string(look));
  }
  const float scale = shape.diameter / kBubbleArt;
  for (size_t i = 0; i < shape.bubbles.size(); ++i) {
    SpriteRenderer& bubble = kWorld.AddSprite(&sheet->transform(), "Bubble" + std::to_string(i),
                                              "Image/BubbleWrap/Bubble0", shape.bubbles[i], 2);
    // The tint is on the renderer, so it remains when ResetItem or Break swaps the sprite.
    bubble.color = shape.tint;
    bubble.transform().SetLocalScale({scale, scale, 1.0f});
    // The radius is in the picture's unscaled size, like kBubbleArt. With the scale applied, the
    // blue sheet gets 0.46 * 1.02, about 0.47, a little inside the bubble's edge.
    bubble.gameObject().AddComponent<Engine::CircleCollider2D>()->SetRadius(kBubbleArt * 0.46f);
    auto* item = bubble.gameObject().AddComponent<BubbleWarpItem>();
    item->Normals = normals;
    item->Breaks = breaks;
    item->acBreaks = pops;
  }
  // Added after the bubbles, so that they exist by the time its Awake collects the BubbleWarpItem
  // children.
  return *sheet->AddComponent<BubbleWarpGroup>();
}

// ---- [Scene] ----

void BuildBubbleWrapScene(Engine::Scene&) {
  kWorld.CreateScene(kLook);  // the backdrop stays behind the sheets

  GameObject* root = GameObject::Create("BubbleWarp");
  auto* game = root->AddComponent<BubbleWarp>();
  game->acApplauso = "Audio/BubbleWrap/Applause";

  kWorld.AddSprite(&root->transform(), "CountPill", "Image/BubbleWrap/CountPill", {0.0f, 3.55f}, 5);
  game->tmCount = &kWorld.AddLabel(&root->transform(), "Count", "0", {0.18f, 3.55f}, 84.0f, kInk, 6);

  int index = 0;
  // The order of the shapes gives the indices that CurrentIndex and ShowGroup work with.
  for (const SheetShape& shape : sheetShapes()) game->BubbleWarpGroups.emplace_back(&buildSheet(shape, index++));
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("BubbleWrap", &BuildBubbleWrapScene);

}  // namespace Kestrune::Game
