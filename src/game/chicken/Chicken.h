// The chicken toy: a tap sends the hen hopping there to lay an egg (ChickenControl); the egg rolls to the
// nest and hatches a chick (ChickenEgg) that walks off to the right (ChickControl), and every chick counts
// (ChickenManager). The hen's skin, chosen on the tool-set bar, dresses the eggs laid after it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/components/Picking.h"
#include "engine/scene/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class ToolSetBar;
class ChickenControl;
using SpritePtr = std::shared_ptr<const Engine::Sprite>;

class ChickenManager : public ToyInstance<ChickenManager> {
 public:
  Engine::Ref<ToolSetBar> content;
  Engine::Ref<ChickenControl> chickenControl;
  std::vector<SpritePtr> sprSkinLists;  // one hen sprite per skin
  Engine::Ref<Engine::UI::Text> textCount;
  int count = 0;

  void SetChickenSkin(int index);
  void GetScore();
};

class ChickenControl : public Engine::Component, public Engine::IPointerHandler {
 public:
  static constexpr float kRoll = 0.5f;
  Engine::Ref<Engine::UI::RectTransform> rect_chickenPlace;  // the nest the eggs roll to
  Engine::Ref<Engine::UI::RectTransform> rect_eggPlace;      // parent of new eggs
  Engine::Ref<Engine::UI::RectTransform> rect_leftFoot, rect_rightFoot;
  Engine::Ref<Engine::GameObject> objTemplate;  // the egg
  SpritePtr sprChicken;
  Engine::Ref<Engine::UI::Image> imgChicken;
  std::vector<SpritePtr> sprSkinLists;  // every egg sprite of every skin, named <skin>_<n>
  Engine::Ref<Engine::GameObject> objChicken;
  std::string ac_1;  // lay
  int count = 0;
  std::map<std::string, std::vector<SpritePtr>> eaaSkin;

  void SetSkin(SpritePtr skin);
  // A tap at a world point: the hen hops there and lays an egg.
  void Lay(glm::vec3 worldPoint);
  // The three egg sprites of a skin; the first skin's (with a warning) when it has no three of its own.
  std::vector<SpritePtr> EggsOf(const std::string& skin) const;

  void OnPointerDown(const Engine::PointerEvent& event) override;

 protected:
  void Start() override;

 private:
  std::string firstSkin_;
};

// Copied from its template for every egg, references and all.
class ChickenEgg : public Engine::Copyable<ChickenEgg> {
 public:
  Engine::Ref<Engine::UI::Image> imgEgg_1, imgEgg_2, imgEgg_3;  // whole, cracked, open
  Engine::Ref<Engine::GameObject> chickTemplate;
  Engine::Ref<Engine::Transform> tsmBorn;
  std::string ac_2;  // hatch
  SpritePtr sprChicken;  // the skin the egg was laid with
  Engine::Ref<Engine::Animator> anHatch;  // raises "Hatch"

  void SetSkin(const std::vector<SpritePtr>& eggs, SpritePtr hen);
  // The hatch animation's event: the chick comes out and counts.
  void OnAnimationEvent();
  bool Hatched() const { return hatched_; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void RemapClonedRefs(const Engine::CloneMap& map) override;

 private:
  Engine::HookList<const std::string&>::Handle hook_ = 0;
  bool hatched_ = false;
};

class ChickControl : public Engine::Copyable<ChickControl> {
 public:
  static constexpr float kStride = 100.0f;  // canvas units a chick covers per unit of speed each second
  float speed = 1.0f;
  Engine::Ref<Engine::Animator> ani;  // the walk
  Engine::Ref<Engine::UI::Image> imagChicken;
  std::string ac_3;

 protected:
  void Start() override;
  void Update() override;
  void RemapClonedRefs(const Engine::CloneMap& map) override;
};

}  // namespace Kestrune::Game
