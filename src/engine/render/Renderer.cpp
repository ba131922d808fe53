// Sections: [Programs] built-in shaders · [Submission] sprites, texts, meshes · [Frame] sorting, batching
// and drawing each camera.
#include "engine/render/Renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderSources.h"

namespace Kestrune::Engine {
namespace {

// ---- [Programs] ----

// The sources are in ShaderSources, where the UI canvas derives its clipped variants from them.

ShaderVariant unlitVariant() {
  ShaderVariant v;
  v.declarations = kUnlitMeshDeclarations;
  return v;
}

// Unclamped, unlike PackPremultiplied: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
glm::vec4 premultiplied(const Color& c) { return {glm::vec3(c) * c.a, c.a}; }

// Source colours already carry their alpha, hence GL_ONE as the source factor. Erase ignores the
// source colour and scales what is there by one minus its alpha, so alpha 1 wipes the pixel and 0
// leaves it.
void applyBlend(const Material* material) {
  switch (material ? material->blend : BlendMode::Alpha) {
    case BlendMode::Alpha:
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glBlendFunc(GL_ONE, GL_ONE);
      break;
    case BlendMode::Erase:
      glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
}

// glUniform1f writes to the program in use, so call this after glUseProgram for the same program.
void setFloats(const Program& program, const Material* material) {
  if (!material) return;
  for (const auto& [name, value] : material->Floats()) glUniform1f(program.Uniform(name), value);
}

}  // namespace

// Clamps before multiplying, so an alpha above 1 cannot brighten the colour. (1, 0.5, 0, 0.5)
// gives bytes 128, 64, 0, 128, with red in the lowest byte of the integer.
uint32_t PackPremultiplied(const Color& color) {
  const glm::vec4 c = glm::clamp(premultiplied(glm::clamp(color, 0.0f, 1.0f)), 0.0f, 1.0f);
  const auto byte = [](float v) { return uint32_t(v * 255.0f + 0.5f); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

uint32_t MultiplyPacked(uint32_t a, uint32_t b) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    // Adding 127 rounds to the nearest step: 128 times 128 gives 64, and 255 leaves the other
    // factor unchanged. The result never passes 255, so no channel spills into the next.
    out |= ((x * y + 127) / 255) << shift;
  }
  return out;
}

// The white pixel stands in for a mesh's missing texture, leaving its colour as it is. Without the
// environment variable timedFrom_ is -1, which switches timing off.
Renderer::Renderer()
    : spriteProgram_("sprite", SpriteVertexSource(), SpriteFragmentSource()),
      meshProgram_("mesh", MeshVertexSource(), MeshFragmentSource()),
      unlitMeshProgram_("mesh_unlit", MeshVertexSource(), MeshFragmentSource(unlitVariant())),
      white_(1, 1, TextureFormat::Rgba8, std::array<uint8_t, 4>{255, 255, 255, 255}.data()),
      timedFrom_(std::getenv("KESTRUNE_DRAW_TIME") ? std::atoll(std::getenv("KESTRUNE_DRAW_TIME")) : -1) {}

Renderer::~Renderer() {
  if (timedFrames_ > 0)
    std::fprintf(stderr, "draw time: %lld frames, %.2f ms each (submission to finished drawing)\n",
                 (long long)timedFrames_, timedSeconds_ * 1000.0 / double(timedFrames_));
}

// ---- [Submission] ----

void Renderer::BeginFrame(int drawableWidth, int drawableHeight) {
  drawableWidth_ = drawableWidth;
  drawableHeight_ = drawableHeight;
  // Restarting the sequence keeps submission order within one frame. The lighting is not reset, so
  // it holds until SetLighting is called again.
  sequence_ = 0;
  cameras_.clear();
  items_.clear();
  meshes_.clear();
  batches_.clear();
  batch_.Clear();
  stats_ = {};
}

void Renderer::AddCamera(const Camera& camera, const glm::mat4& world) { cameras_.push_back({camera, world}); }

uint64_t Renderer::sortKey(int sortingLayer, int sortingOrder) {
  // Sorting layer, then order (both kept to 16 bits, as sorting orders are), then submission.
  const auto bits = [](int v) { return uint64_t(std::clamp(v, -32768, 32767) + 32768); };
  // The offset of 32768 makes negative values sort before positive ones as unsigned bits. Layer 0,
  // order 10, third submission gives 0x8000800A00000002.
  return bits(sortingLayer) << 48 | bits(sortingOrder) << 32 | uint64_t(sequence_++);
}

void Renderer::DrawSprite(const SpriteDraw& draw) {
  if (!draw.sprite || !draw.sprite->texture) return;
  scratchQuads_.clear();
  BuildSpriteQuads(*draw.sprite, draw.drawMode, draw.size, draw.flipX, draw.flipY, scratchQuads_);
  if (scratchQuads_.empty()) return;
  const uint32_t color = PackPremultiplied(draw.color);
  // Read before the quads are added, since the item records where its own run of quads begins.
  const uint32_t first = batch_.QuadCount();
  for (const SpriteQuad& quad : scratchQuads_) batch_.AddQuad(draw.model, quad, color);
  items_.push_back({sortKey(draw.sortingLayer, draw.sortingOrder), first, uint32_t(scratchQuads_.size()),
                    draw.sprite->texture.get(), draw.material, -1, draw.layer});
  ++stats_.sprites;
}

void Renderer::DrawText(const TextDraw& draw) {
  if (!draw.text || !draw.text->GetFont()) return;
  // Runs before the quads are fetched, as the reference taken next is read to the end of this
  // method.
  draw.text->Refresh();
  const std::vector<TextQuad>& quads = draw.text->Quads();
  if (quads.empty()) return;
  const bool tinted = draw.tint != Color(1.0f);
  const uint32_t tint = PackPremultiplied(draw.tint);
  const uint32_t first = batch_.QuadCount();
  for (const TextQuad& q : quads) batch_.AddQuad(draw.model, q.quad, tinted ? MultiplyPacked(q.color, tint) : q.color);
  items_.push_back({sortKey(draw.sortingLayer, draw.sortingOrder), first, uint32_t(quads.size()),
                    &draw.text->GetFont()->AtlasTexture(), draw.material, -1, draw.layer});
  ++stats_.texts;
}

// Every mesh is stored, but only a transparent one also gets a sorted item, which points back by
// its index in meshes_. Opaque meshes use up no sequence number, and their sorting layer and order
// have no effect.
void Renderer::DrawMesh(const MeshDraw& draw) {
  if (!draw.mesh || draw.mesh->positions.empty()) return;
  meshes_.push_back(draw);
  if (draw.material && draw.material->transparent)
    items_.push_back({sortKey(draw.sortingLayer, draw.sortingOrder), 0, 0, nullptr, draw.material,
                      int32_t(meshes_.size() - 1), draw.layer});
  ++stats_.meshes;
}

// ---- [Frame] ----

void Renderer::EndFrame() {
  // KESTRUNE_DRAW_TIME=N: waits for the driver after each frame drawn after the first N, so the mean printed at
  // exit is what drawing a frame costs (a measuring aid; it stalls the pipeline). The first frames are left
  // out as they also make the art's textures.
  const bool timed = timedFrom_ >= 0 && framesEnded_++ >= timedFrom_;
  // Finishes earlier GL work first, so that it is not counted in this frame's time.
  if (timed) glFinish();
  const auto start = std::chrono::steady_clock::now();
  BuildBatches();
  Execute();
  if (!timed) return;
  glFinish();
  timedSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ++timedFrames_;
}

// Only the indices are rebuilt; the quads stay as submitted. A sprite seen by two cameras is
// therefore stored once and indexed twice. The stable sort keeps cameras of equal depth in the
// order they were added.
void Renderer::BuildBatches() {
  batches_.clear();
  batch_.ClearIndices();
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const CameraEntry& a, const CameraEntry& b) { return a.camera.depth < b.camera.depth; });
  stats_.cameras = int(cameras_.size());
  stats_.quads = int(batch_.QuadCount());

  // Every camera's sorted pass becomes runs of one index stream; a run ends where texture or material change.
  for (CameraEntry& entry : cameras_) {
    entry.firstBatch = batches_.size();
    scratchOrder_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i)
      if (entry.camera.Sees(items_[i].layer)) scratchOrder_.emplace_back(items_[i].key, i);
    // Keys differ by their sequence number, so a plain sort still gives one fixed order.
    std::sort(scratchOrder_.begin(), scratchOrder_.end());
    for (const auto& [key, index] : scratchOrder_) {
      const Item& item = items_[index];
      // A mesh is a batch of its own. It also ends the current run, so sprites sorted after it are
      // not drawn before it.
      if (item.meshIndex >= 0) {
        batches_.push_back({nullptr, item.material, 0, 0, item.meshIndex});
        continue;
      }
      // The first test stops a camera from extending the last batch of the camera before it. Only
      // neighbours in the sort join: textures A, A, B, A make three batches, as merging the last A
      // would change what covers what.
      const bool joins = batches_.size() > entry.firstBatch && batches_.back().meshIndex < 0 &&
                         batches_.back().texture == item.texture && batches_.back().material == item.material;
      if (joins) {
        batches_.back().count += size_t(item.quadCount) * 6;
      } else {
        // IndexCount is read before this item's indices are appended, so it marks the start of the
        // run. Each quad takes six indices, and appending in sorted order keeps a run contiguous.
        batches_.push_back({item.texture, item.material, batch_.IndexCount(), size_t(item.quadCount) * 6, -1});
      }
      batch_.AppendIndices(item.firstQuad, item.quadCount);
    }
    entry.endBatch = batches_.size();
  }
}

void Renderer::Execute() {
  stats_.drawCalls = 0;
  batch_.Upload();

  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glActiveTexture(GL_TEXTURE0);
  // With every camera drawing to a target, the window is neither bound nor cleared here.
  const bool toWindow = std::any_of(cameras_.begin(), cameras_.end(), [](const CameraEntry& e) { return !e.camera.target; });
  if (toWindow) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  for (const CameraEntry& entry : cameras_) {
    const Camera& camera = entry.camera;
    const PixelRect area = camera.PictureArea(drawableWidth_, drawableHeight_);
    const PixelRect rect = camera.PixelRectIn(area);
    // An empty rectangle shows nothing, and skipping it also keeps the aspect ratio below from
    // dividing by zero.
    if (rect.width <= 0 || rect.height <= 0) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, camera.target ? camera.target->Framebuffer() : 0);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    // The viewport does not limit glClear but the scissor does, so a camera clears only its own
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    // The sorted pass of the camera before left depth writes off, and with them off the clear
    // below would not touch depth.
    glDepthMask(GL_TRUE);
    if (camera.clear == CameraClear::SolidColor) {
      const glm::vec4 c = premultiplied(camera.backgroundColor);
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (camera.clear == CameraClear::DepthOnly) {
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }  // Nothing: colour and depth stay as left (a target starts cleared, the window is cleared above)
    const glm::mat4 viewProj =
        camera.ProjectionMatrix(float(rect.width) / float(rect.height)) * ViewMatrix(entry.world);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    bool opaqueDrawn = false;
    // Opaque meshes are drawn in submission order; the depth test and depth writes settle which
    // one shows.
    for (const MeshDraw& mesh : meshes_)
      if (camera.Sees(mesh.layer) && !(mesh.material && mesh.material->transparent)) {
        drawMesh(mesh, viewProj);
        opaqueDrawn = true;
      }

    // Sprites test depth against opaque meshes but do not write it: their order is the sort. Over a depth
    // just cleared with no mesh in it every test passes, and leaving the test out spares the driver a depth
    // read per pixel.
    if (!opaqueDrawn && camera.clear != CameraClear::Nothing) glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Less-or-equal lets a sprite lying exactly on an opaque surface show.
    glDepthFunc(GL_LEQUAL);
    for (size_t b = entry.firstBatch; b < entry.endBatch; ++b) {
      // Set for each batch, so an additive or erasing material does not carry over to the next
      // one.
      applyBlend(batches_[b].material);
      if (batches_[b].meshIndex >= 0) {
        drawMesh(meshes_[size_t(batches_[b].meshIndex)], viewProj);
      } else {
        drawQuads(batches_[b], viewProj);
      }
    }
  }

  // Leaves blending and scissoring off, depth writes on and nothing bound, so later GL code does
  // not inherit the last camera's state.
  glDisable(GL_SCISSOR_TEST);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  glUseProgram(0);
}

// Positions are already in world space, so there is no model matrix to set. The material's colour
// is premultiplied here because the vertex colours it tints are too. A null material means the
// built-in program, a white tint and unchanged texture coordinates.
void Renderer::drawQuads(const Batch& batch, const glm::mat4& viewProj) {
  const Material* m = batch.material;
  const Program& program = m && m->program ? *m->program : spriteProgram_;
  glUseProgram(program.Id());
  glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1i(program.Uniform("uTexture"), 0);
  const glm::vec4 tint = m ? premultiplied(m->color) : glm::vec4(1.0f);
  glUniform4fv(program.Uniform("uTint"), 1, glm::value_ptr(tint));
  const glm::vec2 scale = m ? m->textureScale : glm::vec2(1.0f), offset = m ? m->textureOffset : glm::vec2(0.0f);
  glUniform2fv(program.Uniform("uTexScale"), 1, glm::value_ptr(scale));
  glUniform2fv(program.Uniform("uTexOffset"), 1, glm::value_ptr(offset));
  setFloats(program, m);
  glBindTexture(GL_TEXTURE_2D, batch.texture->Id());
  batch_.Bind();
  batch_.Draw(batch.firstIndex, batch.count);
  ++stats_.drawCalls;
}

// Serves both the opaque and the sorted pass; the caller sets blending and depth beforehand.
// Unlike drawQuads it passes the material's colour straight, not premultiplied. A custom program
// takes precedence over the lit and unlit ones, but still receives uLit from the material's
// shading.
void Renderer::drawMesh(const MeshDraw& draw, const glm::mat4& viewProj) {
  const Material* m = draw.material;
  const bool lit = m && m->shading == Shading::Lit;
  const Program& program = m && m->program ? *m->program : lit ? meshProgram_ : unlitMeshProgram_;
  glUseProgram(program.Id());
  glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(draw.model));
  // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, the
  // normal (1, 1, 0) becomes (0.5, 1, 0), while the model matrix itself would tilt it to (2, 1,
  // 0).
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
  glUniformMatrix3fv(program.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
  const Color color = m ? m->color : Color(1.0f);
  glUniform4fv(program.Uniform("uColor"), 1, glm::value_ptr(color));
  const glm::vec2 scale = m ? m->textureScale : glm::vec2(1.0f), offset = m ? m->textureOffset : glm::vec2(0.0f);
  glUniform2fv(program.Uniform("uTexScale"), 1, glm::value_ptr(scale));
  glUniform2fv(program.Uniform("uTexOffset"), 1, glm::value_ptr(offset));
  const Texture* texture = m && m->texture ? m->texture.get() : &white_;
  glUniform1i(program.Uniform("uFlipV"), texture->RowsBottomUp() ? 0 : 1);
  glUniform1i(program.Uniform("uLit"), lit ? 1 : 0);
  // The direction must not be zero, as it is normalized here. Intensity scales the directional
  // light only, not the ambient.
  const glm::vec3 light = glm::normalize(lighting_.direction);
  const glm::vec3 lightColor = glm::vec3(lighting_.color) * lighting_.intensity;
  glUniform3fv(program.Uniform("uLightDir"), 1, glm::value_ptr(light));
  glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(glm::vec3(lighting_.ambient)));
  glUniform1i(program.Uniform("uTexture"), 0);
  setFloats(program, m);
  glBindTexture(GL_TEXTURE_2D, texture->Id());
  // Bind must come before the draw: the null pointer means offset 0 in the bound index buffer.
  draw.mesh->Bind();
  glDrawElements(GL_TRIANGLES, draw.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
}

}  // namespace Kestrune::Engine
