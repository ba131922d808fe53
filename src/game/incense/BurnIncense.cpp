/*
 * Keeps the toy's three choices (candles, stick count, prayer line) in the preferences and draws
 * the scene from them. A control's event stores the new value and then calls RefreshInfo, which
 * reads the preferences back and sets both the objects and the controls, so the two can't drift
 * apart. The scene must have set the references before Start, which hooks only the controls it
 * finds. Lighting is separate: a candle or stick is lit while its burn object is active, and
 * nothing of that is stored.
 */
#include "game/incense/BurnIncense.h"

#include "client/Client.h"
#include "client/ModWordFilter.h"
#include "engine/core/Log.h"
#include "game/ToyKit.h"
#include "plugin/security/PlayerPrefsAES.h"

namespace Kestrune::Game {

namespace Prefs = Plugin::Security::PlayerPrefsAES;

namespace {

std::string filtered(const std::string& text) {
  GameClient::Client* client = GameClient::Client::Inst();
  if (!client || !client->WordFilter) {
    Engine::Log::Warning("[Incense] No word filter: the prayer line is kept as typed");
    return text;
  }
  std::string result;
  client->WordFilter->Filter(text, result, 1, false, false, "*");
  return result;
}

void show(const Engine::Ref<Engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// ---- [Settings] ----

bool BurnIncense::UseCandle() { return Prefs::GetInt(kUseCandleKey, 1) == 1; }
void BurnIncense::SetUseCandle(bool on) { Prefs::SetInt(kUseCandleKey, on ? 1 : 0); }
int BurnIncense::UseIncenseCount() { return Prefs::GetInt(kIncenseCountKey, 3); }
void BurnIncense::SetUseIncenseCount(int count) { Prefs::SetInt(kIncenseCountKey, count); }
std::string BurnIncense::IncensePrayText() { return Prefs::GetString(kPrayTextKey, "").value_or(""); }
void BurnIncense::SetIncensePrayText(const std::string& text) { Prefs::SetString(kPrayTextKey, text); }

// ---- [Life] ----

void BurnIncense::Start() {
  RefreshInfo();
  Engine::Ref<BurnIncense> self(this);
  if (togUseCandle)
    toggleHook_ = togUseCandle->onValueChanged.Add([self](bool on) {
      if (self) self->OnTogUseCandle(on);
    });
  if (dropIncenseCount)
    dropHook_ = dropIncenseCount->onValueChanged.Add([self](int entry) {
      if (self) self->OnIncenseCountChange(entry);
    });
  if (inputPrayText)
    // Any way the typing ends keeps the line, so nothing typed is lost by tapping elsewhere.
    submitHook_ = inputPrayText->onEndEdit.Add([self](const std::string& text) {
      if (self) self->OnSubmitPrayText(text);
    });
  // The toy starts with the settings card open; this also hides one of the two corner buttons,
  // which share a spot.
  BtnSetting();
}

void BurnIncense::OnDestroy() {
  if (togUseCandle) togUseCandle->onValueChanged.Remove(toggleHook_);
  if (dropIncenseCount) dropIncenseCount->onValueChanged.Remove(dropHook_);
  if (inputPrayText) inputPrayText->onEndEdit.Remove(submitHook_);
}

// ---- [Refresh] ----

void BurnIncense::RefreshInfo() {
  const std::string prayText = IncensePrayText();
  if (txtTitle) {
    // The hint shows once: the first refresh without a prayer line sets the flag, and the next one
    // writes the empty line over the hint.
    if (HadShowStartTip || !prayText.empty()) {
      txtTitle->SetText(prayText);
    } else {
      txtTitle->SetText(Kit_Local(kStartTip));
      HadShowStartTip = true;
    }
  }
  const bool candles = UseCandle();
  show(goCandle1, candles);
  show(goCandle2, candles);
  // Only a stored 3 shows the outer sticks; a 2, say, would leave just the middle one and put the
  // drop-down on entry 0.
  const bool three = UseIncenseCount() == 3;
  show(goIncense1, three);
  show(goIncense2, true);
  show(goIncense3, three);
  // Set without notifying, because the hooked handlers call RefreshInfo themselves and would come
  // straight back here.
  if (togUseCandle) togUseCandle->SetIsOnWithoutNotify(candles);
  if (dropIncenseCount) dropIncenseCount->SetValueWithoutNotify(three ? 1 : 0);
  if (inputPrayText) inputPrayText->SetTextWithoutNotify(prayText);
}

// ---- [Controls] ----

void BurnIncense::BtnSetting() {
  show(goBtnSetting, false);
  show(goBtnCloseSetting, true);
  show(goPanel, true);
}

void BurnIncense::BtnCloseSetting() {
  show(goBtnSetting, true);
  show(goBtnCloseSetting, false);
  show(goPanel, false);
}

void BurnIncense::OnTogUseCandle(bool on) {
  SetUseCandle(on);
  RefreshInfo();
}

void BurnIncense::OnIncenseCountChange(int entry) {
  SetUseIncenseCount(entry == 0 ? 1 : 3);
  RefreshInfo();
}

void BurnIncense::OnSubmitPrayText(const std::string& text) {
  SetIncensePrayText(filtered(text));
  RefreshInfo();
}

// ---- [Candles and sticks] ----

void Burnable::Start() { show(burn, false); }

void Burnable::OnPointerDown(const Engine::PointerEvent&) {
  if (!burn) return;
  // Sound and buzz mark the change from unlit to lit; pressing one that already burns gives
  // neither.
  if (!burn->ActiveSelf()) {
    PlaySfx(kLightSound);
    Vibrate(15);
  }
  burn->SetActive(true);
  // The refresh after a press replaces the starting hint with the prayer line, or with blank text
  // when none is stored.
  if (BurnIncense* controller = BurnIncense::Inst()) controller->RefreshInfo();
}

}  // namespace Kestrune::Game
