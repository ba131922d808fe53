// The frame submission API: the scene's renderer components hand in cameras, sprites, meshes and texts each
// frame, and EndFrame draws them: cameras in depth order, each clearing as it says and drawing what its
// culling mask lets through, opaque meshes first, then sprites, texts and transparent meshes sorted by
// sorting layer, order and submission. Geometry is copied at submission; textures, materials and meshes must
// live until EndFrame.
//
// Custom programs (Material::program) see the built-in uniforms of their kind plus one float per named
// parameter. Sprites and texts: attributes 0 position (world), 1 texel (divide by textureSize), 2 colour
// (premultiplied); uniforms uViewProj, uTexture, uTint, uTexScale, uTexOffset. Meshes: attributes 0 position,
// 1 normal, 2 uv, 3 colour; uniforms uModel, uViewProj, uNormalMatrix, uTexture, uColor, uTexScale,
// uTexOffset, uFlipV, uLit, uLightDir, uLightColor, uAmbient. Output is premultiplied alpha, blended as the
// material's BlendMode says (alpha without a material).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/GlObjects.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextLayout.h"

namespace Kestrune::Engine {

struct SpriteDraw {
  const Sprite* sprite = nullptr;
  glm::mat4 model{1.0f};  // affine
  Color color{1.0f};
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  glm::vec2 size{0.0f};  // local size for sliced and tiled; 0 = the sprite's own
  int sortingLayer = 0;  // the sorting layer's rank
  int sortingOrder = 0;
  int layer = 0;  // scene layer 0..31, tested against camera culling masks
  const Material* material = nullptr;
};

struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;  // null: unlit white
  glm::mat4 model{1.0f};
  int layer = 0;
  int sortingLayer = 0;  // transparent materials only
  int sortingOrder = 0;
};

struct TextDraw {
  TextLayout* text = nullptr;
  glm::mat4 model{1.0f};  // affine; maps the layout's pixels to world units
  Color tint{1.0f};       // multiplies every colour of the layout (fades)
  int sortingLayer = 0;
  int sortingOrder = 0;
  int layer = 0;
  const Material* material = nullptr;  // null: the built-in sprite shading (the UI's masks clip through one)
};

struct Lighting {
  glm::vec3 direction = glm::normalize(glm::vec3(0.3f, -0.8f, 0.5f));  // the way the light travels
  Color color{1.0f};
  float intensity = 0.65f;
  Color ambient{0.45f, 0.45f, 0.48f, 1.0f};  // soft: the shaded side stays pastel
};

struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;
  int sprites = 0;
  int texts = 0;
  int meshes = 0;
  int quads = 0;
};

class Renderer {
 public:
  // Builds the built-in programs; needs the GL context current. Throws ShaderError if they do not build.
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Starts collecting a frame for a window whose drawable is this size (letterboxed to 9:16).
  void BeginFrame(int drawableWidth, int drawableHeight);
  // `world` is the camera's world matrix; the camera is copied.
  void AddCamera(const Camera& camera, const glm::mat4& world);
  void SetLighting(const Lighting& lighting) { lighting_ = lighting; }

  void DrawSprite(const SpriteDraw& draw);
  void DrawMesh(const MeshDraw& draw);
  void DrawText(const TextDraw& draw);

  // Draws the frame: BuildBatches, then Execute. The window is cleared to black first when a camera draws
  // to it (letterbox bars).
  void EndFrame();
  // The CPU half of EndFrame: sorts what every camera sees and builds the index stream and batches.
  void BuildBatches();
  // The GL half: uploads the frame's geometry and draws the batches camera by camera.
  void Execute();
  const FrameStats& Stats() const { return stats_; }

 private:
  struct CameraEntry {
    Camera camera;
    glm::mat4 world;
    size_t firstBatch = 0, endBatch = 0;
  };
  // A sprite or text (quads) or a transparent mesh (meshIndex >= 0) in the sorted pass.
  struct Item {
    uint64_t key;
    uint32_t firstQuad, quadCount;
    const Texture* texture;
    const Material* material;
    int32_t meshIndex;
    int layer;
  };
  struct Batch {
    const Texture* texture;
    const Material* material;
    size_t firstIndex, count;
    int32_t meshIndex;
  };

  uint64_t sortKey(int sortingLayer, int sortingOrder);
  void drawMesh(const MeshDraw& draw, const glm::mat4& viewProj);
  void drawQuads(const Batch& batch, const glm::mat4& viewProj);

  Program spriteProgram_;
  Program meshProgram_;
  Program unlitMeshProgram_;
  Texture white_;
  SpriteBatch batch_;
  Lighting lighting_;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  uint32_t sequence_ = 0;
  std::vector<CameraEntry> cameras_;
  std::vector<Item> items_;
  std::vector<MeshDraw> meshes_;  // every mesh of the frame; opaque ones are drawn from here
  std::vector<Batch> batches_;
  std::vector<SpriteQuad> scratchQuads_;
  std::vector<std::pair<uint64_t, uint32_t>> scratchOrder_;
  FrameStats stats_;
  int64_t timedFrom_ = -1;
  int64_t framesEnded_ = 0;
  int64_t timedFrames_ = 0;
  double timedSeconds_ = 0.0;
};

}  // namespace Kestrune::Engine
