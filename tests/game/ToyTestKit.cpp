/*
 * Opens a toy's scene on a headless App and drives it frame by frame as a player would. Open
 * clears away the previous run, makes a fresh data folder and then either loads the scene directly
 * or starts the whole client and enters the toy from its level list. Touches and keys are pushed
 * as SDL events and take effect when a later frame runs, while hooks added by the constructor
 * record the sounds, vibrations and videos asked for. Much of the state involved is static to the
 * process, so close puts it back in a set order before the next Open and at the end of the test.
 */
#include "ToyTestKit.h"

#include <stdlib.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <system_error>

#include "audio/AudioManager.h"
#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModGame.h"
#include "client/ModLevel.h"
#include "client/ModLocalization.h"
#include "client/ModSystem.h"
#include "client/ModVesk.h"
#include "effect/EffectManager.h"
#include "engine/components/CameraComponent.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/input/TouchEvents.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screenshots.h"
#include "framework/Launcher.h"
#include "framework/WindowManager.h"
#include "game/ToyKit.h"
#include "sdk/DesktopSdk.h"
#include "ui/common/ClientUiShell.h"
#include "ui/startup/LaunchScene.h"

namespace Kestrune::Game::Testing {
namespace {

using GameClient::Client;

// Start-up on the stand-in: the splash and the loading screen take a few seconds of game time.
constexpr int kStartFrames = 60 * 30;

// Searches breadth first with the roots of all loaded scenes queued ahead of their children, so of
// several objects with the same name the one nearest a root is returned. Null when none matches.
Engine::GameObject* findNamed(std::string_view name) {
  std::deque<Engine::Transform*> open;
  for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes())
    for (Engine::GameObject* root : scene->RootObjects()) open.push_back(&root->transform());
  while (!open.empty()) {
    Engine::Transform* at = open.front();
    open.pop_front();
    if (at->gameObject().Name() == name) return &at->gameObject();
    for (int i = 0; i < at->ChildCount(); ++i) open.push_back(at->GetChild(i));
  }
  return nullptr;
}

}  // namespace

// ---- [Running] ----

ToyTest::ToyTest() {
  // The three recorders capture this, so the destructor has to take them off before the vectors
  // they fill are gone.
  soundHook_ = OnSound().Add([this](const std::string& path) { sounds.push_back(path); });
  vibrateHook_ = OnVibrate().Add([this](int ms) { vibrations.push_back(ms); });
  videoHook_ = OnVideo().Add([this](const std::string& placement) { videos.push_back(placement); });
}

// Closing comes before the recorders are removed, so what the toy asks for while the App quits is
// still recorded.
ToyTest::~ToyTest() {
  close();
  OnSound().Remove(soundHook_);
  OnVibrate().Remove(vibrateHook_);
  OnVideo().Remove(videoHook_);
}

// Runs at the start of Open and again from the destructor, so it must also work when nothing was
// opened or when an Open stopped halfway.
void ToyTest::close() {
  // The App goes first: its quit still reaches the client and the hooks below.
  app.reset();
  // A borrowed pointer to a component, dropped along with the App it was running in.
  client_ = nullptr;
  Engine::FrameHooks::OnModuleUpdate().Remove(tickHook_);
  Engine::FrameHooks::OnRender().Remove(drawHook_);
  // DrawEvery adds its hook only while this is 0, so without the reset the next run would get no
  // hook.
  drawHook_ = 0;
  drawEvery_ = 1;
  Engine::App::OnApplicationQuit().Remove(quitHook_);
  tickHook_ = quitHook_ = 0;
  if (sdk_) {
    GameUI::UninstallClientUi();
    GameClient::ModVesk::SetNativeSdk(nullptr);
    GameClient::ModLocalization::SetLanguageCode("");
    sdk_.reset();
  }
  SetVideoAnswer(VideoAnswer{});
  waitingVideos_.reset();
  // Input and the render interval are static: without these resets a tilt or a switched-off
  // multi-touch could carry over into the next test.
  Engine::Input::Reset();
  Engine::Input::SetMultiTouchEnabled(true);
  Engine::App::SetRenderInterval(1);
  // The folder goes after the App, so files written during the quit are removed too. The
  // error-code overload keeps a file system error from throwing out of the destructor, and
  // clearing the path makes a second close skip this.
  if (!dataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    dataDir_.clear();
  }
}

void ToyTest::Open(const std::string& scene, ToyOpen how) {
  close();
  scene_ = scene;
  // A failed ASSERT only returns from here and leaves the App unmade, and Frames uses it without a
  // check, so callers wrap Open in ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(Engine::SceneRegistry::CanLoad(scene)) << "no scene registers as " << scene;
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-toy-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  // mkdtemp has replaced the X's in place, so the string now names the real folder. It is stored
  // only after success, so close does not try to remove a folder that was not made.
  dataDir_ = pattern;
  // A new process reads the preferences from its file: forget what this one holds in memory.
  Engine::Paths::SetDataDir(dataDir_ / "elsewhere");
  // The answer is not used. The call has to stay between the two SetDataDir calls, so that the
  // preferences are touched while the path points elsewhere.
  Engine::PlayerPrefs::HasKey("");
  Engine::Paths::SetDataDir(dataDir_);
  if (how.withClient) {
    openWithClient(scene, how);
    return;
  }
  AnswerVideos(Video::Watched);
  Engine::LaunchOptions options;
  options.headless = true;
  options.scene = scene;
  options.fixedDt = kStep;
  options.seed = how.seed;
  options.assetDir = KESTRUNE_ASSET_DIR;
  options.dataDir = dataDir_.string();
  app = std::make_unique<Engine::App>(options);
  // The scene loads at the end of the first frame; the next ones start it and lay it out.
  Frames(3);
  ASSERT_NE(Engine::SceneManager::ActiveScene(), nullptr);
  ASSERT_EQ(Engine::SceneManager::ActiveScene()->Name(), scene);
  DrawEvery(kDrawEvery);
}

void ToyTest::openWithClient(const std::string& scene, const ToyOpen& how) {
  // Language, SDK, its files and the data folder are settled before the App is made; the hooks,
  // the client and its UI follow, and only then is the launcher started.
  GameClient::ModLocalization::SetLanguageCode(how.lang);
  sdk_ = std::make_shared<Sdk::DesktopSdk>();
  sdk_->SetMode(Sdk::SdkMode::Auto);
  sdk_->SetAnalyticsLogFile(dataDir_ / "analytics.log");
  // Interstitials are paced by wall-clock seconds: hold them back, so a run does not depend on the machine.
  std::ofstream(dataDir_ / "remote-config.json") << R"({"is_time": 86400, "is_level": 1000})";
  sdk_->SetRemoteConfigFile(dataDir_ / "remote-config.json");
  GameClient::ModVesk::SetNativeSdk(sdk_);

  Engine::LaunchOptions options;
  options.headless = true;
  options.scene = GameUI::LaunchSceneName;
  options.fixedDt = kStep;
  options.seed = how.seed;
  options.lang = how.lang;
  options.assetDir = KESTRUNE_ASSET_DIR;
  options.dataDir = dataDir_.string();
  app = std::make_unique<Engine::App>(options);
  tickHook_ = Engine::FrameHooks::OnModuleUpdate().Add([sdk = sdk_] { sdk->Tick(kStep); });
  // Looks the client up at quit time instead of capturing it, so a client that is already gone is
  // skipped.
  quitHook_ = Engine::App::OnApplicationQuit().Add([] {
    if (Client* c = Client::Inst()) c->OnApplicationQuit();
  });
  client_ = Engine::GameObject::Create("Client")->AddComponent<Client>();
  client_->SetWindowLoader(Framework::WindowManager::Create().AllWindowsLoader());
  GameUI::InstallClientUi();
  Audio::AudioManager::Create().PlayRandomMusic();
  Effect::EffectManager::Create();
  Frames();
  // The start-up's pictures are not under test: drawing them all would be most of its cost.
  DrawEvery(8);
  ASSERT_TRUE(Framework::Launcher::Start());
  // The list counts as reached once Main is open and Start has closed; a missing window manager
  // means not yet. The limit is 60 * 30 = 1800 frames, 30 seconds of game time.
  ASSERT_TRUE(FramesUntil(
      [] {
        auto* windows = Framework::WindowManager::Inst();
        return windows && windows->IsOpen(GameClient::WindowEnum::Main) &&
               !windows->IsOpen(GameClient::WindowEnum::Start);
      },
      kStartFrames))
      << "the game did not reach its level list";

  GameClient::LevelInfo* level = nullptr;
  // There is no break, so if several rows name the same scene the last one visited is started.
  for (const auto& [id, row] : client_->Level->LevelDatas)
    if (row.SceneName == scene) level = client_->Level->GetLevel(id);
  ASSERT_NE(level, nullptr) << "no level of the table opens " << scene;
  client_->Game->StartGame(*level);
  ASSERT_TRUE(FramesUntil([&] {
    const Engine::Scene* active = Engine::SceneManager::ActiveScene();
    return active && active->Name() == scene;
  })) << "the list did not start "
      << scene;
  Seconds(1.0f);  // the fade out of the list and into the toy
  DrawEvery(kDrawEvery);
  Frames();
}

void ToyTest::Frames(int count) {
  for (int i = 0; i < count; ++i) app->RunFrame();
}

void ToyTest::DrawEvery(int frames) {
  drawEvery_ = std::max(frames, 1);
  Engine::App::SetRenderInterval(drawEvery_);
  // Added once per run. It reads drawEvery_ anew in each frame, so later calls change the interval
  // without a second hook, and at 1 it does nothing.
  if (drawEvery_ > 1 && !drawHook_) {
    // The game's on-demand rendering (the client, effects that want every frame) sets the interval during
    // the frame; this comes last, before the App decides whether to draw.
    drawHook_ = Engine::FrameHooks::OnRender().Add([this] {
      if (drawEvery_ > 1) Engine::App::SetRenderInterval(drawEvery_);
    });
  }
  // Back at 1 the hook no longer overrides the client, so the client's own on-demand rendering is
  // set to draw every frame as well.
  if (drawEvery_ == 1 && client_ && client_->System)
    client_->System->ResetDemandRendering(1, GameClient::ModSystem::defaultFpsTimeInterval);
}

int64_t ToyTest::FramesRun() const { return app ? app->FramesRun() : 0; }

// ---- [Finding] ----

Engine::GameObject* ToyTest::Find(std::string_view pathOrName) const {
  // Earlier places hide later ones: loaded scenes in their order, then the window layers from
  // bottom to top, then the search by bare name.
  for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes())
    if (Engine::GameObject* found = scene->Find(pathOrName)) return found;
  // Windows live under the window manager's layers, a few levels below their scene's root.
  if (auto* windows = Framework::WindowManager::Inst())
    for (Framework::UILayer layer : {Framework::UILayer::Bottom, Framework::UILayer::Center, Framework::UILayer::Top})
      if (Engine::Transform* found = windows->Layer(layer).Find(pathOrName)) return &found->gameObject();
  return findNamed(pathOrName);
}

glm::vec2 ToyTest::CanvasOf(const Engine::GameObject& object) const {
  // An element under a canvas is aimed at by the middle of its screen rectangle, wherever its
  // pivot is. Anything else, including a RectTransform outside a canvas, goes through the camera
  // by its world position.
  if (const auto* rect = object.GetComponent<Engine::UI::RectTransform>(); rect && Engine::UI::CanvasOf(object.transform())) {
    const Engine::Rect r = Engine::UI::ScreenRectOf(*rect);
    return CanvasOfScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  }
  return CanvasOf(object.transform().Position());
}

glm::vec2 ToyTest::CanvasOf(std::string_view pathOrName) const {
  const Engine::GameObject* object = Find(pathOrName);
  EXPECT_NE(object, nullptr) << "nothing is called " << pathOrName;
  // The middle of the 1080 x 1920 reference, so the test can go on after the failure is noted.
  return object ? CanvasOf(*object) : glm::vec2(540.0f, 960.0f);
}

glm::vec2 ToyTest::CanvasOf(glm::vec3 world) const {
  const Engine::CameraComponent* camera = Engine::CameraComponent::Main();
  EXPECT_NE(camera, nullptr) << "the toy has no main camera";
  if (!camera) return {540.0f, 960.0f};
  return CanvasOfScreen(glm::vec2(camera->WorldToScreenPoint(world)));
}

glm::vec3 ToyTest::WorldOf(glm::vec2 canvasPoint, float z) const {
  const Engine::CameraComponent* camera = Engine::CameraComponent::Main();
  EXPECT_NE(camera, nullptr) << "the toy has no main camera";
  if (!camera) return {};
  // The depth is the distance from the camera along z: for a camera at z = -10 and the plane z = 0
  // it is 10.
  const float depth = z - camera->transform().Position().z;
  return camera->ScreenToWorldPoint({ScreenOfCanvas(canvasPoint), depth});
}

glm::vec2 ToyTest::CanvasOfScreen(glm::vec2 screenPixels) {
  // Both axes scale by height alone: on a screen 960 pixels high the factor is 2, and (270, 480)
  // becomes (540, 960).
  return screenPixels * (1920.0f / float(Engine::Input::ScreenHeight()));
}

glm::vec2 ToyTest::ScreenOfCanvas(glm::vec2 canvasPoint) { return Engine::Testing::CanvasToScreen(canvasPoint); }

// ---- [Fingers] ----

void ToyTest::Down(glm::vec2 canvasPoint, int finger) {
  // Remembered because a lift is sent with a position too, and Up takes no point. The array has 11
  // slots, so the finger number must not exceed 10.
  fingerAt_[finger] = canvasPoint;
  Engine::Testing::PushFinger(SDL_FINGERDOWN, ScreenOfCanvas(canvasPoint), finger);
}

void ToyTest::Move(glm::vec2 canvasPoint, int finger) {
  fingerAt_[finger] = canvasPoint;
  Engine::Testing::PushFinger(SDL_FINGERMOTION, ScreenOfCanvas(canvasPoint), finger);
}

void ToyTest::Up(int finger) { Engine::Testing::PushFinger(SDL_FINGERUP, ScreenOfCanvas(fingerAt_[finger]), finger); }

void ToyTest::Tap(glm::vec2 canvasPoint, int finger) {
  Down(canvasPoint, finger);
  // Puts the press and the release in different frames.
  Frames();
  Up(finger);
  Frames();
}

void ToyTest::Hold(glm::vec2 canvasPoint, float seconds, int finger) {
  Down(canvasPoint, finger);
  // Rounded to whole frames, so 0.5 holds for 30; at 0 the press and the release land in the same
  // frame.
  Seconds(seconds);
  Up(finger);
  Frames();
}

void ToyTest::Drag(glm::vec2 from, glm::vec2 to, int frames, bool hold, int finger) {
  Down(from, finger);
  Frames();
  // With 4 frames from x = 0 to 100 the finger visits 25, 50, 75 and 100, so the last move lands
  // exactly on `to`. With 0 frames it does not move and lifts at `from`.
  for (int i = 1; i <= frames; ++i) {
    Move(glm::mix(from, to, float(i) / float(std::max(frames, 1))), finger);
    Frames();
  }
  if (hold) return;
  Up(finger);
  Frames();
}

void ToyTest::TwoFingers(glm::vec2 from1, glm::vec2 to1, glm::vec2 from2, glm::vec2 to2, int frames) {
  // Both presses are queued before a frame runs, so the toy sees the two fingers arrive together;
  // the moves and the lifts are paired in the same way.
  Down(from1, 1);
  Down(from2, 2);
  Frames();
  for (int i = 1; i <= frames; ++i) {
    const float t = float(i) / float(std::max(frames, 1));
    Move(glm::mix(from1, to1, t), 1);
    Move(glm::mix(from2, to2, t), 2);
    Frames();
  }
  Up(1);
  Up(2);
  Frames();
}

void ToyTest::PressKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  // SDL copies the event into its queue, so the same one can be changed and pushed again. No frame
  // is run here: the caller runs one for the key to arrive.
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

// ---- [Phone] ----

void ToyTest::Tilt(glm::vec2 gravity) { Engine::Input::SetTilt(gravity); }

void ToyTest::Shake() { Engine::Input::Shake(); }

void ToyTest::PauseApp() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  // Handed straight to the App instead of being queued, so the change is handled before the next
  // frame starts.
  app->HandleEvent(e);
  Frames();
}

void ToyTest::ResumeApp() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  app->HandleEvent(e);
  Frames();
}

int ToyTest::Count(std::string_view sound) const {
  return int(std::count(sounds.begin(), sounds.end(), sound));
}

// ---- [Videos] ----

void ToyTest::AnswerVideos(Video answer) {
  // Ends a hold: videos still in the queue are forgotten without an answer.
  waitingVideos_.reset();
  if (sdk_)
    sdk_->SetMode(answer == Video::Watched ? Sdk::SdkMode::Auto : Sdk::SdkMode::Deny);
  else
    SetVideoAnswer(answer == Video::Watched);
}

void ToyTest::HoldVideos() {
  waitingVideos_ = std::make_shared<std::deque<std::function<void(bool)>>>();
  // With the client the stand-in shows the video on its overlay until the player answers it.
  if (sdk_) {
    sdk_->SetMode(Sdk::SdkMode::Normal);
    return;
  }
  // The answer shares the queue instead of capturing this, so the queue exists for as long as the
  // answer does.
  SetVideoAnswer([waiting = waitingVideos_](const std::string&, VideoFinish finish) {
    waiting->push_back(std::move(finish));
  });
}

int ToyTest::WaitingVideos() const {
  // With the client this tells whether a full-screen ad is showing, so the count is at most 1.
  if (sdk_) return sdk_->Ads().FullScreen() ? 1 : 0;
  return waitingVideos_ ? int(waitingVideos_->size()) : 0;
}

void ToyTest::FinishVideo(Video answer) {
  ASSERT_GT(WaitingVideos(), 0) << "no video is waiting for an answer";
  if (sdk_) {
    if (answer == Video::Watched)
      sdk_->Ads().Finish();
    else
      sdk_->Ads().Close();
    Frames(2);  // the stand-in answers on its next tick
    return;
  }
  // Taken off the queue before it is called, because the callback may ask for another video and
  // change the queue.
  std::function<void(bool)> finish = std::move(waitingVideos_->front());
  waitingVideos_->pop_front();
  finish(answer == Video::Watched);
  Frames();
}

// ---- [Pictures] ----

Picture ToyTest::Shot() { return Engine::UI::Testing::DrawnPicture(*app); }

Engine::Color ToyTest::ColorAt(const Picture& shot, glm::vec2 canvasPoint) {
  // Canvas y runs up and picture rows run down, hence the flip. In a picture 960 high, canvas y =
  // 1920 gives 959 - 960 = -1, which the clamp brings back to row 0.
  const glm::vec2 p = canvasPoint * (float(shot.height) / 1920.0f);
  const int x = std::clamp(int(p.x), 0, shot.width - 1);
  const int y = std::clamp(shot.height - 1 - int(p.y), 0, shot.height - 1);
  return shot.PixelColor(x, y);
}

bool ToyTest::Keep(const Picture& shot, const std::string& name) {
  return Engine::SavePng(shot, std::filesystem::current_path() / (name + ".png"));
}

}  // namespace Kestrune::Game::Testing

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its caches until the process ends; run by hand, outside ctest's suppression file too.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
