/*
 * Draws one cell of the board, either a numbered tile or an empty well, and animates it. Tiles are
 * cloned from the template built at the end and reused through the effect pool, so InitBlock has
 * to wipe what an earlier use left behind before it sets value, animation and place. SetValue
 * alone decides text, colours and art. The slide, the pop and the delayed despawn run on their own
 * once started, and Halt stops them all. A tile does not remember its cell; its manager tracks
 * that.
 */
#include "game/block2048/BlockItem_2048.h"

#include <array>
#include <memory>
#include <utility>

#include "effect/EffectManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UIBuild.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

using Engine::Color;

namespace {

// Channels and alpha are given as 0 to 255, so the well's alpha of 180 becomes about 0.71.
constexpr Color rgba(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Value → background. Past 4096 the warm palette deepens into plums, teals and inks, each dark enough for
// the white number.
constexpr std::array<std::pair<int32_t, Color>, 18> bgColorDics{{
    {0, rgba(155, 103, 112, 180)},
    {2, rgba(253, 239, 224)},
    {4, rgba(255, 231, 202)},
    {8, rgba(254, 195, 116)},
    {16, rgba(254, 164, 97)},
    {32, rgba(254, 131, 87)},
    {64, rgba(255, 95, 87)},
    {128, rgba(255, 87, 128)},
    {256, rgba(255, 122, 144)},
    {512, rgba(245, 118, 199)},
    {1024, rgba(172, 126, 255)},
    {2048, rgba(101, 196, 255)},
    {4096, rgba(126, 84, 96)},
    {8192, rgba(112, 70, 128)},
    {16384, rgba(38, 128, 132)},
    {32768, rgba(58, 92, 150)},
    {65536, rgba(150, 62, 96)},
    {131072, rgba(52, 58, 86)},
}};

constexpr const char* kTileArt = "Image/Block2048/Tile";
constexpr const char* kWellArt = "Image/Block2048/Well";

// Numbers shrink with their digits so 131072 still fits a tile.
float labelSize(int32_t value) {
  // The limits follow the digit count: 64 gets 112, 2048 gets 78 and 131072 gets 54.
  if (value < 100) return 112.0f;
  if (value < 1000) return 96.0f;
  if (value < 10000) return 78.0f;
  if (value < 100000) return 64.0f;
  return 54.0f;
}

// The font holds a GL texture, so it lives on a persistent object: it goes with the runtime, while the
// context is still there, and the next runtime makes its own.
class NumberFontHolder : public Engine::Component {
 public:
  // Stays null when the bold file can't be loaded.
  std::unique_ptr<Engine::Font> font;
};

}  // namespace

Engine::Font* NumberFont() {
  static Engine::Ref<NumberFontHolder> holder;  // empty again once its runtime has gone
  // The holder is kept even after a failed load, so the file is tried once per runtime and not
  // again for every tile.
  if (!holder) {
    Engine::GameObject* object = Engine::GameObject::Create("Block2048NumberFont");
    Engine::DontDestroyOnLoad(object);
    holder = object->AddComponent<NumberFontHolder>();
    // The bold face of the package that ships the default one.
    const auto file = Engine::Font::DefaultFile().parent_path() / "NotoSansCJK-Bold.ttc";
    try {
      holder->font = std::make_unique<Engine::Font>(file);
    } catch (const Engine::FontError& error) {
      Engine::Log::Warning(Engine::Format("[Block2048] No bold face, numbers use the default one: {0}", error.what()));
    }
  }
  return holder->font.get();
}

Color BlockItem_2048::BackgroundColor(int32_t value) {
  Color color = bgColorDics.front().second;
  // Takes the last key not above the value, which relies on the table being in ascending order.
  // 262144 has no entry and gets the colour of 131072.
  for (const auto& [key, entry] : bgColorDics)
    if (key <= value) color = entry;
  return color;
}

glm::vec3 BlockItem_2048::GetPosition(int32_t x, int32_t y) {
  // With a pitch of 245, x = 3 gives 865. A 230 tile there ends at 980, 15 short of the grid's
  // 995.
  return {kCellPitch * float(x) + 130.0f, kCellPitch * float(y) + 130.0f, 0.0f};
}

void BlockItem_2048::InitBlock(int32_t value, int32_t x, int32_t y) {
  // A pooled tile may still have a tween or despawn timer from its last use, which would move or
  // remove it in its new cell.
  Halt();
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  SetValue(value);
  PlayCreateAnim();
  transform().SetLocalPosition(GetPosition(x, y));
}

void BlockItem_2048::SetValue(int32_t value) {
  value_ = value;
  if (Engine::UI::Text* label = txtLabel.get()) {
    label->SetText(value == 0 ? std::string() : Engine::Format("{0}", value));
    // The light backgrounds up to 8 take the dark ink, and from 16 on the number is white.
    label->SetColor(value <= 8 ? colorBlackLabel : GameUI::Theme::White);
    label->SetFontSize(labelSize(value));
    label->SetFont(NumberFont());
  }
  if (Engine::UI::Image* bg = imgBg.get()) {
    bg->SetSprite(GameUI::Theme::Art(value == 0 ? kWellArt : kTileArt));
    bg->SetColor(BackgroundColor(value));
  }
}

void BlockItem_2048::MoveBlock(int32_t x, int32_t y) {
  // Starts from wherever the tile is now, so the same call serves a swipe and its undo.
  Engine::DOLocalMove(transform(), GetPosition(x, y), moveTime).SetEase(Engine::Ease::OutQuad);
}

void BlockItem_2048::DestoryBlock() {
  // The handle is kept so that Halt can call off the despawn when the tile is returned or reused
  // before moveTime has passed.
  despawn_ = Engine::DelayedCall(moveTime, [this] {
               if (Effect::EffectManager* effects = Effect::EffectManager::Inst())
                 effects->DeSpawn(gameObject());
               else
                 Engine::Destroy(&gameObject());
             }).SetTarget(this);
}

void BlockItem_2048::PlayCreateAnim() {
  // The scale drops to 0 at once, so the tile stays hidden through the createTime wait. OutBack
  // then carries it a little past full size before it settles at 1.
  transform().SetLocalScale(glm::vec3(0.0f));
  Engine::DOScale(transform(), 1.0f, 0.5f).SetDelay(createTime).SetEase(Engine::Ease::OutBack);
}

void BlockItem_2048::Halt() {
  despawn_.Kill();
  Engine::DOKill(transform());
}

void BlockItem_2048::RemapClonedRefs(const Engine::CloneMap& map) {
  // A clone's references still point at the template's label and image. Without the remap,
  // SetValue would write to the template instead of the tile on the board.
  map.Remap(txtLabel);
  map.Remap(imgBg);
}

void BuildBlockItemTemplate(Engine::GameObject& root) {
  using namespace Engine::UI;
  RectTransform& rect = *root.AddComponent<RectTransform>();
  rect.SetSizeDelta({BlockItem_2048::kTileSize, BlockItem_2048::kTileSize});
  // The well art is only a starting point, as SetValue picks the art again for each use.
  auto* bg = root.AddComponent<Image>(GameUI::Theme::Art(kWellArt));
  bg->raycastTarget = false;  // swipes go to the board under the tiles

  RectTransform& labelRect = CreateElement("Label", &root.transform());
  labelRect.Stretch({8.0f, 14.0f, 8.0f, 6.0f});  // the face sits above the tile's lip
  auto* label = labelRect.gameObject().AddComponent<Text>();
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetWrap(false);
  label->raycastTarget = false;

  auto* tile = root.AddComponent<BlockItem_2048>();
  // SetValue skips a missing label or image without complaint, so a tile that lacks these links
  // would never change its look.
  tile->txtLabel = label;
  tile->imgBg = bg;
}

}  // namespace Kestrune::Game
