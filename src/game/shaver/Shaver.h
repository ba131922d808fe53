// The razor toy: three razors (one shown at a time, chosen on the tool-set bar). A razor's switch turns it
// on (its light, the buzz on the music player and a tremble) and off (a click, the buzz paused). Showing a
// razor always starts it switched off.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/LoopingSound.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class ToolSetBar;

class ShaverManager : public ToyInstance<ShaverManager> {
 public:
  Engine::Ref<ToolSetBar> content;
  Engine::Ref<Engine::Transform> canvasContent;
  Engine::Ref<LoopingSound> buzz;  // the razors' one looping sound
};

class Shaver : public Engine::Component {
 public:
  std::string acShaver;  // the buzz
  std::string acBtn;     // the switch-off click
  float shakeMagnitude = 1.5f;
  float shakeSpeed = 150.0f;  // radians per second
  Engine::Ref<Engine::GameObject> sprIcon;  // lit while on
  bool isOpen = false;
  glm::vec3 originalPosition{0.0f};

  void BtnSwitch();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void pauseMusic();

  bool started_ = false;
};

}  // namespace Kestrune::Game
