/*
 * Builds a 3D toy's scene as three cameras stacked by depth: backdrop at -10, world at 0, UI at
 * 10. Only the first clears to a colour; the later two clear depth alone, so each draws over the
 * picture below without being hidden by its geometry. Layers keep the passes apart, since each
 * camera's mask admits just what belongs to it. The piece helpers then fill the world pass with
 * lit meshes whose materials can be changed one by one.
 */
#include "game/ToyScene3D.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SceneLight.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuild.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

constexpr float kCanvasDistance = 100.0f;

// An orthographic camera that sees one canvas unit as one unit, drawing only `layer`.
Engine::CameraComponent* canvasCamera(const std::string& name, int layer, float depth, Engine::CameraClear clear,
                                      Engine::Color background) {
  Engine::GameObject* eye = Engine::GameObject::Create(name);
  // With the canvas plane 100 in front of a camera at z = -100, the canvas lands on z = 0, well
  // inside the far clip of 400.
  eye->transform().SetPosition({0.0f, 0.0f, -kCanvasDistance});
  auto* camera = eye->AddComponent<Engine::CameraComponent>();
  // Half the reference height: 1920 units give 960, so one canvas unit spans one world unit.
  camera->camera.orthographicSize = float(Engine::kReferenceHeight) * 0.5f;
  camera->camera.farClip = kCanvasDistance * 4.0f;
  // The shift must be unsigned, because the backdrop's layer 31 uses the top bit.
  camera->camera.cullingMask = 1u << uint32_t(layer);
  camera->camera.depth = depth;
  camera->camera.clear = clear;
  camera->camera.backgroundColor = background;
  return camera;
}

Engine::UI::Canvas& cameraCanvas(const std::string& name, Engine::CameraComponent& camera, int layer) {
  Engine::UI::Canvas& canvas = Engine::UI::CreateCanvas(name);
  canvas.gameObject().SetLayer(layer);  // before any child, which takes its parent's layer
  canvas.renderMode = Engine::UI::RenderMode::ScreenSpaceCamera;
  canvas.worldCamera = &camera;
  canvas.planeDistance = kCanvasDistance;
  return canvas;
}

}  // namespace

Engine::GameObject* CreateMeshPiece(const std::string& name, std::shared_ptr<Engine::Mesh> mesh, Engine::Color color,
                                    Engine::Transform* parent, std::shared_ptr<Engine::Texture> texture) {
  Engine::GameObject* piece = Engine::GameObject::Create(name, parent);
  piece->AddComponent<Engine::MeshFilter>(std::move(mesh));
  auto material = std::make_shared<Engine::Material>();
  material->shading = Engine::Shading::Lit;
  material->color = color;
  material->texture = std::move(texture);
  piece->AddComponent<Engine::MeshRenderer>(std::move(material));
  return piece;
}

// The pointer is borrowed from the renderer's shared material, so don't keep it longer than the
// piece.
Engine::Material* PieceMaterial(Engine::GameObject& piece) {
  auto* renderer = piece.GetComponent<Engine::MeshRenderer>();
  return renderer ? renderer->material.get() : nullptr;
}

std::shared_ptr<Engine::Texture> ArtTexture(std::string_view path, glm::ivec2 pixels) {
  const auto sprite = Engine::RenderResources::Art().LoadSprite(path, {.pixelSize = pixels});
  return sprite ? sprite->texture : nullptr;
}

void AimAt(Engine::Transform& eye, glm::vec3 position, glm::vec3 target, glm::vec3 up) {
  eye.SetPosition(position);
  glm::vec3 forward = target - position;
  // With no direction to look in, normalizing would divide by zero; the eye moves but keeps its
  // old rotation.
  if (glm::dot(forward, forward) < 1e-12f) return;
  forward = glm::normalize(forward);
  glm::vec3 right = glm::cross(up, forward);
  // When `up` runs along the view, the cross product vanishes, so world Z stands in for it.
  // Looking straight down, (0, -1, 0), this gives right = +X and puts +Z at the top of the
  // picture.
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), forward);
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(forward, right);
  // The columns are the eye's X, Y and Z axes. Their cross product order keeps the matrix a pure
  // rotation, which quat_cast needs.
  eye.SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

ToyScene3D CreateToyScene3D(const std::string& name, const ToyCamera3D& view, const Engine::Lighting& light,
                            const ToyLook& look) {
  ToyScene3D scene;
  const int uiLayer = Engine::Layers::kUI;

  scene.backdropCamera = canvasCamera("Backdrop Camera", kBackdropLayer, -10.0f, Engine::CameraClear::SolidColor,
                                      look.bottom);
  Engine::UI::Canvas& backdropCanvas = cameraCanvas(name + "Backdrop", *scene.backdropCamera, kBackdropLayer);
  GameUI::Theme::Gradient& backdrop = GameUI::Theme::Backdrop(backdropCanvas.transform(), "Background");
  backdrop.SetColors(look.top, look.bottom);
  // Presses pass through the gradient instead of ending on it.
  backdrop.raycastTarget = false;

  Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
  eye->SetTag(Engine::CameraComponent::kMainCameraTag);
  AimAt(eye->transform(), view.position, view.lookAt, view.up);
  scene.camera = eye->AddComponent<Engine::CameraComponent>();
  Engine::Camera& c = scene.camera->camera;
  c.projection = view.projection;
  c.fieldOfView = view.fieldOfView;
  c.orthographicSize = view.orthographicSize;
  c.nearClip = view.nearClip;
  c.farClip = view.farClip;
  c.clear = Engine::CameraClear::DepthOnly;  // over the backdrop
  // Everything except the two canvas layers, which would otherwise be drawn a second time in the
  // world view.
  c.cullingMask = ~((1u << uint32_t(kBackdropLayer)) | (1u << uint32_t(uiLayer)));
  c.depth = 0.0f;

  Engine::GameObject* sun = Engine::GameObject::Create("Light");
  scene.light = sun->AddComponent<Engine::SceneLight>();
  scene.light->lighting = light;

  scene.uiCamera = canvasCamera("UI Camera", uiLayer, 10.0f, Engine::CameraClear::DepthOnly, look.bottom);
  scene.canvas = &cameraCanvas(name, *scene.uiCamera, uiLayer);
  scene.root = &scene.canvas->rectTransform();
  scene.content = &Engine::UI::CreateLayer(scene.canvas->transform(), "Content");
  // The last inset is the top one: 1920 - 160 leaves 1760 units of height.
  scene.content->Stretch({0.0f, 0.0f, 0.0f, kTopBarSpace});
  return scene;
}

}  // namespace Kestrune::Game
