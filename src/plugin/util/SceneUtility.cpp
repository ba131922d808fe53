// Sections: [Sprites] [UI coordinates] [Bounds and corners] [Preview]
#include "plugin/util/SceneUtility.h"

#include <SDL.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/app/App.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "plugin/util/Atlas.h"

namespace Kestrune::Plugin::Util::Utility {

using namespace Engine;

// ---- [Sprites] ----

namespace {

std::map<std::string, std::shared_ptr<Atlas>, std::less<>>& atlasCache() {
  static std::map<std::string, std::shared_ptr<Atlas>, std::less<>> cache;
  return cache;
}

}  // namespace

// Built-in resources and the resource loader are both the asset folder here, so the art library is the
// one place to look.
std::shared_ptr<const Sprite> GetSprite(std::string_view atlasName, std::string_view spriteName) {
  auto& cache = atlasCache();
  auto it = cache.find(atlasName);
  if (it == cache.end()) {
    std::shared_ptr<const SpriteAtlas> loaded = RenderResources::Art().LoadAtlas(atlasName);
    if (!loaded) {
      Log::Error("Not exist atlas: " + std::string(atlasName));
      return nullptr;
    }
    // The textures must go before the GL context does, which ends with the program.
    static const bool quitHooked = (App::OnApplicationQuit().Add([] { ClearAtlasCache(); }), true);
    (void)quitHooked;
    it = cache.emplace(std::string(atlasName), std::make_shared<Atlas>(std::move(loaded))).first;
  }
  return it->second->GetSprite(spriteName);
}

std::shared_ptr<const Sprite> GetSprite(std::string_view spritePath) {
  std::shared_ptr<const Sprite> sprite = RenderResources::Art().LoadSprite(spritePath);
  if (!sprite) Log::Error("Not exist sprite: " + std::string(spritePath));
  return sprite;
}

void ClearAtlasCache() { atlasCache().clear(); }

// ---- [UI coordinates] ----

namespace {

struct UIProviders {
  std::function<glm::vec2()> rootSize;
  std::function<GameObject*(glm::vec2)> hit;
  std::function<std::vector<glm::vec3>(const GameObject&)> worldCorners;
};

UIProviders& ui() {
  static UIProviders providers;
  return providers;
}

glm::vec2 uiRootSize() {
  if (ui().rootSize) return ui().rootSize();
  return {float(kReferenceWidth), float(kReferenceHeight)};
}

}  // namespace

void SetUIRootSizeProvider(std::function<glm::vec2()> provider) { ui().rootSize = std::move(provider); }
void SetUIHitProvider(std::function<GameObject*(glm::vec2)> provider) { ui().hit = std::move(provider); }
void SetUIWorldCornersProvider(std::function<std::vector<glm::vec3>(const GameObject&)> provider) {
  ui().worldCorners = std::move(provider);
}

Rect RtUIRoot() {
  const glm::vec2 size = uiRootSize();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

glm::vec2 WorldToUIPoint(const CameraComponent& camera, glm::vec3 worldPos) {
  const glm::vec3 viewport = camera.WorldToViewportPoint(worldPos);
  const glm::vec2 root = uiRootSize();
  return {(viewport.x - 0.5f) * root.x, (viewport.y - 0.5f) * root.y};
}

glm::vec2 MouseToUIPoint() {
  const glm::vec2 pointer = Input::MousePosition();
  const int width = Input::ScreenWidth(), height = Input::ScreenHeight();
  const glm::vec2 root = uiRootSize();
  // The screen's halves are whole pixels: on an odd-sized screen the centre sits half a pixel low-left.
  return {(pointer.x - float(width / 2)) * root.x / float(width),
          (pointer.y - float(height / 2)) * root.y / float(height)};
}

bool IsTouchUI() {
  if (!ui().hit) return false;
  const GameObject* first = ui().hit(Input::MousePosition());
  return first && (first->Layer() == Layers::kUI || first->Layer() == Layers::kGameUI);
}

// ---- [Bounds and corners] ----

Bounds GetBounds(const GameObject& obj) {
  glm::vec3 min(99999.0f), max(-99999.0f);
  bool any = false;
  const std::vector<MeshRenderer*> renderers = obj.GetComponentsInChildren<MeshRenderer>();
  if (!renderers.empty()) {
    for (const MeshRenderer* renderer : renderers) {
      const Bounds b = renderer->WorldBounds();
      min = glm::min(min, b.min);
      max = glm::max(max, b.max);
    }
    any = true;
  } else if (ui().worldCorners) {
    for (const glm::vec3& corner : ui().worldCorners(obj)) {
      min = glm::min(min, corner);
      max = glm::max(max, corner);
      any = true;
    }
  }
  // Nothing to enclose: the start values would make an inside-out box.
  if (!any) return {obj.transform().Position(), obj.transform().Position()};
  return {min, max};
}

std::array<glm::vec3, 4> GetCorners(const CameraComponent& camera, float distance) {
  const Transform& t = camera.transform();
  const float halfHeight = distance * std::tan(glm::radians(camera.camera.fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * camera.camera.Aspect(camera.PictureArea());
  const glm::vec3 centre = t.Position() + t.Forward() * distance;
  const glm::vec3 right = t.Right() * halfWidth, up = t.Up() * halfHeight;
  return {centre - right + up, centre + right + up, centre - right - up, centre + right - up};
}

// ---- [Preview] ----

namespace {

constexpr int kPreviewSize = 64;
constexpr int kPreviewLayer = 21;
constexpr glm::vec3 kPreviewSpot{-1000.0f, -1000.0f, -1000.0f};

void setLayerInTree(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (int i = 0; i < object.transform().ChildCount(); ++i)
    setLayerInTree(object.transform().GetChild(i)->gameObject(), layer);
}

void submitTree(Renderer& renderer, const GameObject& root) {
  for (SpriteRenderer* sprite : root.GetComponentsInChildren<SpriteRenderer>())
    if (sprite->Enabled() && sprite->sprite) renderer.DrawSprite(sprite->MakeDraw());
  for (MeshRenderer* mesh : root.GetComponentsInChildren<MeshRenderer>()) {
    if (!mesh->Enabled() || !mesh->GetMesh()) continue;
    renderer.DrawMesh({.mesh = mesh->GetMesh(),
                       .material = mesh->material.get(),
                       .model = mesh->transform().LocalToWorldMatrix(),
                       .layer = mesh->gameObject().Layer(),
                       .sortingLayer = mesh->sortingLayer,
                       .sortingOrder = mesh->sortingOrder});
  }
  for (TextMesh* text : root.GetComponentsInChildren<TextMesh>())
    if (text->Enabled() && !text->text.empty()) renderer.DrawText(text->MakeDraw());
}

}  // namespace

Image GetAssetPreview(const GameObject& obj) {
  if (!Runtime::Current() || !SDL_GL_GetCurrentContext()) {
    Log::Error("[Utility] GetAssetPreview of " + obj.Name() + " needs a running scene and the GL context");
    return {};
  }
  // A renderer of its own: the frame's renderer keeps its lighting and statistics for the next frame.
  Renderer renderer;
  RenderTarget target(kPreviewSize, kPreviewSize);

  Camera camera;
  camera.projection = CameraProjection::Perspective;
  camera.fieldOfView = 45.0f;
  camera.cullingMask = 1u << kPreviewLayer;
  // A fresh target holds nothing yet: clearing it to transparent is what a depth-only clear shows there.
  camera.clear = CameraClear::SolidColor;
  camera.backgroundColor = Color(0.0f);
  camera.target = &target;
  // Cameras look along +Z, so the camera stands 2 units on the near side of the copy, where it sees the
  // face a scene camera sees.
  glm::mat4 cameraWorld(1.0f);
  cameraWorld[3] = glm::vec4(kPreviewSpot - glm::vec3(0.0f, 0.0f, 2.0f), 1.0f);

  GameObject* copy = Instantiate(obj);
  copy->transform().SetPosition(kPreviewSpot);
  setLayerInTree(*copy, kPreviewLayer);
  // The copy must not fall or push anything while it stands for its picture; the original keeps its physics.
  for (Rigidbody* body : copy->GetComponentsInChildren<Rigidbody>(true)) body->SetIsKinematic(true);

  renderer.BeginFrame(kPreviewSize, kPreviewSize);
  renderer.AddCamera(camera, cameraWorld);
  renderer.SetLighting(Lighting{});
  submitTree(renderer, *copy);
  renderer.EndFrame();
  Image picture = target.ReadPixels();
  DestroyImmediate(copy);
  return picture;
}

}  // namespace Kestrune::Plugin::Util::Utility
