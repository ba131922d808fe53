/*
 * Runs a toy in which a stick strikes a fish, from a tap or from a repeating routine, and both
 * ways go through KnockOnce. The stroke's sequence calls land at its lowest point, which counts
 * the strike, plays the sound, buzzes, bounces the fish and floats a copy of the stored prayer
 * line. The controls write only to the preferences, and the routine, Update and land read them
 * afresh, so a change needs no further signal. The scene must have set the references before Start
 * hooks the controls.
 */
#include "game/woodenfish/WoodenFish.h"

#include "client/Client.h"
#include "client/ModWordFilter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITweens.h"
#include "game/ToyKit.h"
#include "plugin/security/PlayerPrefsAES.h"
#include "plugin/util/SceneUtility.h"

namespace Kestrune::Game {

namespace Prefs = Plugin::Security::PlayerPrefsAES;

namespace {

// The prayer line as it may be kept and shown: banned words masked with "*".
std::string filtered(const std::string& text) {
  GameClient::Client* client = GameClient::Client::Inst();
  if (!client || !client->WordFilter) {
    Engine::Log::Warning("[WoodenFish] No word filter: the prayer line is kept as typed");
    return text;
  }
  std::string result;
  client->WordFilter->Filter(text, result, 1, false, false, "*");
  return result;
}

// The setting is read on every pass, so the routine keeps turning while it is off and a switch
// takes effect within 0.8 s. It ends once the fish is gone.
Engine::Routine autoKnockLoop(Engine::Ref<WoodenFish> fish) {
  while (fish) {
    if (WoodenFish::IsAutoKnock()) fish->KnockOnce();
    co_await Engine::Seconds(WoodenFish::kAutoInterval);
  }
}

}  // namespace

// ---- [Settings] ----

bool WoodenFish::IsAutoKnock() { return Prefs::GetInt(kAutoKnockKey, 0) == 1; }
void WoodenFish::SetIsAutoKnock(bool on) { Prefs::SetInt(kAutoKnockKey, on ? 1 : 0); }
// A missing value becomes an empty line, for which land floats nothing.
std::string WoodenFish::WoodenFishPrayText() { return Prefs::GetString(kPrayTextKey, "").value_or(""); }
void WoodenFish::SetWoodenFishPrayText(const std::string& text) { Prefs::SetString(kPrayTextKey, text); }

// ---- [Life] ----

void WoodenFish::Awake() { instance_ = this; }

void WoodenFish::Start() {
  Engine::StartRoutine(this, autoKnockLoop(Engine::Ref<WoodenFish>(this)));
  Engine::Ref<WoodenFish> self(this);
  if (togAutoKnock) {
    toggleHook_ = togAutoKnock->onValueChanged.Add([self](bool on) {
      if (self) self->TogAutoKnock(on);
    });
    // Set without notifying, so loading the saved state does not write it back through the handler
    // just added.
    togAutoKnock->SetIsOnWithoutNotify(IsAutoKnock());
  }
  if (inputText) {
    // Any way the typing ends keeps the line, so nothing typed is lost by tapping elsewhere.
    submitHook_ = inputText->onEndEdit.Add([self](const std::string& text) {
      if (self) self->OnSubmitPrayText(text);
    });
    inputText->SetTextWithoutNotify(WoodenFishPrayText());
  }
  // The toy opens with its settings card showing.
  BtnSetting();
}

void WoodenFish::OnDestroy() {
  if (togAutoKnock) togAutoKnock->onValueChanged.Remove(toggleHook_);
  if (inputText) inputText->onEndEdit.Remove(submitHook_);
  // Cleared only if it still points here, so a newer fish that has taken over in Awake keeps its
  // place.
  if (instance_ == this) instance_ = nullptr;
}

// The fish and the backdrop take no touches, so any UI hit is a control (or the in-game bar).
void WoodenFish::Update() {
  // A running stroke counts as a touch, so automatic knocking also keeps the glow breathing.
  const bool touched = Engine::Input::TouchCount() > 0 || Engine::Input::GetMouseButton(0) || IsKnocking();
  untouched_ = touched ? 0.0f : untouched_ + Engine::Time::UnscaledDeltaTime();
  if (untouched_ < kGlowRestAfter) glowBreath.Play();
  if (!Engine::Input::GetMouseButtonDown(0) || IsAutoKnock()) return;
  if (Plugin::Util::Utility::IsTouchUI() || Engine::UI::EventSystem::IsPointerOverUI()) return;
  KnockOnce();
}

// ---- [Knock] ----

void WoodenFish::KnockOnce() {
  // A knock during a stroke is dropped, not queued. A stroke takes 0.2 + 0.12 = 0.32 s, well
  // inside the 0.8 s automatic interval.
  if (seqKnock.IsActive() || !traStick) return;
  Engine::Transform& stick = *traStick;
  Engine::Ref<WoodenFish> self(this);
  seqKnock = Engine::NewSequence();
  seqKnock.Append(Engine::DOLocalRotate(stick, {0.0f, 0.0f, kStrikeAngle}, kStrikeDown).SetEase(Engine::Ease::InSine))
      .AppendCallback([self] {
        if (self) self->land();
      })
      .Append(Engine::DOLocalRotate(stick, {0.0f, 0.0f, 0.0f}, kStrikeBack).SetEase(Engine::Ease::OutSine));
  seqKnock.SetTarget(&stick);
}

void WoodenFish::land() {
  ++knocks_;
  if (!audioClips.empty()) PlaySfx(audioClips[size_t(Engine::Random::Range(0, int(audioClips.size())))]);
  Vibrate(kVibration);
  if (traFish) {
    // Completes a bounce still running, so the next one starts from the resting scale and
    // distortions don't add up.
    Engine::DOKill(*traFish, true);
    Engine::DOPunchScale(*traFish, {0.05f, -0.06f, 0.0f}, 0.25f, 8, 0.6f);
  }
  const std::string text = WoodenFishPrayText();
  if (!text.empty()) floatPrayText(text);
}

void WoodenFish::floatPrayText(const std::string& text) {
  if (!goPrayText) return;
  Engine::GameObject& original = *goPrayText;
  Engine::GameObject* copy = Engine::Instantiate(original, original.transform().Parent());
  if (!copy) return;
  copy->transform().SetPosition(original.transform().Position());
  copy->SetActive(true);
  Engine::UI::Text* line = copy->GetComponentInChildren<Engine::UI::Text>();
  if (line) {
    line->SetText(text);
    // Fade and rise both last one second, so the copy is invisible when it is destroyed.
    Engine::UI::DOFade(*line, 0.0f, 1.0f).SetEase(Engine::Ease::Linear);
  }
  Engine::Ref<Engine::GameObject> ref(copy);
  Engine::DOLocalMoveY(copy->transform(), kPrayRise, 1.0f).SetEase(Engine::Ease::InSine).OnComplete([ref] {
    if (ref) Engine::Destroy(ref.get());
  });
}

// ---- [Controls] ----

void WoodenFish::BtnSetting() {
  if (goBtnSetting) goBtnSetting->SetActive(false);
  if (goBtnCloseSetting) goBtnCloseSetting->SetActive(true);
  if (goPanel) goPanel->SetActive(true);
}

void WoodenFish::BtnCloseSetting() {
  if (goBtnSetting) goBtnSetting->SetActive(true);
  if (goBtnCloseSetting) goBtnCloseSetting->SetActive(false);
  if (goPanel) goPanel->SetActive(false);
}

void WoodenFish::TogAutoKnock(bool on) { SetIsAutoKnock(on); }

void WoodenFish::OnSubmitPrayText(const std::string& text) {
  // Masked before it is stored; the box then shows the line read back, so the player sees what
  // will float up.
  SetWoodenFishPrayText(filtered(text));
  if (inputText) inputText->SetTextWithoutNotify(WoodenFishPrayText());
}

}  // namespace Kestrune::Game
