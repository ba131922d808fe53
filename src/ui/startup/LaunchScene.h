// The first scene of a normal start: the loading screen the start window shows while the client starts.
#pragma once

namespace Kestrune::GameUI {

inline constexpr const char* LaunchSceneName = "Launch";
inline constexpr const char* LogoArt = "Image/UI/Logo";
// Shown through Kit_Local.
inline constexpr const char* GameTitle = "Relax Toys";

}  // namespace Kestrune::GameUI
