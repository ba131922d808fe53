// Put next to a UI button: when a finger goes down on it, a tap sound (or, while the button is inert, a
// decline sound) on the effects player and a short vibration. The button's clicks are its own business.
#pragma once

#include <string>

#include "engine/components/Picking.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Kestrune::Audio {

class AudioButton : public Engine::Copyable<AudioButton>, public Engine::IPointerHandler {
 public:
  static constexpr int kVibrationMilliseconds = 15;

  AudioButton() = default;
  AudioButton(const AudioButton& other);

  // Clip paths; empty means the shared Button_Tap / Button_Decline.
  std::string AudioTap;
  std::string AudioDecline;
  bool IsVibration = true;

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  Engine::Ref<Engine::UI::Button> button_;
  bool pressed_ = false;  // one sound per press, however many fingers come down on it
};

}  // namespace Kestrune::Audio
