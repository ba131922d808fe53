// The incense toy: the controller under the prayer line (BurnIncense), and the candles and sticks a press
// lights (Candle, Incense). The candle and stick-count choices and the prayer line live in the encrypted
// preferences; what is lit is forgotten when the scene goes.
#pragma once

#include <string>

#include "engine/components/Picking.h"
#include "engine/scene/Component.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "plugin/util/Singleton.h"

namespace Kestrune::Game {

class BurnIncense : public Plugin::Util::Singleton<BurnIncense> {
 public:
  static constexpr const char* kUseCandleKey = "UseCandle";
  static constexpr const char* kIncenseCountKey = "UseIncenseCount";
  static constexpr const char* kPrayTextKey = "IncensePrayText";
  static constexpr const char* kStartTip = "Touch incense and candles\nIt can be ignited";

  // Set by the scene.
  Engine::Ref<Engine::UI::Text> txtTitle;
  Engine::Ref<Engine::GameObject> goCandle1, goCandle2;
  Engine::Ref<Engine::GameObject> goIncense1, goIncense2, goIncense3;  // goIncense2 is the middle one
  Engine::Ref<Engine::UI::Toggle> togUseCandle;
  Engine::Ref<Engine::UI::Dropdown> dropIncenseCount;  // entry 0: one stick, entry 1: three
  Engine::Ref<Engine::UI::InputField> inputPrayText;
  Engine::Ref<Engine::GameObject> goBtnSetting, goBtnCloseSetting, goPanel, goInput;

  bool HadShowStartTip = false;

  static bool UseCandle();
  static void SetUseCandle(bool on);
  static int UseIncenseCount();
  static void SetUseIncenseCount(int count);
  static std::string IncensePrayText();
  static void SetIncensePrayText(const std::string& text);

  void RefreshInfo();
  void BtnSetting();
  void BtnCloseSetting();
  void OnTogUseCandle(bool on);
  void OnIncenseCountChange(int entry);
  void OnSubmitPrayText(const std::string& text);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::UI::UIEvent<bool>::Handle toggleHook_ = 0;
  Engine::UI::UIEvent<int>::Handle dropHook_ = 0;
  Engine::UI::UIEvent<const std::string&>::Handle submitHook_ = 0;
};

// A candle or a stick: pressing it shows its `burn` (flame or glow and smoke). Nothing puts it out.
class Burnable : public Engine::Component, public Engine::IPointerHandler {
 public:
  static constexpr const char* kLightSound = "Audio/Incense/Light";

  Engine::Ref<Engine::GameObject> burn;

  bool IsBurning() const { return burn && burn->ActiveSelf(); }
  void OnPointerDown(const Engine::PointerEvent& event) override;

 protected:
  void Start() override;
};

class Candle : public Burnable {};
class Incense : public Burnable {};

}  // namespace Kestrune::Game
