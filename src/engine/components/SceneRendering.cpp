/*
 * Gathers one frame from the enabled components and hands it to the renderer: the light first,
 * then the cameras, sprites, particles, meshes and texts. Along the way it mixes the values that
 * shape the picture into a signature, returned with the number of cameras that draw to the window.
 * The process-wide lists that the components join are defined here too, and walking them through
 * Items() closes the gaps left by removed ones.
 */
#include "engine/components/SceneRendering.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/components/CameraComponent.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/SceneLight.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/particles/ParticleSystem.h"

namespace Kestrune::Engine {

namespace detail {
// A static inside the function is built at the first call, so a list exists whenever a component
// first asks for it.
RenderList<CameraComponent>& Cameras() {
  static RenderList<CameraComponent> list;
  return list;
}
RenderList<SpriteRenderer>& Sprites() {
  static RenderList<SpriteRenderer> list;
  return list;
}
RenderList<MeshRenderer>& Meshes() {
  static RenderList<MeshRenderer> list;
  return list;
}
RenderList<TextMesh>& Texts() {
  static RenderList<TextMesh> list;
  return list;
}
RenderList<ParticleSystem>& Particles() {
  static RenderList<ParticleSystem> list;
  return list;
}
}  // namespace detail

namespace {

// The pointer goes in before the null check, so having no material counts as a value of its own.
// The fields follow because a material can be edited in place while its address stays the same.
void mixMaterial(FrameSignature& s, const Material* m) {
  s.Mix(static_cast<const void*>(m));
  if (!m) return;
  s.Mix(int(m->shading));
  s.Mix(m->color);
  s.Mix(static_cast<const void*>(m->texture.get()));
  s.Mix(m->textureOffset);
  s.Mix(m->textureScale);
  s.Mix(m->transparent);
  s.Mix(static_cast<const void*>(m->program.get()));
  for (const auto& [name, value] : m->Floats()) s.Mix(value);
}

// Depth is left out: the caller mixes the cameras in their drawing order instead.
void mixCamera(FrameSignature& s, const Camera& c, const glm::mat4& world) {
  s.Mix(world);
  s.Mix(int(c.projection));
  s.Mix(c.orthographicSize);
  s.Mix(c.fieldOfView);
  s.Mix(c.nearClip);
  s.Mix(c.farClip);
  s.Mix(int(c.clear));
  s.Mix(c.backgroundColor);
  s.Mix(uint64_t(c.cullingMask));
  s.Mix(glm::vec4(c.viewport.x, c.viewport.y, c.viewport.width, c.viewport.height));
  s.Mix(static_cast<const void*>(c.target));
}

void mixStyle(FrameSignature& s, const TextStyle& t) {
  s.Mix(t.fontSize);
  s.Mix(t.color);
  // Packs five settings into one number, each in its own bits: align from bit 0, verticalAlign
  // from 4, then one bit per flag. Align 1 and verticalAlign 2 with wrap and shadow on give 1 + 32
  // + 256 + 1024 = 1313.
  s.Mix(int(t.align) | int(t.verticalAlign) << 4 | int(t.wrap) << 8 | int(t.richText) << 9 | int(t.shadow) << 10);
  s.Mix(glm::vec4(t.box.x, t.box.y, t.box.width, t.box.height));
  s.Mix(t.lineSpacing);
  s.Mix(t.outlineWidth);
  s.Mix(t.outlineColor);
  s.Mix(t.shadowOffset);
  s.Mix(t.shadowColor);
}

}  // namespace

SceneSubmission SceneRendering::Submit(Renderer& renderer) {
  SceneSubmission out;
  FrameSignature& s = out.signature;

  const SceneLight* light = SceneLight::Current();
  // A default Lighting stands in when no light is enabled, so the last scene's light does not
  // linger in the renderer.
  const Lighting lighting = light ? light->lighting : Lighting{};
  renderer.SetLighting(lighting);
  s.Mix(lighting.direction);
  s.Mix(lighting.color);
  s.Mix(lighting.intensity);
  s.Mix(lighting.ambient);

  // Offscreen pictures first, so the window's cameras can show them in the same frame.
  static std::vector<CameraComponent*> order;
  // Sorts a copy, since the list's own order must keep matching the slot indices its components
  // hold. Being static, the vector reuses its memory from frame to frame.
  order.assign(detail::Cameras().Items().begin(), detail::Cameras().Items().end());
  // Stable, so cameras of equal depth stay in the order they were enabled. With A (window, depth
  // 1), B (texture, depth 5) and C (window, depth 0), the result is B, C, A.
  std::stable_sort(order.begin(), order.end(), [](const CameraComponent* a, const CameraComponent* b) {
    const bool aOff = a->Target() != nullptr, bOff = b->Target() != nullptr;
    if (aOff != bOff) return aOff;
    return a->camera.depth < b->camera.depth;
  });
  for (size_t i = 0; i < order.size(); ++i) {
    Camera camera = order[i]->Resolved();
    if (!camera.target) ++out.windowCameras;
    // Only the local copy changes; the component keeps the depth its owner set. B, C and A above
    // go out as 0, 1 and 2.
    camera.depth = float(i);  // the renderer keeps this order
    const glm::mat4& world = order[i]->WorldMatrix();
    mixCamera(s, camera, world);
    renderer.AddCamera(camera, world);
  }

  for (SpriteRenderer* sprite : detail::Sprites().Items()) {
    if (!sprite->sprite) continue;
    const SpriteDraw draw = sprite->MakeDraw();
    s.Mix(static_cast<const void*>(draw.sprite));
    s.Mix(draw.model);
    s.Mix(draw.color);
    // One bit per flip, with the draw mode above them: flipX alone with draw mode 1 gives 1 + 4 =
    // 5.
    s.Mix(int(draw.flipX) | int(draw.flipY) << 1 | int(draw.drawMode) << 2);
    s.Mix(draw.size);
    s.Mix(draw.sortingLayer);
    s.Mix(draw.sortingOrder);
    s.Mix(draw.layer);
    mixMaterial(s, draw.material);
    renderer.DrawSprite(draw);
  }
  // Particle systems get the signature as well, so they can mix in their own state.
  for (ParticleSystem* particles : detail::Particles().Items()) particles->Submit(renderer, s);

  for (MeshRenderer* mesh : detail::Meshes().Items()) {
    const Mesh* shown = mesh->GetMesh();
    // Without a MeshFilter there is no mesh, so the object is neither drawn nor mixed in.
    if (!shown) continue;
    const MeshDraw draw{.mesh = shown,
                        .material = mesh->material.get(),
                        .model = mesh->transform().LocalToWorldMatrix(),
                        .layer = mesh->gameObject().Layer(),
                        .sortingLayer = mesh->sortingLayer,
                        .sortingOrder = mesh->sortingOrder};
    s.Mix(static_cast<const void*>(draw.mesh));
    // The vertex count tells apart a mesh that grew or shrank while keeping its address.
    s.Mix(uint64_t(shown->positions.size()));
    s.Mix(draw.model);
    s.Mix(draw.layer);
    s.Mix(draw.sortingLayer);
    s.Mix(draw.sortingOrder);
    mixMaterial(s, draw.material);
    renderer.DrawMesh(draw);
  }

  for (TextMesh* text : detail::Texts().Items()) {
    if (text->text.empty()) continue;
    const TextDraw draw = text->MakeDraw();
    s.Mix(static_cast<const void*>(draw.text));
    // Whatever changed the layout changed its quads; the font's generation covers an emptied atlas.
    s.Mix(uint64_t(draw.text->Quads().size()));
    s.Mix(uint64_t(std::hash<std::string>{}(draw.text->Text())));
    s.Mix(uint64_t(draw.text->GetFont()->Generation()));
    mixStyle(s, draw.text->Style());
    s.Mix(draw.model);
    s.Mix(draw.tint);
    s.Mix(draw.sortingLayer);
    s.Mix(draw.sortingOrder);
    s.Mix(draw.layer);
    renderer.DrawText(draw);
  }
  return out;
}

}  // namespace Kestrune::Engine
