// The light switch, on its lever: a press flips the lever (presses during the flip are ignored), then the
// whole room fades from day to night or back and the crickets come in or fall quiet; every flip counts.
#pragma once

#include <string>
#include <vector>

#include "engine/components/Picking.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class MeshRenderer;
namespace UI {
class Text;
}
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class LoopingSound;

class Rompitratta : public Engine::Component, public Engine::IPointerHandler {
 public:
  Engine::Ref<Engine::UI::Text> tmCount;
  std::vector<Engine::Ref<Engine::MeshRenderer>> Meshs;  // the room, tinted by day and by night
  Engine::Color DayColor{1.0f};
  Engine::Color NightColor{0.35f, 0.38f, 0.62f, 1.0f};
  std::string acCricket;  // night loop, on the music player
  std::string acSwitch;   // click
  bool isOff = false;     // night
  bool isMoving = false;
  int Count = 0;

  void Press();
  void OnPointerDown(const Engine::PointerEvent&) override { Press(); }

 protected:
  void Start() override;

 private:
  void flipped();
  Engine::Ref<LoopingSound> crickets_;
};

}  // namespace Kestrune::Game
