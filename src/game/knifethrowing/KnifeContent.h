// Knife throwing. KnifeContent is the controller: a tap throws the waiting knife at the spinning fruit, a
// knife that sticks scores and the next one waits; any other contact ends the attempt, the stuck knives fly
// off through the anchors and the next fruit comes. FruitKnife spins a fruit and changes its speed now and
// then; Knife_ThrowingKnife is one knife and tells the controller what it hit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics2d/Contact2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class Rigidbody2D;
namespace UI {
class Text;
}
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class FruitKnife : public Engine::Component {
 public:
  static constexpr float kChangeSeconds = 3.0f;

  Engine::Ref<Engine::GameObject> tsmFruit;  // the part that turns and holds the stuck knives
  float rotationSpeed = 1.0f;                // hundreds of degrees per second
  float timeVal = 0.0f;

 protected:
  void Update() override;
};

class Knife_ThrowingKnife : public Engine::Component, public Engine::ContactHandler2D {
 public:
  Engine::Ref<Engine::Rigidbody2D> rigid;
  bool isCollision = false;
  std::string ac_fruit;

  // A thrown knife that has not hit anything yet.
  bool InFlight() const;
  void Stop();

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

 protected:
  void Update() override;
};

class KnifeContent : public ToyInstance<KnifeContent> {
 public:
  static constexpr float kThrowImpulse = 300.0f;
  static constexpr float kWaitingY = -550.0f;
  static constexpr float kStuckY = -250.0f;
  static constexpr float kNextFruitSeconds = 0.6f;
  static constexpr const char* kFruitName = "Fruits";

  // ---- Filled by the scene.
  std::string knifeTemplate;  // template path
  std::vector<std::shared_ptr<const Engine::Sprite>> spr;
  std::vector<Engine::Ref<Engine::GameObject>> animList;
  std::vector<Engine::Ref<Engine::GameObject>> fruitsList;
  Engine::Ref<Engine::UI::Text> txtScore;
  std::string ac_knife;
  float viewTop = 960.0f;  // world y above which a knife has missed everything

  // ---- State.
  std::vector<Engine::Ref<Engine::GameObject>> objList;
  bool isDestory = false;  // the fly-off is running
  int count = 0;
  int fruitIndex = 0;
  int Index = 0;
  bool isFail = false;
  Engine::Ref<Engine::GameObject> obj;

  void Throw();
  void OnKnifeHitFruit(Knife_ThrowingKnife& knife, Engine::GameObject& fruit);
  void Fail();

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::GameObject* makeKnife();
  void showFruit(int index);
  void flyOff();
  void nextAttempt();
};

}  // namespace Kestrune::Game
