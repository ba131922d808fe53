// A finger drawn above everything that follows the pointer, easing toward it each frame, in place of the
// system's own pointer. One shared instance, last on the top layer.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/UIWindow.h"

namespace Kestrune::GameUI {

struct Msg_Component_Cursor {
  float mScale = 1.0f;
  float mSpeed = 10.0f;  // t = the frame's unscaled seconds x mSpeed, the part of the way it covers
};

class Component_Cursor : public Framework::UIComponent {
 public:
  static constexpr const char* kTemplate = "Windows/Component_Cursor";

  static void Show(float scale, float speed);
  static void Hide();
  static Component_Cursor* Inst() { return mCursor.get(); }

  // One frame's follow: the finger goes t of the way to the pointer (UI root coordinates).
  void Step(float unscaledSeconds);

  Msg_Component_Cursor Msg;

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;

 private:
  Engine::Ref<Engine::Transform> trmFinger;
  static inline Engine::Ref<Component_Cursor> mCursor;
};

// The cursor's per-frame step, on its root while it is open.
class CursorFollow : public Engine::Copyable<CursorFollow> {
 protected:
  void Update() override;
};

}  // namespace Kestrune::GameUI
