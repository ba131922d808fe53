// The power tools and their wood. Each tool follows the finger along one axis (FollowFinger) and jumps back
// home when let go: the chainsaw in x, the circular saw and the drill in y. A saw entering the wood's cut
// line drops the cut piece; a drill pushed to its limit drives the nail home. Either way the wood slides
// off, counts one and a fresh piece slides in. The counts last for the visit.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/gestures/FollowFinger.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class ToolSetBar;

// The set's manager: the bar (content) and the parent of the three tools, one shown at a time.
class ElectricSawManager : public ToyInstance<ElectricSawManager> {
 public:
  Engine::Ref<ToolSetBar> content;
  Engine::Ref<Engine::Transform> canvasContent;
};

// Shakes its object a little while enabled: the running motor.
class ToolRumble : public Engine::Component {
 public:
  float strength = 3.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  glm::vec3 rest_{0.0f};
  bool resting_ = true;
};

// The audio source every tool plays on, at the effects player's volume so the sound switch holds.
class ToolSound {
 public:
  void Play(const std::string& clipPath, bool loop);
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool Looping() const { return playing_ && loop_; }
  const std::string& Clip() const { return clip_; }

 private:
  Engine::AudioSource source_;
  std::string clip_;
  bool playing_ = false;
  bool loop_ = false;
};

class ElectricSaw_DianJu : public Engine::Component {
 public:
  static constexpr int kStartUpMs = 1000;
  std::string ac_1;  // start-up
  std::string ac_2;  // running loop
  ToolSound audioSource;
  Engine::Ref<ToolRumble> ani_1;
  glm::vec2 offsetPos{0.0f};
  glm::vec3 originPos{0.0f};

  void OnBeginDrag();
  void OnEndDrag();
  bool Dragging() const { return dragging_; }

 protected:
  void Start() override;

 private:
  bool dragging_ = false;
  int drag_ = 0;  // which drag the start-up wait belongs to
};

class ElectricSaw_DianYuanJu : public Engine::Component {
 public:
  static constexpr float kBladeSpeed = 1000.0f;  // degrees per second while dragged
  std::string ac_1;  // running loop
  std::string ac_2;  // stop
  ToolSound audioSource;
  glm::vec2 offsetPos{0.0f};
  Engine::Ref<Engine::Transform> tsm_1;  // the blade
  Engine::Ref<Engine::Transform> tsm_3;  // the body that tilts
  bool isDrag = false;
  glm::vec3 originPos{0.0f};

  void OnBeginDrag();
  void OnEndDrag();

 protected:
  void Start() override;
  void Update() override;

 private:
  float bladeAngle_ = 0.0f;
};

class ElectricSaw_WoodAndNail;

class ElectricSaw_DianZuan : public Engine::Component {
 public:
  std::string clip;  // the running sound
  ToolSound audioSource;
  Engine::Ref<ToolRumble> ani_1;
  glm::vec2 offsetPos{0.0f};
  glm::vec3 offsetPos1{0.0f};
  Engine::Ref<ElectricSaw_WoodAndNail> woodAndNail;
  Engine::Ref<Engine::Transform> tsm_3;
  float distance = 0.0f;
  float maxLimit = 400.0f;
  glm::vec3 originLocalPos{0.0f};
  glm::vec3 originPos{0.0f};

  void OnBeginDrag();
  void OnEndDrag();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool dragging_ = false;
};

// Slides the wood off to the right, counts, and slides a fresh piece in from the left.
class WoodCounter : public Engine::Component {
 public:
  float posX = 0.0f;
  Engine::Ref<Engine::UI::Text> textCount;
  int count = 0;
  bool isTrigger = false;

 protected:
  void OnEnable() override { showCount(); }
  void slide(std::function<void()> reset);
  void showCount();
};

class ElectricSaw_Wood : public WoodCounter, public Engine::ContactHandler2D {
 public:
  static constexpr float kLeaveDelay = 1.5f;
  Engine::Ref<Engine::Transform> tsm_1;  // the piece that is cut off
  glm::vec3 originPos{0.0f};

  void InvokeMove();
  void OnTriggerEnter2D(Engine::Collider2D* other) override;

 protected:
  void Start() override;
};

class ElectricSaw_WoodAndNail : public WoodCounter {
 public:
  Engine::Ref<Engine::Transform> tsm_2;  // the nail
  Engine::Ref<ElectricSaw_DianZuan> dianZuan;
  glm::vec3 currentPos{0.0f};
  float maxLimit = 480.0f;
  glm::vec3 originPos{0.0f};

  void InvokeMove();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Kestrune::Game
