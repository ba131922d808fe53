#include "engine/paint/PaintCanvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/render/ShaderSources.h"

namespace Kestrune::Engine {
namespace {

constexpr int kDabPixels = 64;
constexpr const char* kGrain = "_grain";
// A stroke across the whole picture in one frame is a few hundred stamps; a runaway point (a finger
// reported far outside) must not queue millions.
constexpr size_t kMaxStampsPerSegment = 4096;

// White, premultiplied, opaque in the middle and fading out over the outer part of its radius.
std::shared_ptr<const Sprite> makeDab() {
  std::vector<uint8_t> pixels(size_t(kDabPixels) * kDabPixels * 4);
  for (int y = 0; y < kDabPixels; ++y)
    for (int x = 0; x < kDabPixels; ++x) {
      const glm::vec2 d = (glm::vec2(float(x), float(y)) + 0.5f) / float(kDabPixels) * 2.0f - 1.0f;
      const float r = glm::length(d);
      const float t = std::clamp((r - 0.55f) / 0.45f, 0.0f, 1.0f);
      const auto a = uint8_t(std::lround((1.0f - t * t * (3.0f - 2.0f * t)) * 255.0f));
      std::fill_n(pixels.begin() + (size_t(y) * kDabPixels + size_t(x)) * 4, 4, a);
    }
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::make_shared<Texture>(kDabPixels, kDabPixels, TextureFormat::Rgba8, pixels.data());
  sprite->rect = {0, 0, kDabPixels, kDabPixels};
  sprite->pixelsPerUnit = float(kDabPixels);  // one world unit across: stamps scale it to their size
  return sprite;
}

constexpr ShaderVariant kWorldOut{.declarations = "",
                                   .vertexOnly = "out vec2 vWorld;\n",
                                   .fragmentOnly = "",
                                   .vertexEnd = "  vWorld = world.xy;\n",
                                   .coverage = ""};

// The grain lives in the picture's pixels, not in the dab: stamps laid over each other never fill its
// pits, so a stroke keeps the speckle of chalk dragged over a rough board.
const char* kChalkFragment = R"(#version 330 core
in vec2 vTexel;
in vec4 vColor;
in vec2 vWorld;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec2 uTexScale;
uniform vec2 uTexOffset;
uniform float _grain;
out vec4 oColor;
float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0)), f.x), f.y);
}
void main() {
  vec2 uv = vTexel / vec2(textureSize(uTexture, 0)) * uTexScale + uTexOffset;
  float cover = texture(uTexture, uv).a;
  float g = 0.55 * hash(floor(vWorld / 1.5)) + 0.45 * noise(vWorld / 6.0);
  float tooth = smoothstep(0.3, 0.6, g);
  // The soft rim breaks up first, as a stick's edge does.
  float edge = smoothstep(0.0, 0.6, cover);
  float a = cover * mix(1.0, tooth * edge + (1.0 - edge) * tooth * tooth, clamp(_grain, 0.0, 1.0));
  oColor = vColor * uTint * a;
}
)";

}  // namespace

PaintCanvas::PaintCanvas(int width, int height) : target_(width, height), dab_(makeDab()) {
  camera_.projection = CameraProjection::Orthographic;
  camera_.orthographicSize = float(height) * 0.5f;
  camera_.clear = CameraClear::Nothing;  // the picture is what every earlier stamp left
  camera_.target = &target_;
  // World units are the picture's pixels, (0, 0) its bottom-left corner.
  cameraWorld_ = glm::translate(glm::mat4(1.0f), {float(width) * 0.5f, float(height) * 0.5f, -10.0f});
  chalk_.program = std::make_shared<Program>("chalk_brush", SpriteVertexSource(kWorldOut), kChalkFragment);
  sponge_.blend = BlendMode::Erase;
}

PaintCanvas::~PaintCanvas() = default;

void PaintCanvas::Stamp(glm::vec2 at) {
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  pending_.push_back({at, std::max(1.0f, StampSize()), color, mode});
}

void PaintCanvas::BeginStroke(glm::vec2 at) {
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  stroking_ = true;
  last_ = at;
  Stamp(at);
}

void PaintCanvas::StrokeTo(glm::vec2 at) {
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  if (!stroking_) {
    BeginStroke(at);
    return;
  }
  // Stamps go on at one spacing from the last one, the remainder carried over to the next segment, so
  // the stroke reads the same however the frames cut it.
  const float step = std::max(1.0f, StampSize() * std::max(spacing, 0.01f));
  const glm::vec2 way = at - last_;
  const float length = glm::length(way);
  if (length < step) return;
  const glm::vec2 direction = way / length;
  const size_t count = std::min(size_t(length / step), kMaxStampsPerSegment);
  for (size_t i = 0; i < count; ++i) {
    last_ += direction * step;
    Stamp(last_);
  }
  if (count == kMaxStampsPerSegment) last_ = at;
}

void PaintCanvas::Clear() {
  pending_.clear();
  clear_ = true;
}

bool PaintCanvas::Flush() {
  if (!clear_ && pending_.empty()) return false;
  if (clear_) target_.Clear();
  clear_ = false;
  if (!pending_.empty()) {
    renderer_.BeginFrame(Width(), Height());
    renderer_.AddCamera(camera_, cameraWorld_);
    chalk_.SetFloat(kGrain, grain);
    for (const PaintStamp& stamp : pending_) {
      const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {stamp.at, 0.0f}), glm::vec3(stamp.size));
      // The sponge takes away as much as it covers; its colour does not matter.
      renderer_.DrawSprite({.sprite = dab_.get(),
                            .model = model,
                            .color = stamp.mode == PaintMode::Erase ? Color(1.0f) : stamp.color,
                            .material = stamp.mode == PaintMode::Erase ? &sponge_ : &chalk_});
    }
    renderer_.EndFrame();
    pending_.clear();
  }
  ++generation_;
  return true;
}

}  // namespace Kestrune::Engine
