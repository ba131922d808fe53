// Water lilies: `Ninfee` keeps the pond without gravity and knows how far the view reaches; each lily
// (`NinfeeItem`) drifts where the finger pushes it, bumps softly into the others, and once it has
// drifted well off screen comes back to its own place as a new lily, flowering seven times in ten.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics2d/Contact2D.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class CameraComponent;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class Ninfee : public Engine::Copyable<Ninfee, ToyInstance<Ninfee>> {
 public:
  Engine::Ref<Engine::CameraComponent> GameCamera;  // none: the main camera
  float BorderX = 0.0f, BorderY = 0.0f;              // half the view, world units
  Engine::Ref<Engine::Rigidbody2D> pusher;           // the finger's body in the water

  // Out: beyond 1.5 times the half view on either axis.
  bool IsOut(glm::vec2 position) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  static constexpr glm::vec2 kParking{0.0f, -1000.0f};
  bool parked_ = true;
};

class NinfeeItem : public Engine::Component, public Engine::ContactHandler2D {
 public:
  Engine::Ref<Engine::Rigidbody2D> rbNinfea;
  Engine::Ref<Engine::SpriteRenderer> srNinfea;  // the flower
  std::vector<Engine::Color> ninfeaColors;
  std::string audioClips;                        // bump
  glm::vec3 originPos{0.0f};
  int Resets = 0;

  // Back at its place: new flower (or none), asleep, turned at random, growing to a random size.
  void Reset();

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Kestrune::Game
