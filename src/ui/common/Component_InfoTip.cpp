/*
 * Shows a short message that fades in, rises and fades out, one new instance per call. Show makes
 * the overlay and opens it; OnInit has by then bound the text and found the moving text and its
 * two markers, which OnOpen uses to build one tween sequence. The last step of that sequence
 * destroys the instance, so callers have nothing to close.
 */
#include "ui/common/Component_InfoTip.h"

#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UITweens.h"
#include "ui/common/Overlays.h"
#include "ui/common/Theme.h"

namespace Kestrune::GameUI {

namespace {
constexpr float kRiseSeconds = 0.8f;
}

void Component_InfoTip::Show(const std::string& tipInfo) {
  if (Component_InfoTip* tip = detail::NewOverlay<Component_InfoTip>(kTemplate)) tip->Open(Msg_Component_InfoTip{tipInfo});
}

void Component_InfoTip::OnInit() {
  Bind("Info", &props.txtInfo);
  trmInfo = Find<Engine::Transform>("Info");
  trmOriginPos = Find<Engine::Transform>("OriginPos");
  trmTargetPos = Find<Engine::Transform>("TargetPos");
}

// The template already puts a group on the root; adding one here only covers a root without it.
// The result is cached for later opens.
Engine::UI::CanvasGroup* Component_InfoTip::group() {
  if (!canvasGroup) {
    canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<Engine::UI::CanvasGroup>();
  }
  return canvasGroup.get();
}

void Component_InfoTip::OnOpen(const Framework::WindowMessage& message) {
  if (const auto* msg = Framework::MessageAs<Msg_Component_InfoTip>(message)) props.txtInfo = msg->info;
  CommitProps();
  Engine::UI::CanvasGroup& canvas = *group();
  canvas.SetAlpha(0.0f);
  // An earlier run must stop before the text is put back, or it would keep moving the text and
  // destroy the tip early.
  tweenSeq.Kill();
  Engine::Transform* info = trmInfo.get();
  if (info && trmOriginPos) info->SetPosition(trmOriginPos->Position());

  // A weak handle, so the last callback does nothing if the tip has gone before the sequence ends.
  Engine::Ref<Component_InfoTip> self(this);
  tweenSeq = Engine::NewSequence();
  // With duration 2 the steps take 0.2 s, 0.8 s and 0.6 s, 1.6 s in all; the rise does not scale
  // with duration.
  tweenSeq.Append(Engine::UI::DOFade(canvas, 1.0f, duration * 0.1f));
  if (info && trmTargetPos) tweenSeq.Append(Engine::DOMoveY(*info, trmTargetPos->Position().y, kRiseSeconds));
  else tweenSeq.AppendInterval(kRiseSeconds);
  tweenSeq.Append(Engine::UI::DOFade(canvas, 0.0f, duration * 0.3f)).AppendCallback([self] {
    if (self) self->DestroySelf();
  });
  tweenSeq.SetUpdate(true).SetTarget(this);
}

namespace {

// White text with a soft teal edge, rising through the middle of the screen; touches pass through.
void BuildInfoTip(Engine::GameObject& root) {
  using namespace Engine::UI;
  RectTransform& rect = detail::OverlayRoot(root);
  auto* group = root.AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;
  Engine::Transform& top = rect.transform();
  PlaceNew(top, "OriginPos", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  // The markers draw nothing; their offset alone sets the rise, here 240 units.
  PlaceNew(top, "TargetPos", {0.5f, 0.5f}, {0.0f, 240.0f}, {10.0f, 10.0f});
  RectTransform& info = PlaceNew(top, "Info", {0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 140.0f});
  auto* text = info.gameObject().AddComponent<Text>();
  text->SetFontSize(Theme::FontHeading);
  text->SetBestFit(true, 30.0f, Theme::FontHeading);
  text->SetColor(Theme::White);
  text->SetOutline(4.0f, Theme::AccentDark);
  text->SetShadow(true, {0.0f, -5.0f}, Theme::CardShadow);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->raycastTarget = false;
}

const bool registered = Engine::Templates::Register(Component_InfoTip::kTemplate, &BuildInfoTip);

}  // namespace
}  // namespace Kestrune::GameUI
