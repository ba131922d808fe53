// Hammer and nails. HammerManager lays ten nails out on the board, swings the hammer at every press and
// keeps the score; a Nail sinks one step for every press the hammer lands on it and scores when it is in;
// when all ten are in they fade and ten new ones come. Hammer plays the three-frame swing and the hit and
// miss effects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/components/Picking.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"

namespace Kestrune::Engine {
class BoxCollider2D;
class CameraComponent;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

// A short pop of a picture (sparks, a puff of dust) that plays from the start whenever it is called for.
class HammerEffect : public Engine::Component {
 public:
  void Play();
};

class Hammer : public Engine::Component {
 public:
  static constexpr float kFrameSeconds = 0.05f;

  std::vector<std::shared_ptr<const Engine::Sprite>> sprHammer;  // raised, mid-swing, down
  Engine::Ref<Engine::UI::Image> sprRender;
  Engine::Ref<HammerEffect> anitor1;  // the hit
  Engine::Ref<HammerEffect> anitor2;  // the miss
  bool isPlay = false;

  // The swing, unless one is running.
  void PlaySwing();

 private:
  void show(size_t frame);
};

class Nail : public Engine::Component, public Engine::ContactHandler2D {
 public:
  std::vector<std::shared_ptr<const Engine::Sprite>> sprNail;  // standing out … all the way in
  bool isFinish = false;
  int count = 1;
  Engine::Ref<Engine::UI::Image> sprRender;
  Engine::Ref<Engine::BoxCollider2D> box;

  // One strike: the next sprite, and done once the last one shows.
  void Strike();

  void OnTriggerEnter2D(Engine::Collider2D* other) override { takePress(other); }
  void OnTriggerStay2D(Engine::Collider2D* other) override { takePress(other); }

 protected:
  void Awake() override;

 private:
  void takePress(Engine::Collider2D* other);
};

class HammerManager : public ToyInstance<HammerManager>, public Engine::IPointerHandler {
 public:
  static constexpr int kNails = 10;

  // ---- Filled by the scene.
  Engine::Ref<Engine::GameObject> tsmHammer;
  Engine::Ref<Engine::GameObject> content;
  Engine::Ref<Engine::CameraComponent> mainCamera;
  float cameraRange = 0.7f;
  std::vector<std::string> acLists;
  std::string acDing;
  Engine::Ref<Engine::UI::Text> countText;
  std::vector<std::string> objTemplates;  // template paths

  // ---- State.
  bool isClick = false;
  std::vector<Engine::Ref<Nail>> nailLists;
  int score = 0;

  void Layout();
  // The hammer comes down on a world point.
  void HammerDown(glm::vec3 position);
  // A nail has gone all the way in.
  void OnNailFinished();

  void OnPointerDown(const Engine::PointerEvent& event) override;

 protected:
  void Start() override;
};

}  // namespace Kestrune::Game
