#include "ui/common/Component_FadeBG.h"

#include "engine/scene/Templates.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UITweens.h"
#include "ui/common/Overlays.h"
#include "ui/common/Theme.h"

namespace Kestrune::GameUI {

void Component_FadeBG::Show(std::function<void()> onDone) {
  Component_FadeBG* fade = detail::SharedOverlay(mFadeBG, kTemplate);
  if (!fade) {
    // Nothing can cover the screen, but the caller's switch of screens must still happen.
    if (onDone) onDone();
    return;
  }
  detail::PlaceOnTop(*fade);
  fade->Open(Msg_Component_FadeBG{std::move(onDone)});
}

Engine::UI::CanvasGroup* Component_FadeBG::group() {
  if (!canvasGroup) {
    canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<Engine::UI::CanvasGroup>();
  }
  return canvasGroup.get();
}

void Component_FadeBG::OnOpen(const Framework::WindowMessage& message) {
  const auto* msg = Framework::MessageAs<Msg_Component_FadeBG>(message);
  std::function<void()> onDone = msg ? msg->OnDone : nullptr;
  Engine::UI::CanvasGroup& canvas = *group();
  canvas.SetAlpha(0.0f);
  // Killed, the interrupted fade never reaches its action.
  tweenSeq.Kill();
  Engine::Ref<Component_FadeBG> self(this);
  tweenSeq = Engine::NewSequence();
  tweenSeq.Append(Engine::UI::DOFade(canvas, 1.0f, duration * 0.25f))
      .AppendCallback([onDone = std::move(onDone)] {
        if (onDone) onDone();
      })
      .Append(Engine::UI::DOFade(canvas, 0.0f, duration * 0.25f))
      .AppendCallback([self] {
        if (self) self->Close();
      });
  tweenSeq.SetUpdate(true).SetTarget(this);
}

namespace {

// The background's own soft gradient over the whole screen; while it shows it stops every touch.
void BuildFadeBG(Engine::GameObject& root) {
  Engine::UI::RectTransform& rect = detail::OverlayRoot(root);
  root.AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.0f);
  Theme::Backdrop(rect.transform(), "BG");
}

const bool registered = Engine::Templates::Register(Component_FadeBG::kTemplate, &BuildFadeBG);

}  // namespace
}  // namespace Kestrune::GameUI
