/*
 * Draws a finger on the top layer in place of the system pointer. Show opens the shared instance
 * with a scale and speed, OnOpen stores them and attaches CursorFollow, whose Update hands the
 * frame's unscaled time to Step while the cursor is open. Hide closes it and brings the system
 * pointer back.
 */
#include "ui/common/Component_Cursor.h"

#include <SDL.h>

#include <algorithm>

#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuild.h"
#include "plugin/util/SceneUtility.h"
#include "ui/common/Overlays.h"
#include "ui/common/Theme.h"

namespace Kestrune::GameUI {

void Component_Cursor::Show(float scale, float speed) {
  Component_Cursor* cursor = detail::SharedOverlay(mCursor, kTemplate);
  if (!cursor) return;
  detail::PlaceOnTop(*cursor);
  cursor->Open(Msg_Component_Cursor{scale, speed});
  // Reached only once the overlay exists, so a failed creation leaves the system pointer visible.
  SDL_ShowCursor(SDL_DISABLE);
}

void Component_Cursor::Hide() {
  Component_Cursor* cursor = mCursor.get();
  if (!cursor) return;
  cursor->Close();
  SDL_ShowCursor(SDL_ENABLE);
}

void Component_Cursor::OnInit() { trmFinger = Find<Engine::Transform>("Finger"); }

void Component_Cursor::OnOpen(const Framework::WindowMessage& message) {
  if (const auto* msg = Framework::MessageAs<Msg_Component_Cursor>(message)) Msg = *msg;
  if (Engine::Transform* finger = trmFinger.get()) finger->SetLocalScale(glm::vec3(Msg.mScale));
  // The shared instance can be opened repeatedly; a second follower would step the finger twice a
  // frame.
  if (!GetComponent<CursorFollow>()) gameObject().AddComponent<CursorFollow>();
}

void Component_Cursor::Step(float unscaledSeconds) {
  Engine::Transform* finger = trmFinger.get();
  if (!finger) return;
  const glm::vec2 target = Plugin::Util::Utility::MouseToUIPoint();
  // At speed 10 a 0.016 s frame covers 0.16 of the remaining way; from 0.1 s up the clamp lands on
  // the pointer instead of overshooting.
  const float t = std::clamp(unscaledSeconds * Msg.mSpeed, 0.0f, 1.0f);
  finger->SetLocalPosition(glm::mix(finger->LocalPosition(), glm::vec3(target, 0.0f), t));
}

void CursorFollow::Update() {
  if (auto* cursor = GetComponent<Component_Cursor>(); cursor && cursor->IsOpen())
    cursor->Step(Engine::Time::UnscaledDeltaTime());
}

namespace {

// The finger's pivot is its tip, so the tip is what reaches the pointer; nothing here catches touches.
void BuildCursor(Engine::GameObject& root) {
  using namespace Engine::UI;
  RectTransform& rect = detail::OverlayRoot(root);
  RectTransform& finger =
      PlaceNew(rect.transform(), "Finger", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 150.0f}, {0.4f, 0.95f});
  Theme::AddImage(finger, Theme::ArtFinger).raycastTarget = false;
}

const bool registered = Engine::Templates::Register(Component_Cursor::kTemplate, &BuildCursor);

}  // namespace
}  // namespace Kestrune::GameUI
