// The frame a 3D toy starts from: the toy's own world camera (tagged main, posed and projected as the toy
// says) and its light, between two canvases. The backdrop canvas, with the soft gradient, is drawn first by
// a camera of its own, so the toy's meshes always stand in front of it; the toy's canvas (counters,
// buttons, hints) is drawn last by another, so no mesh ever hides it. Both canvases see one canvas unit as
// one unit of their 1080 x 1920 reference, like the 2D toy scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/ToyScene.h"

namespace Kestrune::Engine {
class GameObject;
class SceneLight;
class Transform;
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

// The layer the backdrop lives on; the world camera never draws it.
inline constexpr int kBackdropLayer = 31;

struct ToyCamera3D {
  Engine::CameraProjection projection = Engine::CameraProjection::Perspective;
  glm::vec3 position{0.0f, 0.0f, -10.0f};
  glm::vec3 lookAt{0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  float fieldOfView = 40.0f;      // perspective, vertical degrees
  float orthographicSize = 5.0f;  // orthographic, half the view height
  float nearClip = 0.3f;
  float farClip = 200.0f;
};

struct ToyScene3D {
  Engine::CameraComponent* camera = nullptr;          // the world camera: meshes, effects, world texts
  Engine::CameraComponent* backdropCamera = nullptr;  // draws the backdrop canvas first
  Engine::CameraComponent* uiCamera = nullptr;        // draws the toy's canvas last
  Engine::SceneLight* light = nullptr;                // the scene's light; change it freely
  Engine::UI::Canvas* canvas = nullptr;               // the toy's canvas, over the meshes
  Engine::UI::RectTransform* root = nullptr;          // the whole toy canvas, 1080 x 1920 units
  Engine::UI::RectTransform* content = nullptr;       // below the in-game bar
};

// In the active scene (call it from the scene's builder). `name` names the toy's canvas object.
ToyScene3D CreateToyScene3D(const std::string& name, const ToyCamera3D& view = {},
                            const Engine::Lighting& light = {}, const ToyLook& look = {});

// ---- [Pieces] ----

// A lit mesh object under `parent` (a scene root when null) with a material of its own, so each piece can
// take its own colour. `texture` may be empty (plain colour).
Engine::GameObject* CreateMeshPiece(const std::string& name, std::shared_ptr<Engine::Mesh> mesh, Engine::Color color,
                                    Engine::Transform* parent = nullptr,
                                    std::shared_ptr<Engine::Texture> texture = nullptr);
// The material of a piece made by CreateMeshPiece (null for an object without one).
Engine::Material* PieceMaterial(Engine::GameObject& piece);
// An SVG of the art folder ("Image/Dice/Tray") as a texture of `pixels` (0: its own size); null and a log
// line when it is missing.
std::shared_ptr<Engine::Texture> ArtTexture(std::string_view path, glm::ivec2 pixels = glm::ivec2(0));

// Turns `eye` so it stands at `position` looking at `target` (cameras look along their +Z).
void AimAt(Engine::Transform& eye, glm::vec3 position, glm::vec3 target, glm::vec3 up = {0.0f, 1.0f, 0.0f});

}  // namespace Kestrune::Game
