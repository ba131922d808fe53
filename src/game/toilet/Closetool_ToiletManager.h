// The toilet's little scenes: the picked tool's entry (up out of the bowl and back down into it), the lid
// opening and six shakes, the lid closing as the sprite peeks over the cistern, the tool's own effect
// (bubbles, sparkle, pop, paper, the duck held up, mist, hearts) and the sprite's departure, which frees
// the bar. The background loop plays for as long as the scene.
#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "game/LoopingSound.h"

namespace Kestrune::Game {

class Closetool_ToiletManager : public Engine::Component {
 public:
  static constexpr int kTools = 7;

  // Set by the scene.
  Engine::Ref<Engine::Transform> obj_3;  // the lid, turning about its vertical axis to open
  Engine::Ref<Engine::GameObject> obj_4;  // the open bowl, shown while open
  Engine::Ref<Engine::Transform> obj_Mask;  // clips a tool going down into the bowl
  Engine::Ref<Engine::GameObject> obj_man;
  Engine::Ref<Engine::GameObject> man_1, man_2, man_4, man_5;
  Engine::Ref<Engine::GameObject> obj_effect2, obj_effect3, obj_effect4;
  Engine::Ref<Engine::GameObject> obj_effect5, obj_effect6;  // the mist and the hearts of the last two tools
  Engine::Ref<Engine::GameObject> bubbleTemplate;
  Engine::Ref<Engine::Transform> spawnPoint;
  Engine::Ref<Engine::Transform> item_Content;
  std::array<Engine::Ref<Engine::GameObject>, kTools> items;  // item_1 … item_7
  std::string ac_bg;
  std::array<std::string, 5> ac;

  Engine::Ease easeType = Engine::Ease::OutQuad;
  int numberOfBubbles = 30;
  float maxHeight = 1000.0f;
  float maxSpread = 100.0f;
  float riseDuration = 3.0f;
  float shakeDuration = 0.1f;
  float tiltAngle = 5.0f;
  float timeVal = 0.01f;

  int indexItem = -1;
  int count = 0;
  int bubblesMade = 0;  // this visit, for the curious

  void PlayItem(int idx);

 protected:
  void Start() override;

 private:
  void entry(int idx);
  void entryBrush();
  void PlayAni();
  void shake();
  void StopAni();
  void effect(int idx);
  void bubbles();
  void StopMan();
  void backHome(Engine::GameObject& tool);

  std::array<glm::vec3, kTools> homes_{};
  std::array<glm::vec3, kTools> homeAngles_{};
  Engine::Ref<LoopingSound> loop_;
};

}  // namespace Kestrune::Game
