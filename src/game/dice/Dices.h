// The dice tray: `Dice` is one die (its colour, its throw, the watch that tells when it has settled and
// which face is up), `Dices` the controller that rolls them all on a shake, adds up the faces and counts
// the tries and the wins against the target the opening faces set. The shake hint rests after a while
// untouched, so a tray nobody plays draws nothing, and shakes again at the next touch.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics3d/Contact.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class Rigidbody;
namespace UI {
class Text;
}
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class Dice : public Engine::Copyable<Dice>, public Engine::ContactHandler {
 public:
  std::function<void(int)> RollStopCallback;
  std::string collision;             // clip path of the clack while rolling
  bool IsRolling = false;
  std::vector<Engine::Color> colors;  // one is picked for the die when it wakes
  // The tray's inside on x and z (world); a die found beyond it while rolling is put back at `home`.
  glm::vec2 trayHalf{2.5f, 4.5f};
  glm::vec3 home{0.0f, 2.0f, 0.0f};
  Engine::Ref<Engine::Transform> shadow;  // a soft spot on the felt that follows the die

  // The face a die turned by `rotation` shows up, 0 while none is clearly up (on an edge).
  static int GetDiceCount(const glm::quat& rotation);
  int GetDiceCount() const;
  // Throws the die (ignored while it rolls) and watches it until it settles on a face.
  void Throw();
  bool InTray() const;
  // A random one of `colors`, not one of `avoid` while others are left.
  void PaintRandom(const std::vector<Engine::Color>& avoid);

  void OnCollisionEnter(const Engine::Collision& collision) override;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  Engine::Routine stopWatch();
  void putBack();
  Engine::Rigidbody* _rig = nullptr;
  glm::quat _lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool painted_ = false;
};

class Dices : public Engine::Copyable<Dices, ToyInstance<Dices>> {
 public:
  static constexpr float kHintRestAfter = 8.0f;  // seconds without a touch

  std::vector<Engine::Ref<Dice>> diceList;
  Engine::Ref<Engine::Transform> imgShakeIcon;  // its parent is the hint hidden once a roll starts
  Engine::Ref<Engine::UI::Text> txtRolledTimes, txtSuccessTimes, txtSum;
  std::string applause;  // clip path of the win

  int Sum() const { return _sum; }
  int TargetNum() const { return _targetNum; }
  int RolledTimes() const { return _rolledTimes; }
  int SuccessTimes() const { return _successTimes; }
  bool AnyRolling() const;
  // A shake's roll: ignored while any die rolls.
  void Roll();
  void OnRollStop(int point);

 protected:
  void Start() override;
  void Update() override;

 private:
  void refreshTexts();
  void separateColors();
  void showSum();
  int _sum = 0;
  int _rolled = 0;
  int _targetNum = 0;
  int _rolledTimes = 0;
  int _successTimes = 0;
  Engine::Tween _hintShake;
  float _untouched = 0.0f;
};

}  // namespace Kestrune::Game
