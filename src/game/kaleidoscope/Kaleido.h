// Kaleidoscope: Kaleido shows one picture behind the camera's mirror effect, turns the mirrors' offset
// slowly and endlessly while its music plays, and shows the next picture at every press anywhere, the old
// one fading out over it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/components/SpriteRenderer.h"
#include "engine/render/MirrorEffect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class Kaleido : public ToyInstance<Kaleido> {
 public:
  static constexpr float kTurnDegrees = -360.0f;  // one loop of the offset angle
  static constexpr float kTurnSeconds = 45.0f;
  static constexpr float kFadeSeconds = 0.4f;     // the picture left behind fading out

  std::vector<std::shared_ptr<const Engine::Sprite>> Frattales;
  Engine::Ref<Engine::SpriteRenderer> srFrattale;
  Engine::Ref<Engine::MirrorEffect> Mirror;
  std::string AudioClip;  // the music's path
  int FrattaleIndex = 0;
  Engine::Ref<Engine::SpriteRenderer> srFading;  // over srFrattale: the picture just left (may be empty)

 protected:
  void Start() override;
  void Update() override;

 private:
  void showNext();

  Engine::Tween turn_;
  Engine::Tween fade_;
};

}  // namespace Kestrune::Game
