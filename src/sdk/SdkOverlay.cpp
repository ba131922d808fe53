// Sections: [Targets] pointer targets and the raycaster · [Install] the program's overlay and the vibration
// watch · [Frame] hooks, taps and the back key · [Drawing] · [Nudge]
#include "sdk/SdkOverlay.h"

#include <SDL.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/app/App.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SceneRendering.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "sdk/DesktopSdk.h"

namespace Kestrune::Sdk {
namespace {

using Engine::App;
using Engine::PointerEvent;
using Engine::PointerEventType;
using Engine::PointerTargetId;

// The overlay lives on a plane of its own, behind every world camera and behind the UI canvas's plane,
// and its camera sees nothing else.
constexpr float kPlaneZ = -200000.0f;
constexpr float kCameraDistance = 10.0f;
// Drawn after every other camera, the UI canvas overlay (depth 1e9) included: ads and dialogs cover the game.
constexpr float kCameraDepth = 2.0e9f;
constexpr int kLayer = 31;
constexpr float kWidth = float(Engine::kReferenceWidth);
constexpr float kHeight = float(Engine::kReferenceHeight);

// ---- [Targets] ----

// Scene objects' instance ids count up from 1 and never come near these, so the App's dispatch finds no
// object for an overlay hit and the finger reaches nothing of the game.
constexpr PointerTargetId kTargetBase = PointerTargetId(1) << 62;

PointerTargetId targetOf(const OverlayButton& button) {
  return kTargetBase | PointerTargetId(button.action) << 16 | PointerTargetId(uint16_t(button.arg));
}

std::optional<OverlayButton> buttonOf(PointerTargetId target) {
  if ((target & kTargetBase) == 0) return std::nullopt;
  return OverlayButton{OverlayAction((target >> 16) & 0xFF), int(uint16_t(target & 0xFFFF)), {}};
}

// A screen point (drawable pixels, y up) in reference units of the letterboxed picture.
glm::vec2 toReference(glm::vec2 screen) {
  const Engine::PixelRect picture = Engine::Letterbox(Engine::Input::ScreenWidth(), Engine::Input::ScreenHeight());
  if (picture.width <= 0 || picture.height <= 0) return {-1.0f, -1.0f};
  return {(screen.x - float(picture.x)) * kWidth / float(picture.width),
          (screen.y - float(picture.y)) * kHeight / float(picture.height)};
}

std::string gameName() {
  if (App* app = App::Current())
    if (SDL_Window* window = SDL_GetWindowFromID(app->GetWindow().Id()))
      if (const char* title = SDL_GetWindowTitle(window); title && *title) return title;
  return "Kestrune";
}

}  // namespace

class SdkOverlay::Raycaster : public Engine::PointerRaycaster {
 public:
  explicit Raycaster(const SdkOverlay& overlay) : overlay_(overlay) {}

  void Raycast(glm::vec2 screenPoint, std::vector<Engine::PointerHit>& hits) const override {
    if (const auto button = overlay_.Frame().ButtonAt(toReference(screenPoint)))
      hits.push_back({targetOf(*button), 0.0f, false});
  }
  int Priority() const override { return std::numeric_limits<int>::max(); }

 private:
  const SdkOverlay& overlay_;
};

// ---- [Install] ----

namespace {

// Passes every call on to the stand-in and shows a vibration as a nudge of the overlay, since a desktop
// cannot buzz.
class VibrationWatch final : public INativeSdk {
 public:
  void Call(const std::string& method, const NativeArgs& args) override {
    if (method == "vibrator" && !args.empty())
      if (const int32_t* millis = std::get_if<int32_t>(&args[0]); millis && *millis > 0)
        if (SdkOverlay* overlay = SdkOverlay::Installed()) overlay->Nudge(float(*millis) / 1000.0f);
    Desktop().Call(method, args);
  }
  std::optional<std::string> CallString(const std::string& method, const NativeArgs& args) override {
    return Desktop().CallString(method, args);
  }
  bool CallBool(const std::string& method, const NativeArgs& args) override { return Desktop().CallBool(method, args); }
};

std::unique_ptr<SdkOverlay>& installed() {
  // What the overlay unhooks itself from when it goes at exit must outlive it: made first, they go last.
  App::OnDraw();
  App::OnApplicationQuit();
  Engine::FrameHooks::OnModuleUpdate();
  Engine::FrameHooks::OnRender();
  Desktop();
  static std::unique_ptr<SdkOverlay> overlay;
  return overlay;
}

std::shared_ptr<VibrationWatch>& watch() {
  static std::shared_ptr<VibrationWatch> watch;
  return watch;
}

}  // namespace

void SdkOverlay::Install() {
  if (installed()) return;
  installed() = std::make_unique<SdkOverlay>(Desktop());
  // Only the stand-in is watched: an SDK put in place by a test stays as it is.
  if (Ins().get() == &Desktop()) {
    watch() = std::make_shared<VibrationWatch>();
    SetIns(watch());
  }
}

void SdkOverlay::Uninstall() {
  if (watch() && Ins() == watch()) SetIns(nullptr);
  watch().reset();
  installed().reset();
}

SdkOverlay* SdkOverlay::Installed() { return installed().get(); }

// ---- [Frame] ----

SdkOverlay::SdkOverlay(DesktopSdk& sdk) : sdk_(sdk), raycaster_(std::make_shared<Raycaster>(*this)) {
  pointer_.AddRaycaster(raycaster_);
  updateHook_ = Engine::FrameHooks::OnModuleUpdate().Add([this] { update(); });
  lateHook_ = Engine::FrameHooks::OnRender().Add([this] { lateUpdate(); });
  drawHook_ = App::OnDraw().Add([this](Engine::Renderer& r, Engine::FrameSignature& s) { draw(r, s); });
  // The font and the art go with the App's GL context, and its pointer events with it.
  quitHook_ = App::OnApplicationQuit().Add([this] {
    texts_.clear();
    registered_ = false;
    pressed_.reset();
    pointer_.Clear();
  });
  if (App* app = App::Current()) {
    app->PointerEvents().AddRaycaster(raycaster_);
    registered_ = true;
  }
}

SdkOverlay::~SdkOverlay() {
  Engine::FrameHooks::OnModuleUpdate().Remove(updateHook_);
  Engine::FrameHooks::OnRender().Remove(lateHook_);
  App::OnDraw().Remove(drawHook_);
  App::OnApplicationQuit().Remove(quitHook_);
}

namespace {
std::function<std::string(std::string_view)>& translator() {
  static std::function<std::string(std::string_view)> local;
  return local;
}
}  // namespace

void SdkOverlay::SetTranslator(std::function<std::string(std::string_view)> local) { translator() = std::move(local); }

OverlayFrame SdkOverlay::Frame() const { return BuildOverlayFrame(sdk_, {gameName(), pressed_, translator()}); }

void SdkOverlay::update() {
  if (!registered_)
    if (App* app = App::Current()) {
      app->PointerEvents().AddRaycaster(raycaster_);
      registered_ = true;
    }
  // Decided before the game's own updates run, which may open the exit prompt on the same key.
  backOwner_ = TopModal(sdk_);
  for (const PointerEvent& event : pointer_.Process(Engine::Input::Touches())) onPointer(event);
  if (nudgeLeft_ > 0.0f) {
    const float dt = Engine::Time::UnscaledDeltaTime();
    nudgeLeft_ = std::max(0.0f, nudgeLeft_ - dt);
    nudgeClock_ += dt;
  }
}

void SdkOverlay::onPointer(const PointerEvent& event) {
  switch (event.type) {
    case PointerEventType::Down: pressed_ = buttonOf(event.target); break;
    case PointerEventType::Up: pressed_.reset(); break;
    case PointerEventType::Click:
      if (const auto button = buttonOf(event.target)) perform(*button);
      break;
    default: break;
  }
}

void SdkOverlay::perform(const OverlayButton& button) {
  switch (button.action) {
    case OverlayAction::Block: return;
    case OverlayAction::CloseAd: sdk_.Ads().Close(); break;
    case OverlayAction::ClickAd: sdk_.Ads().Click(AdKind(button.arg)); break;
    case OverlayAction::ClosePlaced: sdk_.Ads().Hide(AdKind(button.arg)); break;
    case OverlayAction::Pay: sdk_.Store().Pay(); break;
    case OverlayAction::CancelStore: sdk_.Store().Cancel(); break;
    case OverlayAction::ChooseAccount: sdk_.SignIn().Choose(size_t(button.arg)); break;
    case OverlayAction::CancelSignIn: sdk_.SignIn().Cancel(); break;
    case OverlayAction::Quit: sdk_.Exit().Confirm(); break;
    case OverlayAction::Stay: sdk_.Exit().Cancel(); break;
  }
  App::RequestRender();
}

// The back key closes what a phone's back key closes: the video early, a dialog as cancelled, the exit
// prompt as "Stay". It runs after the game's updates, whose back handler asks the stand-in for the exit
// prompt; on a phone the SDK's own screen takes the key and the game never hears it, so that request is
// dropped here.
void SdkOverlay::lateUpdate() {
  if (!Engine::Input::BackPressed() || backOwner_ == OverlayModal::None) return;
  sdk_.Exit().Cancel();
  if (backOwner_ == OverlayModal::Quit || TopModal(sdk_) != backOwner_) return;
  switch (backOwner_) {
    case OverlayModal::Video: sdk_.Ads().Close(); break;
    case OverlayModal::Inter:
      if (sdk_.Ads().FullScreen()->secondsShown >= kInterCloseDelay) sdk_.Ads().Close();
      break;
    case OverlayModal::Store: sdk_.Store().Cancel(); break;
    case OverlayModal::SignIn: sdk_.SignIn().Cancel(); break;
    default: break;  // the splash goes by itself
  }
  App::RequestRender();
}

// ---- [Drawing] ----

Engine::TextLayout& SdkOverlay::text(size_t index) {
  while (texts_.size() <= index) texts_.push_back(std::make_unique<Engine::TextLayout>());
  return *texts_[index];
}

void SdkOverlay::draw(Engine::Renderer& renderer, Engine::FrameSignature& signature) {
  const OverlayFrame frame = Frame();
  App* app = App::Current();
  if (frame.items.empty() || !app) return;
  const Engine::PixelRect picture =
      Engine::Letterbox(app->GetWindow().DrawableWidth(), app->GetWindow().DrawableHeight());
  if (picture.height <= 0) return;
  const float pixels = float(picture.height) / kHeight;  // drawable pixels per reference unit
  // Rasters in steps of an eighth, so resizing the window does not fill the art cache with near-copies.
  const float raster = std::max(0.125f, std::round(pixels * 8.0f) / 8.0f);

  Engine::Camera camera;
  camera.orthographicSize = kHeight * 0.5f;
  camera.nearClip = 1.0f;
  camera.farClip = kCameraDistance * 2.0f;
  camera.clear = Engine::CameraClear::DepthOnly;
  camera.cullingMask = 1u << kLayer;
  camera.depth = kCameraDepth;
  const glm::vec2 shake = ShakeOffset();
  const glm::mat4 world = glm::translate(
      glm::mat4(1.0f), glm::vec3(kWidth * 0.5f + shake.x, kHeight * 0.5f + shake.y, kPlaneZ - kCameraDistance));
  renderer.AddCamera(camera, world);
  signature.Mix(world);

  Engine::ArtLibrary& art = Engine::RenderResources::Art();
  Engine::Font& font = Engine::RenderResources::DefaultFont();
  size_t labels = 0;
  for (const OverlayItem& item : frame.items) {
    if (const auto* shape = std::get_if<OverlayShape>(&item)) {
      const OverlayArtInfo& info = ArtInfo(shape->art);
      const auto sprite = art.LoadSprite(info.path, {.scale = raster, .pixelsPerUnit = 1.0f});
      const glm::vec4 m = info.margins;
      const glm::vec2 size(shape->rect.width + m.x + m.z, shape->rect.height + m.y + m.w);
      if (!sprite || size.x <= 0.0f || size.y <= 0.0f) continue;
      const glm::vec2 corner(shape->rect.x - m.x, shape->rect.y - m.y);
      Engine::SpriteDraw draw;
      draw.sprite = sprite.get();
      draw.model = glm::translate(glm::mat4(1.0f), glm::vec3(corner + sprite->pivot * size, kPlaneZ));
      if (info.sliced) {
        draw.drawMode = Engine::SpriteDrawMode::Sliced;
        draw.size = size;
      } else {
        draw.model = glm::scale(draw.model, glm::vec3(size / sprite->Size(), 1.0f));
      }
      draw.color = shape->color;
      draw.layer = kLayer;
      renderer.DrawSprite(draw);
      signature.Mix(static_cast<const void*>(sprite.get()));
      signature.Mix(draw.model);
      signature.Mix(draw.size);
      signature.Mix(draw.color);
    } else {
      const auto& label = std::get<OverlayLabel>(item);
      Engine::TextStyle style;
      style.fontSize = label.size * pixels;
      style.color = label.color;
      style.align = label.align;
      style.verticalAlign = Engine::TextVerticalAlign::Middle;
      style.box = {label.box.x * pixels, label.box.y * pixels, label.box.width * pixels, label.box.height * pixels};
      style.wrap = label.wrap;
      style.richText = false;
      Engine::TextLayout& layout = text(labels++);
      layout.Set(font, label.text, style);
      Engine::TextDraw draw;
      draw.text = &layout;
      draw.model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, kPlaneZ)),
                              glm::vec3(1.0f / pixels, 1.0f / pixels, 1.0f));
      draw.layer = kLayer;
      renderer.DrawText(draw);
      signature.Mix(uint64_t(std::hash<std::string>{}(label.text)));
      signature.Mix(glm::vec4(style.box.x, style.box.y, style.box.width, style.box.height));
      signature.Mix(style.fontSize);
      signature.Mix(style.color);
      signature.Mix(draw.model);
    }
  }
}

// ---- [Nudge] ----

void SdkOverlay::Nudge(float seconds) {
  seconds = std::min(seconds, kMaxNudgeSeconds);
  if (seconds <= 0.0f || seconds < nudgeLeft_) return;
  nudgeTotal_ = nudgeLeft_ = seconds;
  nudgeClock_ = 0.0f;
  App::RequestRender();
}

glm::vec2 SdkOverlay::ShakeOffset() const {
  if (nudgeLeft_ <= 0.0f || nudgeTotal_ <= 0.0f) return glm::vec2(0.0f);
  const float fade = nudgeLeft_ / nudgeTotal_;
  return kNudgePixels * fade * glm::vec2(std::cos(nudgeClock_ * 95.0f), 0.5f * std::sin(nudgeClock_ * 61.0f));
}

}  // namespace Kestrune::Sdk
