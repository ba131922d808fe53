// One tile of the 2048 board: a rounded square in its value's colour with the number on it, or, at value 0,
// an empty well. Tiles come from the effect pool; each knows how to appear, slide to a cell and vanish.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/Font.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kestrune::Game {

class BlockItem_2048 : public Engine::Copyable<BlockItem_2048> {
 public:
  static constexpr const char* kTemplatePath = "Block2048/BlockItem";
  static constexpr float moveTime = 0.3f;
  static constexpr float createTime = 0.2f;
  static constexpr float kCellPitch = 245.0f;
  static constexpr float kTileSize = 230.0f;
  static constexpr Engine::Color colorBlackLabel{99 / 255.0f, 46 / 255.0f, 37 / 255.0f, 1.0f};

  Engine::Ref<Engine::UI::Text> txtLabel;
  Engine::Ref<Engine::UI::Image> imgBg;

  // The background of a value: the table's colour, the highest one's for a value past the table.
  static Engine::Color BackgroundColor(int32_t value);
  // Where cell (x, y) sits in the grid's frame.
  static glm::vec3 GetPosition(int32_t x, int32_t y);

  int32_t Value() const { return value_; }
  void InitBlock(int32_t value, int32_t x, int32_t y);
  void SetValue(int32_t value);
  void MoveBlock(int32_t x, int32_t y);
  // Back to the pool once the slide into its merge is over.
  void DestoryBlock();
  void PlayCreateAnim();
  // Stops whatever it was doing (a pending return, an animation), before it goes back to the pool.
  void Halt();

 protected:
  void RemapClonedRefs(const Engine::CloneMap& map) override;

 private:
  int32_t value_ = 0;
  Engine::Tween despawn_;
};

// Builds the tile template under kTemplatePath; the scene registers it.
void BuildBlockItemTemplate(Engine::GameObject& root);

// The bold face of the numbers on the tiles and in the score pills; null (the default face) without a GL
// context or without the bold font file.
Engine::Font* NumberFont();

}  // namespace Kestrune::Game
