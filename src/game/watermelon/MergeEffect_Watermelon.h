// MergeEffect_Watermelon: the burst where two fruits merged (or a small fruit was cleaned away): a ring of
// circles in the fruit's colour that swell and fade, and twinkling stars scattered around them. Its pieces
// are the children of its "Circles" and "Stars" children; each kind has its own size, radius and count.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine::UI { class Image; }

namespace Kestrune::Game {

class MergeEffect_Watermelon : public Engine::Copyable<MergeEffect_Watermelon> {
 public:
  static constexpr float kLifeSeconds = 0.8f;

  MergeEffect_Watermelon() = default;
  // A copy collects its own pieces when it wakes.
  MergeEffect_Watermelon(const MergeEffect_Watermelon& other) : Copyable(other) {}

  struct Config {
    int size;    // of every piece, canvas units
    int radius;  // of the ring the pieces sit on
    int count;
  };
  // Kinds 0 to 11; std::invalid_argument "Invalid blockType: N" for any other.
  static Config GetConfig(int blockType);

  void SetBlockType(int blockType, bool showRing);
  void StartPlay();

 protected:
  void Awake() override;

 private:
  std::vector<Engine::Ref<Engine::UI::Image>> circles_;
  std::vector<Engine::Ref<Engine::UI::Image>> stars_;
};

}  // namespace Kestrune::Game
