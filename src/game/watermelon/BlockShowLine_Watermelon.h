// BlockShowLine_Watermelon: the dotted guide under the fruit in hand, showing where it will fall. Its dots
// (its children) crawl down its rectangle and start again from the top, fading in at the top and out at
// the bottom, tinted with the fruit's colour. Left untouched for a while the dots rest where they are, so a
// toy nobody plays draws nothing; the next touch sets them crawling again.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Kestrune::Engine::UI { class Image; }

namespace Kestrune::Game {

class BlockShowLine_Watermelon : public Engine::Copyable<BlockShowLine_Watermelon> {
 public:
  static constexpr float kSpeed = 50.0f;  // units per second
  static constexpr float kFade = 80.0f;   // units over which a dot fades at either end
  static constexpr float kRestAfter = 8.0f;  // seconds without a touch

  BlockShowLine_Watermelon() = default;
  BlockShowLine_Watermelon(const BlockShowLine_Watermelon& other) : Copyable(other) {}

  void SetColor(Engine::Color color);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The alpha of a dot at local y on a guide ending at targetY (below 0).
  static float alphaAt(float y, float targetY);
  glm::vec3 target() const;
  void reset();
  void crawl(size_t index);
  void rest(bool resting);

  std::vector<Engine::Ref<Engine::UI::Image>> dots_;
  std::vector<Engine::Tween> crawls_;  // one a dot
  float untouched_ = 0.0f;
  bool resting_ = false;
};

// Keeps the guide under the fruit in hand while it lives beneath the box's fruits in the drawing order:
// it stands where the hand stands and shows its line only while the hand is shown.
class GuideFollow_Watermelon : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> hand;
  Engine::Ref<Engine::GameObject> line;

  // At once, so a hand shown or moved this frame has its guide with it in the same picture.
  void Follow();

 protected:
  void LateUpdate() override { Follow(); }
};

}  // namespace Kestrune::Game
