// Breathing bubble: BreathBubble runs the breath (a circle growing and shrinking, the text saying when to
// breathe in and out) over a calm loop on the music player; VolumeBar is the loop's volume slider.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Kestrune::Game {

class LoopingSound;

class BreathBubble : public Engine::Component {
 public:
  static constexpr float kBreathSeconds = 4.33925f;  // one way: in, or out
  static constexpr float kTextDelay = 0.5f;
  static constexpr float kFadeSeconds = 0.8f;
  static constexpr float kTextAlpha = 0.86f;
  static constexpr float kSmall = 0.7f;

  std::string breathAudio;
  Engine::Ref<Engine::Transform> traIn;
  Engine::Ref<Engine::Transform> traInOutText;
  Engine::Ref<Engine::UI::Text> txtInOut;

  static std::string InText();
  static std::string OutText();
  LoopingSound* Loop() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void setText(const std::string& text);
  void setAlpha(float alpha);

  Engine::Sequence _inSequence;
  Engine::Sequence _inOutSequence;
  Engine::Sequence _fadeSequence;
};

class VolumeBar : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Slider> sliVolume;
  Engine::Ref<LoopingSound> music;  // the loop whose level it sets
  float startVolume = 0.5f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void setMusic(float volume);
  uint64_t listener_ = 0;
};

}  // namespace Kestrune::Game
