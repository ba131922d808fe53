#include "ui/common/Component_AlphaBG.h"

#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuild.h"
#include "ui/GamePause.h"
#include "ui/common/Overlays.h"

namespace Kestrune::GameUI {

void Component_AlphaBG::Show(Engine::Transform& parent, float alphaBG) {
  Component_AlphaBG* bg = detail::SharedOverlay(mAlphaBG, kTemplate);
  if (!bg) return;
  bg->SetParent(&parent);
  bg->transform().SetAsFirstSibling();
  bg->Open(Msg_Component_AlphaBG{alphaBG});
}

void Component_AlphaBG::Hide() {
  if (Component_AlphaBG* bg = mAlphaBG.get()) bg->Close();
}

void Component_AlphaBG::OnInit() { Bind("AlphaBG", &props.colBG); }

void Component_AlphaBG::OnOpen(const Framework::WindowMessage& message) {
  const auto* msg = Framework::MessageAs<Msg_Component_AlphaBG>(message);
  props.colBG = {0.0f, 0.0f, 0.0f, msg ? msg->AlphaBG : props.colBG.a};
  CommitProps();
  NotifyGamePause(true);
}

// Only a close of an open instance lets the game go again, so pauses and releases stay paired.
void Component_AlphaBG::OnClose() { NotifyGamePause(false); }

namespace {

// A full-screen black image that also stops touches from reaching what lies behind the window.
void BuildAlphaBG(Engine::GameObject& root) {
  Engine::UI::RectTransform& rect = detail::OverlayRoot(root);
  Engine::UI::RectTransform& image = Engine::UI::CreateLayer(rect.transform(), "AlphaBG");
  image.gameObject().AddComponent<Engine::UI::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
}

const bool registered = Engine::Templates::Register(Component_AlphaBG::kTemplate, &BuildAlphaBG);

}  // namespace
}  // namespace Kestrune::GameUI
