// The pieces the in-game bar, the settings, pause and offer windows are built from, on top of the shared
// Theme: the full-screen window root, buttons whose own scale the window animates, the on/off switch, and
// the rounded tiles of quiet-toy icons the offer windows show.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/UIWindow.h"

namespace Kestrune::GameUI::WindowLook {

inline constexpr const char* ArtHome = "Image/UI/Home";
inline constexpr const char* ArtSettings = "Image/UI/Settings";
inline constexpr const char* ArtVibration = "Image/UI/Vibration";
inline constexpr const char* ArtVolume = "Image/UI/Volume";
inline constexpr const char* ArtClose = "Image/UI/Close";
inline constexpr const char* ArtMusic = "Image/UI/Music";
inline constexpr const char* ArtSound = "Image/UI/Sound";
inline constexpr const char* ArtMail = "Image/UI/Mail";
inline constexpr const char* ArtVideo = "Image/Common/IconVideo";
inline constexpr const char* ArtTileFallback = "Image/Common/Card";

// The window's root element, spread over its layer.
Engine::UI::RectTransform& Root(Engine::GameObject& root);

// A round translucent-white button with a dark icon (child "Icon"). It taps with a sound and a short
// vibration but does not shrink when pressed: the window animates its scale itself.
Engine::UI::Button& GlassButton(Engine::Transform& parent, std::string name, const char* iconPath, glm::vec2 size);
// A button that is only its white icon, the icon being its graphic (its colour shows the state).
Engine::UI::Button& IconOnlyButton(Engine::Transform& parent, std::string name, const char* iconPath, glm::vec2 size);
// The on/off switch as two children of `parent`, "On" (accent track, knob to the right) and "Off" (grey
// track, knob to the left), both placed `position` from `anchor`; only one of them is meant to show.
void Switch(Engine::Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

// An element at `position` holding `count` tiles `pitch` apart from x = first, all at height tileY inside
// it, each a toy's picture (child "Icon"); the strip moves as one.
Engine::UI::RectTransform& TileStrip(Engine::Transform& parent, std::string name, glm::vec2 position, float tileY,
                                     int count, float first, float pitch, float tileSize);
// The pictures of the quiet toys the assets have drawn (by the icon table), else the plain card once.
std::vector<std::shared_ptr<const Engine::Sprite>> QuietToyIcons();
// Puts the pictures on a strip's tiles in turn, starting `offset` into the list and beginning again every
// `period` tiles, so a strip moved on by a whole period shows the same picture.
void FillTiles(Engine::Transform& strip, const std::vector<std::shared_ptr<const Engine::Sprite>>& icons,
               size_t offset, size_t period);

// Runs `click` when the button at `path` below the window's root is tapped; false, logged, when missing.
bool OnClick(const Framework::UIComponent& window, std::string_view path, std::function<void()> click);

}  // namespace Kestrune::GameUI::WindowLook
