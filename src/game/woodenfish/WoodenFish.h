// The wooden-fish toy's controller: a tap beside the controls (or the automatic loop) swings the stick
// down onto the fish with a knock and a short buzz, and the player's prayer line floats up from it. The
// two settings live in the encrypted preferences, not in the save archive.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Kestrune::Game {

class WoodenFish : public Engine::Component {
 public:
  static constexpr const char* kAutoKnockKey = "IsAutoKnock";
  static constexpr const char* kPrayTextKey = "WoodenFishPrayText";
  static constexpr float kStrikeAngle = 20.0f;
  static constexpr float kStrikeDown = 0.2f;
  static constexpr float kStrikeBack = 0.12f;
  static constexpr float kAutoInterval = 0.8f;
  static constexpr float kPrayRise = 400.0f;
  static constexpr int kVibration = 15;  // milliseconds
  static constexpr float kGlowRestAfter = 8.0f;  // seconds without a touch or a knock

  static WoodenFish* Instance() { return instance_; }

  // Set by the scene.
  Engine::Ref<Engine::Transform> traStick;
  std::vector<std::string> audioClips;  // one is picked at random per strike
  Engine::Ref<Engine::UI::Toggle> togAutoKnock;
  Engine::Ref<Engine::UI::InputField> inputText;
  Engine::Ref<Engine::GameObject> goPrayText;  // hidden template of the floating line
  Engine::Ref<Engine::GameObject> goBtnSetting;
  Engine::Ref<Engine::GameObject> goBtnCloseSetting;
  Engine::Ref<Engine::GameObject> goPanel;
  Engine::Ref<Engine::GameObject> goInput;
  Engine::Ref<Engine::Transform> traFish;  // gives a small bounce on every knock

  Engine::Sequence seqKnock;
  // The glow's endless breath, set by the scene: it rests at its small end while the fish is left alone,
  // so a toy nobody plays draws nothing, and breathes again at the next touch or knock.
  Engine::Tween glowBreath;

  static bool IsAutoKnock();
  static void SetIsAutoKnock(bool on);
  static std::string WoodenFishPrayText();
  static void SetWoodenFishPrayText(const std::string& text);

  void KnockOnce();
  void BtnSetting();
  void BtnCloseSetting();
  void TogAutoKnock(bool on);
  void OnSubmitPrayText(const std::string& text);

  bool IsKnocking() const { return seqKnock.IsActive(); }
  int Knocks() const { return knocks_; }
  bool Resting() const { return untouched_ >= kGlowRestAfter; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void land();
  void floatPrayText(const std::string& text);

  static inline WoodenFish* instance_ = nullptr;
  int knocks_ = 0;  // strikes landed this visit
  float untouched_ = 0.0f;
  Engine::UI::UIEvent<bool>::Handle toggleHook_ = 0;
  Engine::UI::UIEvent<const std::string&>::Handle submitHook_ = 0;
};

}  // namespace Kestrune::Game
