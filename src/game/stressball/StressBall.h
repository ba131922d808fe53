// The stress ball: a glossy ball in a colour drawn at start that squashes under a press, springs back, and
// answers with a squeeze sound and a buzz.
#pragma once

#include <string>
#include <vector>

#include "engine/components/Picking.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class MeshRenderer;
}

namespace Kestrune::Game {

class StressBall : public Engine::Component, public Engine::IPointerHandler {
 public:
  std::string acBall;
  std::vector<Engine::Color> Colors;
  std::vector<Engine::Ref<Engine::MeshRenderer>> Mesh;  // every material of the ball
  Engine::Ref<Engine::Transform> Body;                  // what squashes
  int Squeezes = 0;

  void Squeeze();
  void OnPointerDown(const Engine::PointerEvent&) override { Squeeze(); }

 protected:
  void Start() override;
};

}  // namespace Kestrune::Game
