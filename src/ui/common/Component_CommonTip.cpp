#include "ui/common/Component_CommonTip.h"

#include <algorithm>

#include "engine/scene/Templates.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UITweens.h"
#include "ui/common/Overlays.h"
#include "ui/common/Theme.h"

namespace Kestrune::GameUI {

namespace {
constexpr float kMaxTextWidth = 820.0f;
}

void Component_CommonTip::Show(const std::string& tipInfo) {
  if (Component_CommonTip* tip = detail::NewOverlay<Component_CommonTip>(kTemplate))
    tip->Open(Msg_Component_CommonTip{tipInfo});
}

void Component_CommonTip::OnInit() { Bind("Content/Info", &props.txtInfo); }

Engine::UI::CanvasGroup* Component_CommonTip::group() {
  if (!canvasGroup) {
    canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<Engine::UI::CanvasGroup>();
  }
  return canvasGroup.get();
}

void Component_CommonTip::OnOpen(const Framework::WindowMessage& message) {
  if (const auto* msg = Framework::MessageAs<Msg_Component_CommonTip>(message)) props.txtInfo = msg->info;
  CommitProps();
  fitPill();
  Engine::UI::CanvasGroup* canvas = group();
  canvas->SetAlpha(1.0f);
  fade_.Kill();
  Engine::Ref<Component_CommonTip> self(this);
  fade_ = Engine::UI::DOFade(*canvas, 0.0f, kFadeSeconds)
              .SetEase(Engine::Ease::InOutQuad)
              .SetUpdate(true)
              .OnComplete([self] {
                if (self) self->DestroySelf();
              });
}

void Component_CommonTip::fitPill() {
  auto* text = Find<Engine::UI::Text>("Content/Info");
  auto* size = Find<Engine::UI::LayoutElement>("Content/Info");
  if (!text || !size) return;
  // A short text sizes the pill on one line, measured by the layout at the scale it is drawn at; only a
  // long one is held to the widest pill and wraps.
  const bool wide = text->LayoutInput(Engine::UI::Axis::Horizontal).preferred > kMaxTextWidth;
  text->SetWrap(wide);
  size->preferredWidth = wide ? kMaxTextWidth : -1.0f;
}

namespace {

// A dark pill ("Content") around a white text ("Content/Info"), a third of the way down the screen; the
// root's group fades the whole and lets touches through.
void BuildCommonTip(Engine::GameObject& root) {
  using namespace Engine::UI;
  RectTransform& rect = detail::OverlayRoot(root);
  auto* group = root.AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;

  RectTransform& pill = PlaceNew(rect.transform(), "Content", {0.5f, 0.68f}, {0.0f, 0.0f},
                              {400.0f, 120.0f});
  Image& back = Theme::AddImage(pill, Theme::ArtPill, Theme::Tip);
  back.SetPixelsPerUnitMultiplier(1.25f);
  back.raycastTarget = false;
  auto* row = pill.gameObject().AddComponent<HorizontalLayoutGroup>();
  row->padding = {64.0f, 64.0f, 30.0f, 40.0f};  // the pill's shadow sits under its face
  row->childAlignment = TextAnchor::MiddleCenter;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  auto* fit = pill.gameObject().AddComponent<ContentSizeFitter>();
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

  RectTransform& info = CreateElement("Info", &pill.transform());
  auto* text = info.gameObject().AddComponent<Text>();
  text->SetFontSize(Theme::FontBody);
  text->SetColor(Theme::White);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetWrap(true);
  text->raycastTarget = false;
  info.gameObject().AddComponent<LayoutElement>();
}

const bool registered = Engine::Templates::Register(Component_CommonTip::kTemplate, &BuildCommonTip);

}  // namespace
}  // namespace Kestrune::GameUI
