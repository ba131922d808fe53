/*
 * Finds or creates the window and screen managers, then enters the default screen unless one is
 * already current.
 */
#include "framework/Launcher.h"

namespace Kestrune::Framework::Launcher {

bool Start() {
  WindowManager& windows = WindowManager::Create();
  ScreenManager* screens = ScreenManager::Inst();
  if (!screens) screens = windows.gameObject().AddComponent<ScreenManager>();
  if (screens->Current()) return true;
  return screens->EnterDefault();
}

}  // namespace Kestrune::Framework::Launcher
