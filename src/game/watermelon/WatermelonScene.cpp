// The "Watermelon" scene: a wooden fruit box under the in-game bar, the score and the three coming fruits
// above it, the undo and clean props below it and the game-over card over it; and the templates its
// fruits, warning rings, merge bursts and record rings are copied from. Everything is laid out in canvas
// units on a canvas the toy's camera draws one unit to one world unit, so the fruits' physics reads in
// canvas units as well.
//
// Sections: [Look] · [Pieces] · [Templates] · [Header] · [Box] · [Props and game over] · [Scene]
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "effect/AutoDespawn.h"
#include "engine/components/RenderResources.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyKit.h"
#include "game/ToyScene.h"
#include "game/watermelon/BlockShowLine_Watermelon.h"
#include "game/watermelon/Block_Watermelon.h"
#include "game/watermelon/MergeEffect_Watermelon.h"
#include "game/watermelon/WarnRing.h"
#include "game/watermelon/WatermelonManager.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::UI::Image;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

// ---- [Look] ----

constexpr int kFruitKinds = 11;
// The same constants name a template when it is registered at the bottom and when the scene loads
// it, so the two ends cannot drift apart through a typing slip.
constexpr const char* kTemplateBlock = "Watermelon/Block";
constexpr const char* kTemplateWarnRing = "Watermelon/WarnRing";
constexpr const char* kTemplateMergeEffect = "Watermelon/MergeEffect";
constexpr const char* kTemplateMergeRing = "Watermelon/MergeRing";

// The box, in the frame of the board: the fruit in hand hangs 375 above the board's origin.
constexpr glm::vec2 kMiddle{0.5f, 0.5f};  // the anchor most pieces hang from
constexpr glm::vec2 kBoxSize{1000.0f, 1360.0f};
constexpr float kBoxCentreY = -225.0f;
constexpr float kBoardY = 225.0f;  // the board's origin above the centre of the content area
constexpr float kWarnLineY = 265.0f;
constexpr float kRimWidth = 30.0f;
// The rim's art reaches this far over the box's inside, rounded like this: the walls stand at its drawn edge.
constexpr float kRimInset = 8.0f;
constexpr float kInsideCorner = 26.0f;
// The walls grow outwards from the box's sides, so this can change without narrowing the room the
// fruits have.
constexpr float kWallThickness = 80.0f;
// Reaches from the hand exactly to the floor: 375 - 1280 = -905. It has to follow any change to
// the hand's height, kBoxCentreY or the box's height.
constexpr float kGuideLength = 1280.0f;
constexpr int kGuideDots = 32;
constexpr float kPreviewScale = 0.5f;  // the coming fruits at half their size
constexpr float kPreviewMaxSide = 84.0f;
constexpr float kBodyRadius = 0.46f;   // of a fruit's picture width: the round body its art draws

constexpr Engine::Color kInk{0.36f, 0.30f, 0.27f, 1.0f};
constexpr Engine::Color kInkSoft{0.58f, 0.50f, 0.45f, 1.0f};
constexpr Engine::Color kCardTint{1.0f, 0.985f, 0.96f, 1.0f};
constexpr Engine::Color kWarnRing{1.0f, 0.42f, 0.45f, 1.0f};
constexpr ToyLook kLook{{1.0f, 0.90f, 0.84f, 1.0f}, {0.87f, 0.95f, 0.90f, 1.0f}};

// Kinds count from 0, and so do the pictures: kind 0 is Fruit0 and the last of the eleven is
// Fruit10.
std::string fruitArt(int kind) { return "Image/Watermelon/Fruit" + std::to_string(kind); }

// ---- [Pieces] ----

std::shared_ptr<const Engine::Sprite> art(const std::string& path) {
  return Engine::RenderResources::Art().LoadSprite(path);
}

Image& picture(RectTransform& rect, const std::string& path, Engine::Color color = Theme::White) {
  auto* image = rect.gameObject().AddComponent<Image>(art(path));
  // A sprite with a border is drawn sliced, which keeps its corners in shape when the rect is
  // larger or smaller than the art. The null test lets a picture without a sprite pass through as
  // a plain image.
  if (image->sprite() && image->sprite()->border != glm::vec4(0.0f)) image->SetType(Engine::UI::ImageType::Sliced);
  image->SetColor(color);
  // Pictures let the finger through unless the caller turns this back on, as the box's back and
  // the prop buttons do. Otherwise the decorations lying over the box would take the touches meant
  // for it.
  image->raycastTarget = false;
  return *image;
}

// A picture at its own size (times scale), centred at position.
Image& nativePicture(Transform& parent, std::string name, const std::string& path, glm::vec2 position,
                     float scale = 1.0f) {
  RectTransform& rect = PlaceNew(parent, std::move(name), kMiddle, position, glm::vec2(100.0f));
  Image& image = picture(rect, path);
  image.SetNativeSize();
  rect.SetSizeDelta(rect.SizeDelta() * scale);
  return image;
}

Engine::UI::Text& text(Transform& parent, std::string name, glm::vec2 position, glm::vec2 size, const std::string& shown,
                       float fontSize, Engine::Color color) {
  RectTransform& rect = PlaceNew(parent, std::move(name), kMiddle, position, size);
  return Theme::Label(rect.transform(), "Text", shown, fontSize, color);
}

// ---- [Templates] ----

// One fruit: its picture and kind are set per kind by the manager, which also sizes the collider.
void buildBlock(GameObject& root) {
  root.AddComponent<RectTransform>()->SetSizeDelta(glm::vec2(100.0f));
  root.AddComponent<Image>()->raycastTarget = false;
  auto* body = root.AddComponent<Engine::Rigidbody2D>();
  // The mass follows the collider's area, so it grows as the manager sizes the collider for bigger
  // kinds: twice the radius gives about four times the mass.
  body->SetUseAutoMass(true);
  body->SetAngularDrag(0.6f);
  auto* collider = root.AddComponent<Engine::CircleCollider2D>();
  // Fits the 100-unit starting width, giving a radius of 46. A fruit 480 wide needs 480 * 0.46 =
  // 220.8 by the same rule, so the collider has to be sized again whenever the picture is.
  collider->SetRadius(100.0f * kBodyRadius);
  collider->SetMaterial({0.35f, 0.08f});
  root.AddComponent<Block_Watermelon>();
}

void buildWarnRing(GameObject& root) {
  // Root and rings stretch to their parent, so a copy takes the size of whatever it is put under
  // and needs no sizing per kind of fruit.
  root.AddComponent<RectTransform>()->Stretch();
  for (int i = 0; i < 3; ++i) {
    RectTransform& ring = Engine::UI::CreateElement("Ring" + std::to_string(i), &root.transform());
    ring.Stretch();
    picture(ring, "Image/Effect/Ring", kWarnRing);
  }
  root.AddComponent<WarnRing>();
}

void buildMergeEffect(GameObject& root) {
  root.AddComponent<RectTransform>()->SetSizeDelta(glm::vec2(0.0f));
  constexpr int kPieces = 8;  // the most any kind shows
  RectTransform& circles = Engine::UI::CreateElement("Circles", &root.transform());
  RectTransform& stars = Engine::UI::CreateElement("Stars", &root.transform());
  for (int i = 0; i < kPieces; ++i) {
    picture(PlaceNew(circles.transform(), std::to_string(i), kMiddle, {0.0f, 0.0f}, glm::vec2(40.0f)),
            "Image/Watermelon/BurstCircle");
    picture(PlaceNew(stars.transform(), std::to_string(i), kMiddle, {0.0f, 0.0f}, glm::vec2(40.0f)),
            "Image/Effect/Sparkle");
  }
  root.AddComponent<MergeEffect_Watermelon>();
}

void buildMergeRing(GameObject& root) {
  root.AddComponent<RectTransform>()->SetSizeDelta(glm::vec2(200.0f));
  root.AddComponent<Image>(art("Image/Effect/Ring"))->raycastTarget = false;
  root.AddComponent<Effect::AutoDespawn>()->destroyTime = 1.2f;  // its grow and fades take 1.1 s
}

// ---- [Header] ----

void buildHeader(Transform& content, WatermelonManager& manager) {
  RectTransform& scoreCard = Theme::Panel(content, "ScoreCard", {360.0f, 190.0f}, kCardTint);
  Engine::UI::Place(scoreCard, {0.5f, 1.0f}, {-300.0f, -115.0f}, {360.0f, 190.0f});
  text(scoreCard.transform(), "Caption", {0.0f, 46.0f}, {320.0f, 50.0f}, Kit_Local("Score"), Theme::FontSmall, kInkSoft);
  manager.txtLabScore =
      &text(scoreCard.transform(), "Score", {0.0f, -14.0f}, {320.0f, 90.0f}, "0", Theme::FontTitle, kInk);

  RectTransform& nextCard = Theme::Panel(content, "NextCard", {480.0f, 190.0f}, kCardTint);
  Engine::UI::Place(nextCard, {0.5f, 1.0f}, {240.0f, -115.0f}, {480.0f, 190.0f});
  text(nextCard.transform(), "Caption", {0.0f, 46.0f}, {440.0f, 50.0f}, Kit_Local("Next"), Theme::FontSmall, kInkSoft);
  RectTransform& previews = PlaceNew(nextCard.transform(), "Previews", kMiddle, {0.0f, -22.0f}, {420.0f, 110.0f});
  for (int i = 0; i < WatermelonManager::kQueueLength; ++i) {
    RectTransform& preview = PlaceNew(previews.transform(), "Preview" + std::to_string(i), kMiddle,
                                      {-140.0f + 140.0f * float(i), 0.0f}, glm::vec2(110.0f));
    for (int kind = 0; kind < kFruitKinds; ++kind) {
      Image& fruit = nativePicture(preview.transform(), std::to_string(kind), fruitArt(kind), {0.0f, 0.0f},
                                   kPreviewScale);
      // The bigger fruits shrink further, so every coming fruit stays inside the card.
      RectTransform& rect = *fruit.gameObject().GetComponent<RectTransform>();
      const float side = std::max(rect.SizeDelta().x, rect.SizeDelta().y);
      if (side > kPreviewMaxSide) rect.SetSizeDelta(rect.SizeDelta() * (kPreviewMaxSide / side));
    }
    manager.objBlockPreviewList.emplace_back(&preview.gameObject());
  }
}

// ---- [Box] ----

GameObject& wall(Transform& board, std::string name, glm::vec2 position, glm::vec2 size) {
  RectTransform& rect = PlaceNew(board, std::move(name), kMiddle, position, size);
  rect.gameObject().AddComponent<Engine::BoxCollider2D>()->SetSize(size);
  return rect.gameObject();
}

// The guide's dots go beneath the box's fruits (built before them); the fruit in hand in front of them.
GuideFollow_Watermelon& buildGuide(Transform& board, WatermelonManager& manager) {
  RectTransform& guide = PlaceNew(board, "Guide", kMiddle, {0.0f, 375.0f}, glm::vec2(120.0f));
  auto* follow = guide.gameObject().AddComponent<GuideFollow_Watermelon>();
  RectTransform& line =
      PlaceNew(guide.transform(), "Line", kMiddle, {0.0f, 0.0f}, {28.0f, kGuideLength}, {0.5f, 1.0f});
  line.gameObject().AddComponent<Engine::UI::CanvasGroup>()->blocksRaycasts = false;
  for (int i = 0; i < kGuideDots; ++i)
    picture(PlaceNew(line.transform(), "Dot" + std::to_string(i), kMiddle, {0.0f, 0.0f}, glm::vec2(18.0f)),
            "Image/Watermelon/Dot");
  manager.blockShowLine = line.gameObject().AddComponent<BlockShowLine_Watermelon>();
  follow->line = &line.gameObject();
  return *follow;
}

void buildHand(Transform& board, WatermelonManager& manager, GuideFollow_Watermelon& guide) {
  RectTransform& hand = PlaceNew(board, "BlockShow", kMiddle, {0.0f, 375.0f}, glm::vec2(120.0f));
  hand.gameObject().AddComponent<Engine::UI::CanvasGroup>()->blocksRaycasts = false;
  guide.hand = &hand.gameObject();

  for (int kind = 0; kind < kFruitKinds; ++kind)
    nativePicture(hand.transform(), std::to_string(kind), fruitArt(kind), {0.0f, 0.0f});
  manager.objBlockShow = &hand.gameObject();
}

void buildBox(WatermelonManager& manager) {
  Transform& board = manager.transform();
  RectTransform& box = PlaceNew(board, "Box", kMiddle, {0.0f, kBoxCentreY}, kBoxSize);
  picture(box, "Image/Watermelon/BoxBack").raycastTarget = true;  // the surface the finger aims on
  manager.rect_Grid = &box;

  RectTransform& warn = PlaceNew(board, "WarnLine", kMiddle, {0.0f, kWarnLineY}, {960.0f, 14.0f});
  picture(warn, "Image/Watermelon/WarnLine");
  manager.objWarn = &warn.gameObject();

  GuideFollow_Watermelon& guide = buildGuide(board, manager);
  manager.objBlocks = &PlaceNew(board, "Blocks", kMiddle, {0.0f, 0.0f}, glm::vec2(0.0f)).gameObject();

  RectTransform& rim = PlaceNew(board, "Rim", kMiddle, {0.0f, kBoxCentreY}, kBoxSize + glm::vec2(2.0f * kRimWidth));
  picture(rim, "Image/Watermelon/BoxRim");

  // The walls' inner faces are the rim's drawn inner edges, so a fruit rests against the wood it shows rather
  // than under it; the floor is named as the fruits expect it.
  const glm::vec2 inside = kBoxSize - glm::vec2(2.0f * kRimInset);
  const float bottom = kBoxCentreY - inside.y / 2.0f;
  wall(board, "Bottom", {0.0f, bottom - kWallThickness / 2.0f}, {inside.x + 2.0f * kWallThickness, kWallThickness});
  for (const float side : {-1.0f, 1.0f})
    wall(board, side < 0.0f ? "WallLeft" : "WallRight",
         {side * (inside.x + kWallThickness) / 2.0f, kBoxCentreY + 400.0f}, {kWallThickness, kBoxSize.y + 800.0f});

  manager.rect_Left = &PlaceNew(board, "Left", kMiddle, {-kBoxSize.x / 2.0f, kWarnLineY}, glm::vec2(0.0f));
  manager.rect_Right = &PlaceNew(board, "Right", kMiddle, {kBoxSize.x / 2.0f, kWarnLineY}, glm::vec2(0.0f));

  buildHand(board, manager, guide);
  // Bursts and rings are clipped to the inside of the box, so a merge by the wall does not spill over the rim.
  RectTransform& effects = PlaceNew(board, "Effects", kMiddle, {0.0f, kBoxCentreY}, kBoxSize);
  auto* clip = effects.gameObject().AddComponent<Engine::UI::RectMask2D>();
  clip->padding = glm::vec4(kRimInset);
  clip->cornerRadius = kInsideCorner;
  manager.effectContent = &effects.gameObject();

  GameObject& templates = PlaceNew(board, "Templates", kMiddle, {0.0f, 0.0f}, glm::vec2(0.0f)).gameObject();
  templates.SetActive(false);
  manager.tsmBlockTemplateContent = &templates;
}

// ---- [Props and game over] ----

Image& propButton(Transform& content, std::string name, float x, const char* icon, const std::string& caption,
                  std::function<void(WatermelonManager&)> onClick, WatermelonManager& manager) {
  RectTransform& rect = PlaceNew(content, std::move(name), {0.5f, 0.0f}, {x, 100.0f}, {330.0f, 140.0f});
  Image& face = picture(rect, "Image/UI/Pill", WatermelonManager::blue);
  face.raycastTarget = true;
  face.SetPixelsPerUnitMultiplier(150.0f / 140.0f);
  auto* button = rect.gameObject().AddComponent<Engine::UI::Button>();
  button->colorTint = false;  // Refresh colours it by whether the prop can be used
  Theme::AddPressFeedback(*button);
  const Ref<WatermelonManager> owner(&manager);
  button->onClick.Add([owner, onClick] {
    if (owner) onClick(*owner);
  });

  nativePicture(rect.transform(), "Icon", icon, {-92.0f, 8.0f}, 0.72f);
  text(rect.transform(), "Label", {38.0f, 8.0f}, {180.0f, 70.0f}, caption, Theme::FontButton, Theme::White)
      .SetShadow(true, {0.0f, -3.0f}, {0.0f, 0.0f, 0.0f, 0.18f});
  nativePicture(rect.transform(), "Video", "Image/Common/IconVideo", {140.0f, 52.0f}, 0.8f);
  return face;
}

void buildGameOver(Transform& content, WatermelonManager& manager) {
  // The dim reaches up behind the in-game bar to the screen's top and down to its bottom: no hard edge
  // anywhere. It is built before the props, so they stay bright and reachable above it.
  RectTransform& panel = Engine::UI::CreateLayer(content, "GameOver");
  panel.Stretch({0.0f, 0.0f, 0.0f, -kTopBarSpace});
  auto* group = panel.gameObject().AddComponent<Engine::UI::CanvasGroup>();
  RectTransform& dim = Engine::UI::CreateLayer(panel.transform(), "Dim");
  dim.gameObject().AddComponent<Image>()->SetColor({0.23f, 0.18f, 0.16f, 0.35f});  // catches the box's touches

  RectTransform& card = Theme::Panel(panel.transform(), "Card", {720.0f, 480.0f}, Theme::Card);
  // Over the upper half of the box, 160 above the content's centre.
  Engine::UI::Place(card, {0.5f, 0.5f}, {0.0f, 160.0f - kTopBarSpace / 2.0f}, {720.0f, 480.0f});
  text(card.transform(), "Title", {0.0f, 120.0f}, {640.0f, 100.0f}, Kit_Local("Game Over"), Theme::FontTitle, kInk);
  text(card.transform(), "Hint", {0.0f, 30.0f}, {640.0f, 60.0f}, Kit_Local("The box is full"), Theme::FontBody,
       kInkSoft);
  Engine::UI::Button& restart = Theme::TextButton(card.transform(), "Restart", Kit_Local("Restart"), {400.0f, 130.0f});
  Engine::UI::Place(Engine::UI::RequireRect(restart), {0.5f, 0.5f}, {0.0f, -110.0f}, {400.0f, 130.0f});
  const Ref<WatermelonManager> owner(&manager);
  restart.onClick.Add([owner] {
    if (owner) owner->GameRestart();
  });

  group->SetAlpha(0.0f);
  panel.gameObject().SetActive(false);
  manager.gameOver = group;
}

// ---- [Scene] ----

void BuildWatermelonScene(Engine::Scene&) {
  // Fruits from 84 to 480 units across: a hundred units to the metre keeps them in Box2D's comfortable range.
  Engine::Physics2D::SetUnitsPerMeter(100.0f);
  Engine::Physics2D::SetGravity({0.0f, -2200.0f});

  const ToyScene toy = CreateToyScene("Canvas", kLook);
  Transform& content = toy.content->transform();

  RectTransform& board = PlaceNew(content, "Board", kMiddle, {0.0f, kBoardY}, glm::vec2(0.0f));
  auto* manager = board.gameObject().AddComponent<WatermelonManager>();
  manager->ac_ClickFruit = "Audio/Watermelon_Click";
  manager->camera = toy.camera;
  manager->blockTemplate = Engine::Templates::Load(kTemplateBlock);
  manager->preWarnRing = Engine::Templates::Load(kTemplateWarnRing);
  manager->preMergeEffect = Engine::Templates::Load(kTemplateMergeEffect);
  manager->preMergrRing = Engine::Templates::Load(kTemplateMergeRing);
  for (int kind = 0; kind < kFruitKinds; ++kind) manager->blockSpriteLists.push_back(art(fruitArt(kind)));

  buildHeader(content, *manager);
  buildBox(*manager);
  buildGameOver(content, *manager);
  manager->imgUndo = &propButton(content, "Undo", -190.0f, "Image/Watermelon/IconUndo", Kit_Local("Undo"),
                                 [](WatermelonManager& m) { m.UndoPropUI(); }, *manager);
  manager->imgClean = &propButton(content, "Clean", 190.0f, "Image/Watermelon/IconClean", Kit_Local("Clean"),
                                  [](WatermelonManager& m) { m.CleanPropUI(); }, *manager);
}

// Runs while the program's statics are set up, so the templates are known by name before a scene
// asks for them. The chain stops at the first registration that returns false, and those after it
// are then not made.
const bool templatesRegistered = Engine::Templates::Register(kTemplateBlock, &buildBlock) &&
                                 Engine::Templates::Register(kTemplateWarnRing, &buildWarnRing) &&
                                 Engine::Templates::Register(kTemplateMergeEffect, &buildMergeEffect) &&
                                 Engine::Templates::Register(kTemplateMergeRing, &buildMergeRing);

}  // namespace

// Makes the scene known under the name "Watermelon"; the builder itself runs only when the scene
// is built.
static const bool registered = Engine::SceneRegistry::Add("Watermelon", &BuildWatermelonScene);

}  // namespace Kestrune::Game
