// The tilting maze. Labirinto shows one of its mazes at a time and turns the phone's tilt into gravity;
// LabirintoBall, the marble, wins on the goal named "Target" (a chime, the marble back at its start and a
// maze drawn at random) and ticks on the walls.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics2d/Contact2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class CameraComponent;
}

namespace Kestrune::Game {

class LabirintoBall;

class Labirinto : public ToyInstance<Labirinto> {
 public:
  std::vector<Engine::Ref<Engine::GameObject>> Labirintos;
  Engine::Ref<LabirintoBall> Ball;
  Engine::Ref<Engine::CameraComponent> GameCamera;
  float mGravity = 15.0f;

  // The marble back at its start, and a maze drawn uniformly (it may be the same one again).
  void SetLabirinto();
  // The maze shown, -1 before the first.
  int Current() const { return current_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  int current_ = -1;
};

class LabirintoBall : public Engine::Copyable<LabirintoBall>, public Engine::ContactHandler2D {
 public:
  std::string acHit;
  std::string acWin;
  std::string winEffect;  // effect template played over the goal on a win
  glm::vec3 OriginPos{-1.96f, 3.52f, 0.0f};

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
  void OnTriggerEnter2D(Engine::Collider2D* other) override;

 private:
  void win(const Engine::GameObject& target);
};

}  // namespace Kestrune::Game
