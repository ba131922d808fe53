// The sprite, UI and scene helpers of Utility: sprites by atlas and name or by path, world and pointer
// positions in UI coordinates, the pointer-over-UI test, bounds, view corners and object previews.
// The UI canvas installs the providers below when it starts; until then the UI root is the 1080 x 1920
// reference, nothing is UI, and objects have no UI corners.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"

// Declared only, so that every user of Utility does not pull in the GL headers: include
// engine/render/Sprite.h, engine/render/Image.h or engine/components/CameraComponent.h to use them.
namespace Kestrune::Engine {
struct Sprite;
struct Image;
class CameraComponent;
}  // namespace Kestrune::Engine

namespace Kestrune::Plugin::Util::Utility {

// ---- [Sprites] ----
// From assets/Atlas/<atlasName>/ and assets/<spritePath>.svg; null when missing.

// A missing atlas is logged and not remembered, so a later call looks again; a loaded one is kept.
std::shared_ptr<const Engine::Sprite> GetSprite(std::string_view atlasName, std::string_view spriteName);
// A missing file is logged.
std::shared_ptr<const Engine::Sprite> GetSprite(std::string_view spritePath);
// Forgets the loaded atlases (their textures belong to the GL context). Runs by itself when the program quits.
void ClearAtlasCache();

// ---- [UI coordinates] ----
// Relative to the centre of the UI root, in its units.

// The UI root's rectangle around its centre.
Engine::Rect RtUIRoot();
glm::vec2 WorldToUIPoint(const Engine::CameraComponent& camera, glm::vec3 worldPos);
glm::vec2 MouseToUIPoint();
// True when the first UI hit under the pointer is an object on the "UI" or "GameUI" layer.
bool IsTouchUI();

// What the UI canvas installs (an empty function puts the default back).
// The size of the window manager's bottom layer.
void SetUIRootSizeProvider(std::function<glm::vec2()> provider);
// The first object the UI event system hits at a screen point (pixels, y up); nullptr for none.
void SetUIHitProvider(std::function<Engine::GameObject*(glm::vec2 screenPoint)> provider);
// The world corners of every rect transform under an object.
void SetUIWorldCornersProvider(std::function<std::vector<glm::vec3>(const Engine::GameObject&)> provider);

// ---- [Scene helpers] ----

// The box around every mesh renderer under obj; without any, around the world corners of the rect
// transforms under it; without those either, an empty box at obj's position.
Engine::Bounds GetBounds(const Engine::GameObject& obj);
// The corners of the camera's view at `distance` in front of it, from its field of view and aspect:
// upper left, upper right, lower left, lower right.
std::array<glm::vec3, 4> GetCorners(const Engine::CameraComponent& camera, float distance);
// A 64 x 64 picture of a copy of obj seen from 2 units in front, on a transparent background. Needs a
// running scene and the GL context; an empty image (and a log line) without them.
Engine::Image GetAssetPreview(const Engine::GameObject& obj);

}  // namespace Kestrune::Plugin::Util::Utility
