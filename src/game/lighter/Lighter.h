// The lighter toy: seven lighters (one shown at a time, chosen on the tool-set bar). A flint lighter
// (Lighter) is struck with its button and put out with another; a lidded one (LighterPlus) opens and
// closes its lid and is lit with its wheel. Every strike sparks; one in two lights the flame.
#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class ToolSetBar;

class LighterManager : public ToyInstance<LighterManager> {
 public:
  Engine::Ref<ToolSetBar> content;
  Engine::Ref<Engine::Transform> canvasContent;
};

// What both kinds share: the spark, and the flame that lights 0.3 s after a lucky strike.
class LighterFlame : public Engine::Component {
 public:
  static constexpr float kLightDelay = 0.3f;
  Engine::Ref<Engine::Animator> an_fire;  // the flame's "fire"
  Engine::Ref<Engine::UI::Image> img_fire;
  Engine::Ref<Engine::UI::Image> img_effect;  // the spark

  int strikes = 0;  // this visit
  int lucky = 0;    // strikes that will light the flame
  bool IsLit() const { return an_fire && an_fire->Enabled(); }
  bool IsLighting() const { return pending_.IsActive(); }

 protected:
  // The spark, and with one chance in two the flame.
  void strike();
  // Out at once, with any lighting still on its way cancelled.
  void putOut();

 private:
  Engine::Tween pending_;
};

class Lighter : public LighterFlame {
 public:
  std::string ad;  // strike
  Engine::Ref<Engine::Animator> an_lighter;  // "fire_1"
  Engine::Ref<Engine::UI::Button> btn_2;     // strike
  Engine::Ref<Engine::UI::Button> btn_fire;  // put out

  void Strike();
  void PutOut();

 protected:
  void Start() override;
};

class LighterPlus : public LighterFlame {
 public:
  std::string ac_lighter;  // the wheel
  std::string ac_off;      // the lid closing
  Engine::Ref<Engine::Animator> ani_2;  // the lid: "fire_2On", "fire_2Off"
  Engine::Ref<Engine::Transform> rect_3;  // the flint wheel
  Engine::Ref<Engine::UI::Button> btn_2;  // lid
  Engine::Ref<Engine::UI::Button> btn_3;  // wheel
  bool isOpen = false;

  void Lid();
  void Wheel();

 protected:
  void Start() override;
};

}  // namespace Kestrune::Game
