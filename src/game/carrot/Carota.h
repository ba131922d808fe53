// Carrot cutting: `Carota` brings the knife down on every tap and cuts one slice off at the end of each
// stroke, moving the board on to the next slice; with one slice left the carrot slides away, is counted
// and a fresh one slides in. `CarotaItem` is one carrot, its slices held until cut.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class Rigidbody;
namespace UI {
class Text;
}
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class CarotaItem : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::Rigidbody>> Clips;  // kinematic until cut, first cut first
};

class Carota : public Engine::Copyable<Carota, ToyInstance<Carota>> {
 public:
  static constexpr const char* kTemplate = "CarrotCutting/Carrot";

  Engine::Ref<Engine::Transform> Coltello;  // the knife
  Engine::Ref<Engine::Transform> CarotaPos;
  Engine::Ref<Engine::Transform> Plane;     // the board
  std::string CarotaItemTemplate = kTemplate;
  Engine::Ref<Engine::UI::Text> tmCount;
  std::vector<float> PlaneZ;  // the board's z for each cut
  std::string AudioClip;      // cut
  Engine::Ref<CarotaItem> CurrentCarota;
  int Count = 0;
  int ClipCount = 0;
  Engine::Tween twColtelloMoveY, twColtelloRotate;
  bool isAddCarotaing = false;

  // A tap: the knife restarts its stroke from the top.
  void Cut();

 protected:
  void Start() override;
  void Update() override;

 private:
  void strokeDown();
  void turnDown();
  void AddCarota();
};

}  // namespace Kestrune::Game
