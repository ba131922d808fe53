// Bubble maker: while a finger is held the manager blows one soap bubble a frame from the wand and plays the
// blowing sound; a new press clears the bubbles still in flight. Each Bubble takes a pale tint and drifts
// to the right, growing, and is gone when it gets there.
#pragma once

#include <deque>

#include "engine/audio/AudioSource.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class Bubble : public Engine::Copyable<Bubble> {
 public:
  static constexpr float kEndX = 4.0f;
  Engine::Ref<Engine::SpriteRenderer> sprRender;

 protected:
  void Start() override;
};

class BubbleMakerManager : public ToyInstance<BubbleMakerManager> {
 public:
  // A held finger makes one bubble a frame and each lives up to 2.5 s: past this many alive, the oldest
  // go first, so a very high frame rate stays cheap.
  static constexpr size_t kMaxAlive = 300;

  Engine::AudioSource ac;  // the blowing sound, played directly
  Engine::Ref<Engine::Transform> content;
  Engine::Ref<Engine::GameObject> objTemplate;

  size_t Alive() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  std::deque<Engine::Ref<Engine::GameObject>> alive_;
};

}  // namespace Kestrune::Game
