// Chalkboard: the controller Lavagna picks the chalk or the sponge, moves the hand holding it under the
// finger and plays the chalk: a tap when it touches the board, a scratching loop as loud as the finger is
// fast. The drawing itself is the board's PaintSurface. GessoItem is a stick of chalk in the box, EraserItem
// the sponge; both are selected by a touch.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/paint/PaintSurface.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/LoopingSound.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class GessoItem : public Engine::Copyable<GessoItem> {
 public:
  Engine::Ref<Engine::SpriteRenderer> srGesso;  // its colour is the chalk's

 protected:
  void Start() override;
};

class EraserItem : public Engine::Copyable<EraserItem> {
 protected:
  void Start() override;
};

class Lavagna : public ToyInstance<Lavagna> {
 public:
  static constexpr float kRaised = 0.8f;       // local y of the chosen stick or sponge
  static constexpr float kMoveSeconds = 0.3f;
  static constexpr float kSpeedPerVolume = 10.0f;  // pixels a millisecond for a full scratch

  Engine::Ref<Engine::CameraComponent> GameCamera;
  Engine::Ref<Engine::PaintSurface> paint;
  Engine::Ref<Engine::Transform> trmFight;             // the hand
  Engine::Ref<Engine::SpriteRenderer> srFightGesso;    // the chalk in the hand
  Engine::Ref<Engine::SpriteRenderer> srFightEraser;   // the sponge in the hand
  Engine::Ref<Engine::GameObject> objFightGesso;       // the hand's chalk grip, shown while chalk is chosen
  Engine::Ref<Engine::GameObject> objFightEraser;      // and its sponge grip
  std::vector<Engine::Ref<GessoItem>> Gessos;
  Engine::Ref<EraserItem> Eraser;
  std::vector<std::string> acGessoToccos;  // tap sounds, one picked at random
  std::string acGessoScritta;              // the scratching loop
  bool isMouseDown = false;
  float moveSpeed = 0.0f;
  glm::vec2 MousePos{0.0f};  // screen pixels

  void SelectGesso(GessoItem& gesso);
  void SelectEraser();
  // A finger went down on the board.
  void OnBoardDown();
  bool HoldsChalk() const { return holdsChalk_; }
  float ScratchVolume() const;
  const GessoItem* Chosen() const { return chosen_.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void raise(Engine::Transform& item, bool up);
  LoopingSound* scratch() const;

  bool holdsChalk_ = true;
  Engine::Ref<GessoItem> chosen_;
};

}  // namespace Kestrune::Game
