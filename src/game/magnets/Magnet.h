// A magnet of the magnets toy: selecting or letting go of it turns it over (lifted, turned and set down in
// 0.35 s), which swaps the face it shows and its magnet between pulling and pushing. A flip that is still
// running ignores the next one.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Kestrune::Engine {
struct Finger;
class Magnet2D;
class Selectable;
class SpriteRenderer;
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class Magnet : public Engine::Component {
 public:
  Engine::Ref<Engine::Magnet2D> magnet;      // the pull or push, on the same magnet
  Engine::Ref<Engine::GameObject> target;    // the visible body that lifts and turns
  Engine::Ref<Engine::SpriteRenderer> face;  // on target
  std::shared_ptr<const Engine::Sprite> pullFace, pushFace;
  std::string flipSound;
  std::string magnetSound;

  static constexpr float kFlipSeconds = 0.35f;

  void Flip();
  bool Flipping() const { return _sequence.IsActive(); }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void showFace(bool pulling);

  Engine::Sequence _sequence;
  Engine::Ref<Engine::Selectable> selectable_;
  Engine::HookList<Engine::Finger*>::Handle selectedHook_ = 0;
  Engine::HookList<>::Handle deselectedHook_ = 0;
};

}  // namespace Kestrune::Game
