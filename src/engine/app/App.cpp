// Sections: [Settings] process-wide settings and hooks · [Lifetime] start and shutdown · [Frame] one pass of
// the loop · [Events] SDL events and pausing · [Drawing] on-demand drawing and screenshots · [Pacing]
#include "engine/app/App.h"

#include "engine/app/StartupTimes.h"

#include "engine/components/CameraComponent.h"
#include "engine/physics2d/Physics2DRaycaster.h"
#include "engine/physics3d/PhysicsRaycaster.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <random>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/components/RenderResources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/input/InputRecorder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenManager.h"

namespace Kestrune::Engine {
namespace {

// ---- [Settings] ----

struct Settings {
  int targetFrameRate = App::kDefaultFrameRate;
  int renderInterval = 1;
  bool renderRequested = false;
  bool quit = false;
  bool screenCanSleep = false;
};

// Built on first use, so the static setters work without an App; the App constructor then puts the
// defaults back.
Settings& settings() {
  static Settings s;
  return s;
}

// Not owning. Set as the constructor's last step and cleared at the end of the destructor.
App* current = nullptr;

// KESTRUNE_FRAME_STATS=S (for scripts/idle): at exit, how many frames ran and were drawn after the first S
// seconds, so an idle measurement leaves the start-up out.
struct FrameStats {
  uint64_t from = 0;  // performance counter; 0: not asked for
  int64_t run = 0, drawn = 0;

  void Start() {
    *this = {};
    const char* seconds = std::getenv("KESTRUNE_FRAME_STATS");
    if (seconds && *seconds)
      from = SDL_GetPerformanceCounter() + uint64_t(std::atof(seconds) * double(SDL_GetPerformanceFrequency()));
  }
  void Count(uint64_t frameStart, bool wasDrawn) {
    if (!from || frameStart < from) return;
    ++run;
    if (wasDrawn) ++drawn;
  }
  void Print() const {
    if (from) std::fprintf(stderr, "frame stats: %lld run, %lld drawn\n", (long long)run, (long long)drawn);
  }
};

FrameStats& frameStats() {
  static FrameStats stats;
  return stats;
}

// A screen that has looked the same for a while and got no input is checked less often: its updates are
// all the loop would spend on it. Any change or event brings the full rate back the next frame.
constexpr int kIdleAfterFrames = 30;
constexpr int kIdleFrameRate = 20;
int unchangedFrames = 0;
// Motion that goes on by itself (a pendulum, a belt, a breathing light) while nobody has touched the game
// for a while is drawn every other frame: slow motion still looks smooth at half the rate and costs half.
constexpr double kQuietAfterSeconds = 10.0;
uint64_t lastEvent = 0;  // performance counter

void applyScreenSleep() {
  // Before video is up there is no screen saver to switch, so the choice is only stored.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (settings().screenCanSleep)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

}  // namespace

App* App::Current() { return current; }

// The list is static and outlives any one App, so a hook stays in it until it is removed.
HookList<bool>& App::OnApplicationPause() {
  static HookList<bool> hooks;
  return hooks;
}

HookList<>& App::OnApplicationQuit() {
  static HookList<> hooks;
  return hooks;
}

HookList<Renderer&, FrameSignature&>& App::OnDraw() {
  static HookList<Renderer&, FrameSignature&> hooks;
  return hooks;
}

void App::SetTargetFrameRate(int framesPerSecond) { settings().targetFrameRate = framesPerSecond; }
int App::TargetFrameRate() { return settings().targetFrameRate; }
// At least 1, because RunFrame uses it as a divisor. With 3, frames 1, 4 and 7 are due for
// drawing.
void App::SetRenderInterval(int frames) { settings().renderInterval = std::max(frames, 1); }
int App::RenderInterval() { return settings().renderInterval; }
// Stays set until draw has presented a frame, so a request made on an off frame is not lost.
void App::RequestRender() { settings().renderRequested = true; }
// Only raises a flag: RunFrame reads it after the scene's step, and the frame under way is still
// drawn and counted.
void App::Quit() { settings().quit = true; }

void App::SetScreenCanSleep(bool canSleep) {
  settings().screenCanSleep = canSleep;
  applyScreenSleep();
}

// ---- [Lifetime] ----

App::App(const LaunchOptions& options) : options_(options) {
  if (current) throw std::logic_error("[App] Only one App may run at a time");
  // Refused before a window opens: a typo on the command line should fail fast and say why.
  if (!options_.scene.empty() && !SceneRegistry::CanLoad(options_.scene))
    throw AppError(Format("unknown scene \"{0}\"", options_.scene));
  if (!options_.input.empty()) {
    InputScriptParse parsed = LoadInputScript(options_.input);
    if (!parsed.error.empty()) throw AppError(parsed.error);
    script_ = std::make_unique<InputScriptPlayer>(std::move(parsed.script));
  }
  std::unique_ptr<WavWriter> wav;
  if (!options_.audioOut.empty()) {
    std::string error;
    wav = WavWriter::Create(options_.audioOut, error);
    if (!wav) throw AppError(error);
  }
  if (!options_.record.empty()) {
    // A replay repeats the run only from the same seed: a recording without one picks it and writes it down.
    if (!options_.seed) options_.seed = std::random_device{}();
    std::string error;
    if (!InputRecorder::Start(options_.record, ReplayArguments(options_), options_.fixedDt.has_value(), error))
      throw AppError(error);
  }
  settings() = Settings{};
  if (!options_.dataDir.empty()) Paths::SetDataDir(options_.dataDir);
  if (!options_.assetDir.empty()) Paths::SetAssetDir(options_.assetDir);
  if (options_.seed) Random::Seed(*options_.seed);

  frameStats().Start();
  lastEvent = SDL_GetPerformanceCounter();
  unchangedFrames = 0;
  window_ = std::make_unique<Window>(WindowOptions{.headless = options_.headless});
  StartupTimes::Mark("window");
  renderer_ = std::make_unique<Renderer>();
  runtime_ = std::make_unique<Runtime>();
  StartupTimes::Mark("renderer");
  if (options_.fixedDt) runtime_->SetFixedTimeStep(float(*options_.fixedDt));
  // Real time paces like a window, headless or not, so an idle run sleeps; a fixed step runs flat out.
  paced_ = !options_.fixedDt;

  Input::Reset();
  Input::SetScreenSize(window_->DrawableWidth(), window_->DrawableHeight(), window_->PixelsPerPoint());
  if (!options_.headless) accelerometer_ = Input::OpenAccelerometer();
  // A recording under a fixed step follows the game clock, so it is mixed by the frame loop, not the card.
  const bool frameClock = options_.headless || (wav && options_.fixedDt);
  Audio::Open(frameClock ? Audio::Output::Null : Audio::Output::Device, std::move(wav));
  applyScreenSleep();

  raycasters_.push_back(std::make_shared<SceneRaycaster>());
  raycasters_.push_back(std::make_shared<Physics2DRaycaster>(
      [](glm::vec2 point) -> std::optional<glm::vec2> {
        const CameraComponent* main = CameraComponent::Main();
        if (!main) return std::nullopt;
        return ScreenPointToWorld2D(main->camera, main->transform().LocalToWorldMatrix(), point);
      },
      Physics2D::kAllLayers, -1));
  raycasters_.push_back(std::make_shared<PhysicsRaycaster>());
  for (const auto& raycaster : raycasters_) pointerEvents_.AddRaycaster(raycaster);
  // Pointer events reach their handlers inside the frame, before the scene's updates.
  pointerHook_ = FrameHooks::OnModuleUpdate().Add(
      [this] { DispatchPointerEvents(pointerEvents_.Process(Input::Touches())); });
  tweenHook_ = FrameHooks::OnTweenUpdate().Add(
      [] { TweenManager::Instance().Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
  unloadHook_ = SceneManager::OnSceneUnloaded().Add([this](const std::string&) {
    TweenManager::Instance().Clear();
    pointerEvents_.Clear();
  });

  if (!options_.scene.empty()) SceneManager::LoadScene(options_.scene);
  current = this;
}

// After Run the shutdown call returns at once; it does the work when a caller drove RunFrame
// itself. The renderer goes before the window it draws to.
App::~App() {
  shutdown();
  renderer_.reset();
  window_.reset();
  current = nullptr;
}

int App::Run() {
  // RunFrame compares the count only after running a frame, so zero frames has to be caught
  // beforehand.
  if (!(options_.frames && *options_.frames == 0))
    while (RunFrame()) {
    }
  shutdown();
  // Read after shutdown, which can still set it for a missed or unwritable screenshot.
  return failed_ ? 1 : 0;
}

void App::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  frameStats().Print();
  OnApplicationQuit().Run();
  if (!options_.screenshot.empty() && !finalShotTaken_) {
    finalShotTaken_ = true;
    draw({options_.screenshot}, true);
  }
  for (const FrameScreenshot& shot : options_.screenshotsAt) {
    if (shot.frame <= frames_) continue;
    Log::Error(Format("[App] No screenshot {0}: the run ended after {1} frames, before frame {2}", shot.file,
                      frames_, shot.frame));
    failed_ = true;
  }

  FrameHooks::OnModuleUpdate().Remove(pointerHook_);
  FrameHooks::OnTweenUpdate().Remove(tweenHook_);
  SceneManager::OnSceneUnloaded().Remove(unloadHook_);
  // Tweens and scene objects hold callbacks and GL objects: both go while the context is still there.
  TweenManager::Instance().Reset();
  runtime_.reset();
  TweenManager::Instance().Reset();
  RenderResources::Release();
  pointerEvents_.Clear();
  if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
  frameFence_ = nullptr;
  Audio::Close();
  InputRecorder::Stop();
  accelerometer_.reset();
}

// ---- [Frame] ----

bool App::RunFrame() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double real = lastFrameStart_ ? double(now - lastFrameStart_) / double(SDL_GetPerformanceFrequency())
                                      : 1.0 / kDefaultFrameRate;
  lastFrameStart_ = now;
  const float dt = options_.fixedDt ? float(*options_.fixedDt) : float(real);

  Input::BeginFrame(dt);
  pumpEvents();
  if (script_) script_->Update(dt);
  if (script_ && script_->Failed()) failed_ = true;
  runtime_->Step(float(real));
  Audio::Update(dt);
  ++frames_;

  shots_.clear();
  for (const FrameScreenshot& shot : options_.screenshotsAt)
    if (shot.frame == frames_) shots_.push_back(shot.file);
  if (script_)
    for (std::string& file : script_->TakeScreenshotRequests()) shots_.push_back(std::move(file));
  const bool last = endsAfterThisFrame();
  if (last && !options_.screenshot.empty()) {
    shots_.push_back(options_.screenshot);
    finalShotTaken_ = true;
  }
  // On-demand rendering: the off frames update but do not draw, unless a picture is wanted of them.
  const int64_t drawnBefore = framesDrawn_;
  // A finger held still sends no events but may well be doing something (blowing bubbles, holding a tool).
  if (Input::TouchCount() > 0 || Input::GetMouseButton(0)) lastEvent = now;
  const bool quiet = paced_ && !(script_ && !script_->Finished()) &&
                     double(now - lastEvent) >= kQuietAfterSeconds * double(SDL_GetPerformanceFrequency());
  const bool due = (frames_ - 1) % settings().renderInterval == 0 && !(quiet && frames_ % 2 == 1);
  if (!shots_.empty() || due) draw(shots_, false);
  frameStats().Count(lastFrameStart_, framesDrawn_ != drawnBefore);
  pace();
  return !last;
}

bool App::endsAfterThisFrame() const {
  if (settings().quit) return true;
  if (script_ && script_->Failed()) return true;  // a road whose toy is gone: the log said which element
  if (options_.frames) return frames_ >= *options_.frames;
  // A headless run with a script and no frame count is over when the script is.
  return options_.headless && script_ && script_->Finished();
}

// ---- [Events] ----

void App::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    unchangedFrames = 0;
    lastEvent = SDL_GetPerformanceCounter();
    HandleEvent(event);
  }
}

void App::HandleEvent(const SDL_Event& event) {
  // Input sees every event first, including those that pause or quit below.
  Input::HandleEvent(event);
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      setPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          setPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          setPaused(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:  // Input takes the new size; the renderer letterboxes to it
        case SDL_WINDOWEVENT_EXPOSED:
          // The window's contents may be lost although the scene is the same, and draw would skip
          // such a frame as unchanged.
          RequestRender();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// Only flags, silences and notifies; RunFrame does not look at paused_, so frames go on.
void App::setPaused(bool paused) {
  // One switch to the background can bring several events, such as focus lost and then minimised;
  // the hooks run only for the first.
  if (paused == paused_) return;
  paused_ = paused;
  // Like a phone, the game falls silent in the background.
  if (const auto mixer = Audio::CurrentMixer()) mixer->SetPaused(paused);
  Log::Info(paused ? "[App] Pause" : "[App] Resume");
  OnApplicationPause().Run(paused);
}

// ---- [Drawing] ----

void App::draw(const std::vector<std::string>& screenshots, bool force) {
  const int width = window_->DrawableWidth(), height = window_->DrawableHeight();
  renderer_->BeginFrame(width, height);
  SceneSubmission submission = SceneRendering::Submit(*renderer_);
  OnDraw().Run(*renderer_, submission.signature);
  submission.signature.Mix(width);
  submission.signature.Mix(height);

  // A frame that would look exactly like the last one is not drawn again.
  const bool changed = force || !screenshots.empty() || settings().renderRequested || !lastDrawn_ ||
                       *lastDrawn_ != submission.signature;
  unchangedFrames = changed ? 0 : unchangedFrames + 1;
  if (!changed) return;
  if (submission.windowCameras == 0) {
    // Nothing clears the window then: show black rather than whatever the buffer held.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  renderer_->EndFrame();
  for (const std::string& file : screenshots)
    if (!window_->SaveScreenshot(file)) failed_ = true;
  window_->Present();
  StartupTimes::Presented();
  boundFramesInFlight();
  ++framesDrawn_;
  lastDrawn_ = submission.signature;
  settings().renderRequested = false;
}

// ---- [Pacing] ----

// A present need not wait for the GPU (the offscreen one never does), and the driver then keeps every
// frame's commands queued: memory grows without end. Waiting on the previous frame's fence keeps at most
// two frames in flight.
void App::boundFramesInFlight() {
  GLsync previous = static_cast<GLsync>(frameFence_);
  frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (!previous) return;
  constexpr GLuint64 kMaxWaitNs = 2'000'000'000;
  if (glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kMaxWaitNs) == GL_WAIT_FAILED)
    Log::Warning("[App] Waiting for the last frame's drawing failed");
  glDeleteSync(previous);
}

void App::pace() {
  const int fps = settings().targetFrameRate;
  if (!paced_ || fps <= 0) {
    nextDeadline_ = 0;
    return;
  }
  // Vertical sync is off: sleep away what is left of the frame. Deadlines follow each other, so the rate
  // holds on average even though a sleep can wake a little early.
  // A script's taps and waits keep their timing, so it plays at the full rate.
  const bool idle = unchangedFrames >= kIdleAfterFrames && !(script_ && !script_->Finished());
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t period = frequency / uint64_t(idle ? std::min(fps, kIdleFrameRate) : fps);
  if (nextDeadline_ == 0) nextDeadline_ = lastFrameStart_;
  nextDeadline_ += period;
  const uint64_t now = SDL_GetPerformanceCounter();
  if (now >= nextDeadline_) {
    if (now - nextDeadline_ > period) nextDeadline_ = now;  // far behind: do not rush to catch up
    return;
  }
  const Uint32 ms = Uint32((nextDeadline_ - now) * 1000 / frequency);
  // An idle window wakes for the first event, so a touch is answered at once; the offscreen driver cannot
  // wait on events (SDL would poll it every millisecond) and has none but the script's anyway.
  if (idle && !options_.headless) {
    if (SDL_WaitEventTimeout(nullptr, int(ms)) == 1) nextDeadline_ = 0;
  } else {
    SDL_Delay(ms);
  }
}

}  // namespace Kestrune::Engine
