#include "ui/common/Component_WaitTip.h"

#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "ui/GamePause.h"
#include "ui/common/Overlays.h"
#include "ui/common/Theme.h"

namespace Kestrune::GameUI {

void Component_WaitTip::Show(const std::string& tipInfo, bool isShowAd, bool isPauseGame) {
  Component_WaitTip* tip = detail::SharedOverlay(mWaitTip, kTemplate);
  if (!tip) return;
  detail::PlaceOnTop(*tip);
  tip->Open(Msg_Component_WaitTip{tipInfo, isShowAd, isPauseGame});
}

void Component_WaitTip::Hide(float delayTime, std::function<void()> onDone) {
  Engine::Ref<Component_WaitTip> tip = mWaitTip;
  auto finish = [tip, onDone = std::move(onDone)] {
    if (Component_WaitTip* live = tip.get()) live->Close();
    if (onDone) onDone();
  };
  if (delayTime <= 0.0f) {
    finish();
    return;
  }
  // Without a target the wait outlives scene loads, and the action is never lost with it.
  Engine::DelayedCall(delayTime, std::move(finish), true);
}

void Component_WaitTip::SetInfo(const std::string& info) {
  Component_WaitTip* tip = mWaitTip.get();
  if (!tip || !tip->IsLoaded()) return;
  tip->props.txtInfo = info;
  tip->CommitProps();
}

void Component_WaitTip::OnInit() {
  Bind("Info", &props.txtInfo);
  Bind("AdIcon", &props.actAdIcon);
}

void Component_WaitTip::OnOpen(const Framework::WindowMessage& message) {
  if (const auto* msg = Framework::MessageAs<Msg_Component_WaitTip>(message)) Msg = *msg;
  props.txtInfo = Msg.info;
  props.actAdIcon = Msg.isAd;
  CommitProps();
  if (Msg.isPause) NotifyGamePause(true);
}

void Component_WaitTip::OnClose() {
  if (Msg.isPause) NotifyGamePause(false);
}

namespace {

// Turns on unscaled time, so it keeps turning while the game is held.
class Spinner : public Engine::Copyable<Spinner> {
  static constexpr float kDegreesPerSecond = 300.0f;

 protected:
  void Update() override {
    const float degrees = -kDegreesPerSecond * Engine::Time::UnscaledDeltaTime();
    transform().SetLocalRotation(transform().LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
  }
};

// A faint veil that stops touches, and over it a centred card with a spinner, the text ("Info") and the
// video badge ("AdIcon") on the card's corner. The parts are the root's own children, as bound.
void BuildWaitTip(Engine::GameObject& root) {
  using namespace Engine::UI;
  RectTransform& rect = detail::OverlayRoot(root);
  Engine::Transform& top = rect.transform();
  CreateLayer(top, "Veil").gameObject().AddComponent<Image>()->SetColor({0.24f, 0.16f, 0.16f, 0.14f});

  RectTransform& card = Theme::Panel(top, "Card", {620.0f, 400.0f}, Theme::Card);
  card.gameObject().GetComponent<Image>()->raycastTarget = false;

  RectTransform& spinner = PlaceNew(top, "Spinner", {0.5f, 0.5f}, {0.0f, 70.0f}, {120.0f, 120.0f});
  Image& ring = Theme::AddImage(spinner, Theme::ArtSpinner, Theme::Accent);
  ring.raycastTarget = false;
  spinner.gameObject().AddComponent<Spinner>();

  RectTransform& info = PlaceNew(top, "Info", {0.5f, 0.5f}, {0.0f, -72.0f}, {520.0f, 120.0f});
  auto* text = info.gameObject().AddComponent<Text>();
  text->SetFontSize(Theme::FontBody);
  text->SetBestFit(true, 26.0f, Theme::FontBody);
  text->SetColor(Theme::Text);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->raycastTarget = false;

  RectTransform& badge = PlaceNew(top, "AdIcon", {0.5f, 0.5f}, {250.0f, 160.0f}, {104.0f, 80.0f});
  Theme::AddImage(badge, "Image/Common/IconVideo").raycastTarget = false;
  badge.gameObject().SetActive(false);
}

const bool registered = Engine::Templates::Register(Component_WaitTip::kTemplate, &BuildWaitTip);

}  // namespace
}  // namespace Kestrune::GameUI
