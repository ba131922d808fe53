// The "Block2048" scene: the title and the score and best pills, a hint, the rounded board with its wells
// and tiles, the undo button with its video badge, and the game-over panel over the board. The top of the
// screen stays free for the in-game bar and the bottom for the banner.
//
// Sections: [Look] palette and pieces · [Templates] tile and record effect · [Scene]
#include <string>

#include "audio/AudioClipPath.h"
#include "effect/AutoDespawn.h"
#include "effect/EffectManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/block2048/BlockItemManager.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

using Engine::Color;
using Engine::UI::Place;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::TextAnchor;
namespace Theme = GameUI::Theme;

namespace {

// ---- [Look] ----

constexpr Color kSkyTop = rgb(255, 228, 224);
constexpr Color kSkyBottom = rgb(253, 245, 236);
constexpr Color kBoard = rgb(205, 160, 164);
constexpr Color kPill = rgb(187, 135, 143);
constexpr Color kPillCaption = rgb(255, 236, 232);
constexpr Color kInk = rgb(126, 84, 96);
constexpr Color kHint = rgb(160, 118, 126);
constexpr Color kVeil = rgb(255, 247, 242, 0.88f);

constexpr const char* kBoardArt = "Image/Block2048/Board";
constexpr const char* kUndoArt = "Image/Block2048/Undo";
constexpr const char* kVideoArt = "Image/Common/IconVideo";
constexpr const char* kTileTemplate = BlockItem_2048::kTemplatePath;
constexpr const char* kRecordTemplate = "Block2048/NewRecord";

// The board art's face lies this far inside its rectangle (left, bottom, right, top).
constexpr glm::vec4 kBoardFaceInsets{20.0f, 30.0f, 20.0f, 14.0f};
// Cell centres sit at 245·x + 130: four 230 tiles with 15 between them and around them.
constexpr float kGridSize = 995.0f;

Text& label(Engine::Transform& parent, const std::string& name, const std::string& text, float size, Color color,
            bool bold) {
  Text& t = Theme::Label(parent, name, text, size, color);
  if (bold) t.SetFont(NumberFont());
  return t;
}

// A rounded pill with a small caption over a bold number; returns the number.
Text& scorePill(Engine::Transform& parent, const std::string& name, const char* caption, float x) {
  RectTransform& pill = PlaceNew(parent, name, {1.0f, 1.0f}, {x, -140.0f}, {236.0f, 156.0f});
  Theme::AddImage(pill, kBoardArt, kPill).SetPixelsPerUnitMultiplier(2.0f);
  RectTransform& top = PlaceNew(pill.transform(), "Caption", {0.5f, 1.0f}, {0.0f, -36.0f}, {210.0f, 46.0f});
  label(top.transform(), "Text", Kit_Local(caption), 32.0f, kPillCaption, false).SetBestFit(true, 20.0f, 32.0f);
  RectTransform& value = PlaceNew(pill.transform(), "Value", {0.5f, 0.0f}, {0.0f, 56.0f}, {212.0f, 120.0f});
  Text& number = label(value.transform(), "Text", "0", 76.0f, Theme::White, true);
  number.SetBestFit(true, 30.0f, 76.0f);
  return number;
}

// ---- [Templates] ----

// A bright pop for a tile higher than any made before in this game; it goes back to the pool by itself.
void buildRecordEffect(Engine::GameObject& root) {
  Engine::BuildParticleEffect(root, "Effect/MergePop");
  root.transform().SetLocalScale(glm::vec3(230.0f));  // the effect is drawn for world units of 100 canvas units
  root.AddComponent<Effect::AutoDespawn>()->destroyTime = 1.0f;
}

const bool templatesRegistered = Engine::Templates::Register(kTileTemplate, &BuildBlockItemTemplate) &&
                                 Engine::Templates::Register(kRecordTemplate, &buildRecordEffect);

// ---- [Scene] ----

void buildHeader(Engine::Transform& content, BlockItemManager& manager) {
  RectTransform& title =
      PlaceNew(content, "Title", {0.0f, 1.0f}, {48.0f, -140.0f}, {460.0f, 200.0f}, {0.0f, 0.5f});
  Text& name = label(title.transform(), "Text", "2048", 150.0f, kInk, true);
  name.SetAlignment(TextAnchor::MiddleLeft);
  name.SetShadow(true, {0.0f, -6.0f}, rgb(126, 84, 96, 0.18f));

  manager.txtScoreLabel = &scorePill(content, "Score", "Score", -42.0f - 118.0f - 236.0f - 22.0f);
  manager.txtBestLabel = &scorePill(content, "Best", "Best", -42.0f - 118.0f);

  RectTransform& hint = PlaceNew(content, "Hint", {0.5f, 1.0f}, {0.0f, -290.0f}, {1000.0f, 60.0f});
  label(hint.transform(), "Text", Kit_Local("Swipe to join equal numbers"), 40.0f, kHint, false);
}

void buildUndoButton(Engine::Transform& content, float top, BlockItemManager& manager) {
  RectTransform& rect = PlaceNew(content, "BtnUndo", {0.5f, 1.0f}, {0.0f, top}, {300.0f, 150.0f}, {0.5f, 1.0f});
  Engine::UI::Image& face = Theme::AddImage(rect, Theme::ArtPill, BlockItemManager::colorBtnUndoYellow);
  auto* button = rect.gameObject().AddComponent<Engine::UI::Button>();
  button->targetGraphic = &face;
  button->colors.disabledColor = Color(1.0f);  // the manager's colours say whether it can be used
  Theme::AddPressFeedback(*button);
  button->onClick.Add([ref = Engine::Ref<BlockItemManager>(&manager)] {
    if (ref) ref->UseUndoProp();
  });

  RectTransform& icon = PlaceNew(rect.transform(), "Icon", {0.5f, 0.5f}, {0.0f, 6.0f}, {84.0f, 84.0f});
  Engine::UI::Image& picture = Theme::AddImage(icon, kUndoArt);
  picture.SetPreserveAspect(true);
  picture.raycastTarget = false;

  RectTransform& badge = PlaceNew(rect.transform(), "AdIcon", {1.0f, 1.0f}, {-20.0f, -10.0f}, {94.0f, 72.0f});
  Theme::AddImage(badge, kVideoArt).raycastTarget = false;

  manager.imgBtnUndo = &face;
  manager.imgBtnUndoIcon = &picture;
}

void buildGameOver(RectTransform& board, BlockItemManager& manager) {
  RectTransform& panel = Engine::UI::CreateElement("GameOver", &board.transform());
  panel.Stretch();  // the same art as the board, so the veil's face lies on the board's
  Theme::AddImage(panel, kBoardArt, kVeil);
  auto* group = panel.gameObject().AddComponent<Engine::UI::CanvasGroup>();

  RectTransform& title = PlaceNew(panel.transform(), "Title", {0.5f, 0.5f}, {0.0f, 110.0f}, {900.0f, 160.0f});
  label(title.transform(), "Text", Kit_Local("Game Over"), 112.0f, kInk, true);
  const glm::vec2 buttonSize(440.0f, 150.0f);
  Engine::UI::Button& restart = Theme::TextButton(panel.transform(), "BtnRestart", Kit_Local("Try Again"), buttonSize);
  Place(*restart.gameObject().GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.0f, -110.0f}, buttonSize);
  restart.onClick.Add([ref = Engine::Ref<BlockItemManager>(&manager)] {
    if (ref) ref->GameReStart();
  });

  manager.GameOver = group;
}

void BuildBlock2048Scene(Engine::Scene&) {
  Effect::EffectManager::Create();
  const ToyScene toy = CreateToyScene("Canvas", ToyLook{kSkyTop, kSkyBottom});
  Engine::Transform& content = toy.content->transform();

  const glm::vec2 boardSize(kGridSize + kBoardFaceInsets.x + kBoardFaceInsets.z,
                            kGridSize + kBoardFaceInsets.y + kBoardFaceInsets.w);
  constexpr float kBoardTop = -340.0f;
  RectTransform& board = PlaceNew(content, "Board", {0.5f, 1.0f}, {0.0f, kBoardTop}, boardSize, {0.5f, 1.0f});
  Theme::AddImage(board, kBoardArt, kBoard);  // also what catches the swipes
  auto* manager = board.gameObject().AddComponent<BlockItemManager>();

  RectTransform& grid = PlaceNew(board.transform(), "Grid", {0.0f, 0.0f}, {kBoardFaceInsets.x, kBoardFaceInsets.y},
                                 {kGridSize, kGridSize}, {0.0f, 0.0f});
  manager->grid = &grid;
  manager->blockTemplate = Engine::Templates::Load(kTileTemplate);
  manager->effectTemplate = Engine::Templates::Load(kRecordTemplate);
  manager->ac_pop = Audio::AudioClipPath::Pop;

  buildHeader(content, *manager);
  buildUndoButton(content, kBoardTop - boardSize.y - 36.0f, *manager);
  buildGameOver(board, *manager);
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("Block2048", &BuildBlock2048Scene);

}  // namespace Kestrune::Game
