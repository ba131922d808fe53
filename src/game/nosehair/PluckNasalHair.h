// Nose hair plucking. PluckNasalHairManager follows the finger: down in a nostril that still has hairs,
// pulled far enough, and a hair comes out at the finger, follows it and falls when let go. The face
// (PluckNasalHairAuto) waters the eye on that side and loses a visible hair every fourth pluck; a bare side
// grows back a second later. Nasal is one plucked hair.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class CameraComponent;
class PolygonCollider2D;
struct Finger;
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class Nasal : public Engine::Component {
 public:
  // Gone `seconds` after it was let go.
  void NasalDestory(float seconds);
};

class PluckNasalHairAuto : public Engine::Component {
 public:
  static constexpr int kPlucksPerHair = 4;
  static constexpr float kTearSeconds = 0.5f;
  static constexpr int kRegrowMilliseconds = 1000;

  Engine::Ref<Engine::GameObject> leftEye;
  Engine::Ref<Engine::GameObject> rightEye;
  std::vector<Engine::Ref<Engine::GameObject>> leftRhinothrix;
  std::vector<Engine::Ref<Engine::GameObject>> rightRhinothrix;
  int leftCount = 0;
  int rightCount = 0;

  void OpenLeft();
  void OpenRight();
  // Side 0 is the left, 1 the right.
  bool HasHair(int side) const;

 private:
  void open(int side);
  void removeHair(int side);
  std::vector<Engine::Ref<Engine::GameObject>>& hairs(int side) { return side == 0 ? leftRhinothrix : rightRhinothrix; }
  const std::vector<Engine::Ref<Engine::GameObject>>& hairs(int side) const {
    return side == 0 ? leftRhinothrix : rightRhinothrix;
  }
};

class PluckNasalHairManager : public ToyInstance<PluckNasalHairManager> {
 public:
  // ---- Filled by the scene.
  std::string acPerson;
  std::string acNasal;
  Engine::Ref<PluckNasalHairAuto> pluckNasalHairAuto;
  Engine::Ref<Engine::PolygonCollider2D> polyLeft;
  Engine::Ref<Engine::PolygonCollider2D> polyRight;
  float distance = 5.0f;  // world units the finger goes before a hair comes out
  std::string objectTemplate;
  Engine::Ref<Engine::CameraComponent> camera;

  // ---- State.
  std::map<int, Engine::Ref<Engine::GameObject>> activeObjects;  // side → the hair being held
  bool isMove = false;
  int objIdx = -1;
  glm::vec3 startPos{0.0f};
  int32_t finger = -1;  // the one finger plucking

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void fingerDown(Engine::Finger& f);
  void fingerUpdate(Engine::Finger& f);
  void fingerUp(Engine::Finger& f);
  bool worldPoint(const Engine::Finger& f, glm::vec3& out) const;

  Engine::HookList<Engine::Finger&>::Handle downHook_ = 0;
  Engine::HookList<Engine::Finger&>::Handle updateHook_ = 0;
  Engine::HookList<Engine::Finger&>::Handle upHook_ = 0;
};

}  // namespace Kestrune::Game
