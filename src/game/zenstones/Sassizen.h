// Zen stones: `Sassizen` hangs one stone at a time under the top of the screen, growing in; a tap drops it
// (`SassizenItem`), and once it has fallen below the hanging height, or come to rest wherever it landed,
// the next stone is hung. Stones knock softly against each other and buzz on every touch.
#pragma once

#include <string>
#include <vector>

#include "engine/components/Picking.h"
#include "engine/physics3d/Contact.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class CameraComponent;
class GameObject;
class Rigidbody;
namespace UI {
class Image;
}
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class SassizenItem : public Engine::Component, public Engine::IPointerHandler, public Engine::ContactHandler {
 public:
  static constexpr float kAskBelowY = 3.5f;
  static constexpr float kRestSeconds = 0.5f;

  std::vector<std::string> AudioClips;  // knocks
  Engine::Ref<Engine::Rigidbody> Rigidbody;
  bool isAddStone = false;

  bool Dropped() const { return dropped_; }
  void Drop();

  void OnPointerDown(const Engine::PointerEvent&) override { Drop(); }
  void OnCollisionEnter(const Engine::Collision& collision) override;

 protected:
  void Update() override;

 private:
  void ask();
  bool dropped_ = false;
  float still_ = 0.0f;  // seconds it has lain still since it was dropped
};

class Sassizen : public Engine::Copyable<Sassizen, ToyInstance<Sassizen>> {
 public:
  Engine::Ref<Engine::CameraComponent> GameCamera;
  Engine::Ref<Engine::GameObject> WallLeft, WallRight;
  Engine::Ref<Engine::UI::Image> Tutorial;
  std::vector<std::string> Stones;  // stone template paths
  Engine::Ref<Engine::Transform> StonePos;
  std::string AudioClip;  // ambience
  std::vector<std::string> KnockClips;

  SassizenItem* Hanging() const { return hanging_.get(); }
  int StonesAdded() const { return added_; }
  void AddStone();

 protected:
  void Start() override;

 private:
  Engine::Ref<SassizenItem> hanging_;
  int added_ = 0;
};

}  // namespace Kestrune::Game
