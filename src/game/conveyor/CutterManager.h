// The conveyor belt: scrolls the belt's repeating texture every frame and carries parcels along at the
// belt's own speed, a new one every so often and one more wherever the belt is tapped. The texture offset
// is kept modulo 1 so it never loses precision however long the toy runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/components/Picking.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class SpriteRenderer;
class Transform;
struct Material;
struct Sprite;
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class CutterManager : public Engine::Component, public Engine::IPointerHandler {
 public:
  float scrollSpeed = 0.5f;                         // belt textures per second
  Engine::Ref<Engine::SpriteRenderer> sprConveyor;  // the belt: its texture repeats
  float tileLength = 3.0f;   // world units one repeat of the texture covers along the belt
  float beltTop = 4.0f;      // where parcels come on and go off, in world y
  float beltBottom = -4.8f;
  float laneHalfWidth = 0.8f;
  float spawnSeconds = 1.6f;
  std::vector<std::shared_ptr<const Engine::Sprite>> Goods;
  std::string acHum;    // the belt's motor, looping
  std::string acDrop;   // a parcel put on the belt

  float Offset() const { return offset_; }
  // World units per second along y (negative: towards the bottom of the screen).
  float BeltVelocity() const;
  const std::vector<Engine::Ref<Engine::Transform>>& Parcels() const { return parcels_; }
  // Puts a parcel on the belt at x (clamped to the lane) and y.
  void Drop(float x, float y);

  void OnPointerDown(const Engine::PointerEvent& event) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<Engine::Material> material_;
  std::vector<Engine::Ref<Engine::Transform>> parcels_;
  float offset_ = 0.0f;
  float untilNext_ = 0.0f;
};

}  // namespace Kestrune::Game
