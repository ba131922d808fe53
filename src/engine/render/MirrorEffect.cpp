// Sections: [Program] the fold · [MirrorEffect] the camera into a texture and the view that shows it
#include "engine/render/MirrorEffect.h"

#include <cmath>
#include <exception>

#include "engine/components/CameraComponent.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderSources.h"
#include "engine/scene/GameObject.h"

namespace Kestrune::Engine {
namespace {

// Beside the camera, far from every other camera's view, so the view's pieces show only where they should even to cameras
// that draw every layer (the overlay canvas's).
constexpr glm::vec3 kViewOrigin{-20000.0f, 0.0f, 0.0f};
constexpr float kViewCameraDistance = 10.0f;
constexpr int kScreenOrder = -30000;  // the mirrored picture, under every overlay piece

}  // namespace

// ---- [Program] ----

std::string MirrorFragmentSource() {
  return R"(#version 330 core
in vec2 vTexel;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform float _repeat;
uniform float _roll;
uniform float _symmetry;
uniform float _offset;
out vec4 oColor;
const float kTau = 6.2831853;
// Reflects coordinates past the edges back in, so the turning fold never samples a clamped smear.
vec2 mirrored(vec2 uv) { return 1.0 - abs(1.0 - mod(uv, 2.0)); }
void main() {
  vec2 size = vec2(textureSize(uTexture, 0));
  vec2 uv = vTexel / size;
  float aspect = size.x / size.y;
  // Heights as the unit, so the wedges are true angles on a screen of any shape.
  vec2 p = (uv - 0.5) * vec2(aspect, 1.0);
  float r = length(p);
  float a = r > 1e-6 ? atan(p.y, p.x) : 0.0;
  float turn = kTau / max(floor(_repeat + 0.5), 1.0);
  float t = mod(a - radians(_roll), turn);
  // The first half of each turn shows the picture as it is, the second its mirror image.
  if (_symmetry > 0.5) t = 0.5 * turn - abs(t - 0.5 * turn);
  float s = t + radians(_offset);
  vec2 q = 0.5 + r * vec2(cos(s), sin(s)) / vec2(aspect, 1.0);
  oColor = texture(uTexture, mirrored(q)) * vColor * uTint;
}
)";
}

std::shared_ptr<Program> BuildMirrorProgram() {
  try {
    return std::make_shared<Program>("mirror_sprite", SpriteVertexSource(), MirrorFragmentSource());
  } catch (const std::exception& e) {
    Log::Error(Format("[MirrorEffect] The camera draws unmirrored: {0}", e.what()));
    return nullptr;
  }
}

std::shared_ptr<Material> MakeMirrorMaterial(const std::shared_ptr<Program>& program, int repeats, float roll,
                                             bool symmetry, float offsetAngle) {
  auto material = std::make_shared<Material>();
  material->program = program;
  material->SetFloat(kMirrorRepeats, float(repeats));
  material->SetFloat(kMirrorRoll, roll);
  material->SetFloat(kMirrorSymmetry, symmetry ? 1.0f : 0.0f);
  material->SetFloat(kMirrorOffset, offsetAngle);
  return material;
}

// ---- [MirrorEffect] ----

Transform* MirrorEffect::Overlay() {
  build();
  return view_ ? &view_->transform() : nullptr;
}

void MirrorEffect::Awake() { build(); }

// From Awake, or sooner when a scene's builder asks for the overlay before its objects wake.
void MirrorEffect::build() {
  if (built_) return;
  built_ = true;
  source_ = GetComponent<CameraComponent>();
  if (!source_) {
    Log::Error(Format("[MirrorEffect] {0} has no camera to mirror", gameObject().Name()));
    return;
  }
  program_ = BuildMirrorProgram();
  if (!program_) return;
  material_ = MakeMirrorMaterial(program_, repeats, roll, symmetry, offsetAngle);

  // Under the camera's own object, so it goes with it.
  view_ = GameObject::Create("Mirror View", &transform());
  view_->SetLayer(kMirrorViewLayer);
  view_->transform().SetLocalPosition(kViewOrigin);

  GameObject* eye = GameObject::Create("Camera", &view_->transform());
  eye->SetLayer(kMirrorViewLayer);
  eye->transform().SetLocalPosition({0.0f, 0.0f, -kViewCameraDistance});
  viewCamera_ = eye->AddComponent<CameraComponent>();
  Camera& view = viewCamera_->camera;
  view.orthographicSize = float(kReferenceHeight) * 0.5f;
  view.nearClip = 1.0f;
  view.farClip = kViewCameraDistance * 2.0f;
  view.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
  view.cullingMask = 1u << unsigned(kMirrorViewLayer);

  GameObject* screen = GameObject::Create("Screen", &view_->transform());
  screen->SetLayer(kMirrorViewLayer);
  screen_ = screen->AddComponent<SpriteRenderer>();
  screen_->material = material_;
  screen_->sortingOrder = kScreenOrder;
}

void MirrorEffect::OnEnable() {
  fitToWindow();
  applyFloats();
}

void MirrorEffect::LateUpdate() {
  fitToWindow();
  applyFloats();
}

void MirrorEffect::OnDisable() {
  // The camera goes back to drawing the window as it did before.
  if (source_ && source_->targetTexture == target_) source_->targetTexture = nullptr;
  if (view_) view_->SetActive(false);
}

void MirrorEffect::OnDestroy() {
  release();
  if (view_) Destroy(view_.get());
}

void MirrorEffect::release() {
  if (source_ && target_ && source_->targetTexture == target_) source_->targetTexture = nullptr;
  if (screen_) screen_->sprite = nullptr;
  target_.reset();
  // Its camera would clear the window over the unmirrored picture.
  if (view_) view_->SetActive(false);
}

void MirrorEffect::fitToWindow() {
  if (!source_ || !material_ || !screen_ || !viewCamera_ || !view_) return;
  const PixelRect picture = Letterbox(Input::ScreenWidth(), Input::ScreenHeight());
  if (picture.width <= 0 || picture.height <= 0) return;  // no window yet: keep what there is
  const glm::ivec2 size(picture.width, picture.height);
  if (!target_ || target_->Width() != size.x || target_->Height() != size.y) {
    if (size == refused_) return;  // asked once for this size; a new size asks again
    try {
      target_ = std::make_shared<RenderTarget>(size.x, size.y);
    } catch (const std::exception& e) {
      Log::Error(Format("[MirrorEffect] The camera draws unmirrored: {0}", e.what()));
      refused_ = size;
      release();
      return;
    }
    // One sprite pixel per target pixel, scaled to fill the view's 1920 reference units of height.
    screen_->sprite = RenderTargetSprite(*target_, float(picture.height) / float(kReferenceHeight));
  }
  source_->targetTexture = target_;
  if (!view_->ActiveSelf()) view_->SetActive(true);
  Camera& own = source_->camera;
  own.cullingMask &= ~(1u << unsigned(kMirrorViewLayer));
  viewCamera_->camera.depth = own.depth;
}

void MirrorEffect::applyFloats() {
  if (!material_) return;
  material_->SetFloat(kMirrorRepeats, float(repeats < 1 ? 1 : repeats));
  material_->SetFloat(kMirrorRoll, float(std::fmod(double(roll), 360.0)));
  material_->SetFloat(kMirrorSymmetry, symmetry ? 1.0f : 0.0f);
  // Endless turning grows the angle without bound; the program only needs the turn within one circle.
  material_->SetFloat(kMirrorOffset, float(std::fmod(double(offsetAngle), 360.0)));
}

}  // namespace Kestrune::Engine
