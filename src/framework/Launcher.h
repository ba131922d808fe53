// Launcher: where the game's windows and screens come in. The rule: every window class and every screen
// class registers itself with one line at the bottom of its own source file, and nothing else lists them:
//
//   static const bool registered = Launcher::RegisterWindow<Window_Main>(WindowEnum::Main, "Windows/Window_Main");
//   static const bool registered = Launcher::RegisterScreen<ScreenView_Main>(ScreenViewEnum::Main, true);
//
// Those files are reached by nothing else, so a program that must see them links its libraries whole
// (kestrune_link_whole). Start sets up the window manager and the screen layer on the UI root and enters
// the default screen.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "framework/ScreenView.h"
#include "framework/UITypes.h"
#include "framework/UIWindow.h"
#include "framework/WindowManager.h"

namespace Kestrune::Framework::Launcher {

template <typename T>
bool RegisterWindow(UIId id, std::string templatePath) {
  static_assert(std::is_base_of_v<UIWindow, T>, "windows derive from UIWindow");
  return WindowManager::Register(id, std::move(templatePath),
                                 [](Engine::GameObject& root) -> UIWindow* { return root.AddComponent<T>(); });
}

// T is default-constructible; isDefault marks the screen entered at start.
template <typename T>
bool RegisterScreen(UIId id, bool isDefault = false) {
  static_assert(std::is_base_of_v<ScreenView, T>, "screens derive from ScreenView");
  return ScreenManager::Register(id, [] { return std::make_unique<T>(); }, isDefault);
}

// Needs a running scene runtime. A second call finds both managers in place and enters nothing new.
// False when there is no screen to enter.
bool Start();

}  // namespace Kestrune::Framework::Launcher
