// The scene-test fixture every toy's tests use: a toy's scene opened by name on a headless App stepping a
// fixed 1/60 s with a seeded random source, fingers put down on canvas points, world points or named
// elements, the phone tilted and shaken, and what the toy asked the game for (sounds, buzzes, videos).
//
// A test reads like a player's story:
//
//   class BubbleWrapTest : public Game::Testing::ToyTest {};
//   TEST_F(BubbleWrapTest, ABubbleTappedPopsOnce) {
//     ASSERT_NO_FATAL_FAILURE(Open("BubbleWrap"));
//     Tap("Canvas/Content/Sheet/Bubble3");      // a named element, found by its path or its name
//     Seconds(0.5f);
//     EXPECT_EQ(Count("Audio/Toy/Pop"), 1);
//     EXPECT_EQ(vibrations, std::vector<int>{10});
//   }
//   TEST_F(BubbleWrapTest, ANewSheetNeedsAWatchedVideo) {
//     ASSERT_NO_FATAL_FAILURE(Open("BubbleWrap"));
//     AnswerVideos(Video::Refused);
//     Tap("BtnNewSheet");
//     EXPECT_EQ(videos, std::vector<std::string>{"BubbleWrap_Sheet"});
//   }
//
// Points are canvas points: the 1080 x 1920 reference screen with y up from the bottom-left, as the toys lay
// themselves out; CanvasOf turns world points (through the toy's main camera) and elements into them.
// Open runs the toy bare (just its scene) unless `withClient` is set: then the game starts as a player
// meets it, on a fresh data folder with the desktop SDK stand-in, and the toy is entered from the level
// list with the in-game bar over it (its records in ModGame, its videos through the ad module).
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookList.h"

namespace Kestrune::GameClient {
class Client;
}
namespace Kestrune::Sdk {
class DesktopSdk;
}

namespace Kestrune::Game::Testing {

// A screenshot, rows from the top.
using Picture = Engine::Image;

struct ToyOpen {
  uint64_t seed = 1;
  bool withClient = false;  // the whole game around the toy: client, SDK stand-in, list start, in-game bar
  std::string lang;         // as --lang: "", "en", "zh-Hans", "zh-Hant"
};

// The errors logged while it lives (warnings and errors still go to standard error, the rest is dropped);
// the default log comes back when it goes. For "nothing went wrong" checks over a long run.
class LoggedErrors {
 public:
  LoggedErrors() {
    Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
      if (level == Engine::LogLevel::Error) errors.emplace_back(text);
      if (level >= Engine::LogLevel::Warning) std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    });
  }
  ~LoggedErrors() { Engine::Log::SetSink({}); }
  LoggedErrors(const LoggedErrors&) = delete;
  LoggedErrors& operator=(const LoggedErrors&) = delete;

  std::vector<std::string> errors;
};

// How a rewarded video the toy asks for ends: watched to the end, or closed early.
enum class Video { Watched, Refused };

class ToyTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  ToyTest();
  ~ToyTest() override;

  // ---- [Running] ----
  // Opens the scene and runs until it is awake and laid out. Fails (fatally) for an unregistered scene or,
  // with the client, a game that never reaches the toy.
  void Open(const std::string& scene, ToyOpen how = {});
  void Open(const std::string& scene, uint64_t seed) {
    ToyOpen how;
    how.seed = seed;
    Open(scene, how);
  }
  void Frames(int count = 1);
  void Seconds(float seconds) { Frames(int(seconds / kStep + 0.5f)); }
  // Frames until the condition holds (checked before each frame); false when `limit` frames did not do it.
  template <typename Condition>
  bool FramesUntil(Condition condition, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Frames();
    }
    return condition();
  }
  // Draws only every n-th frame from now on (1: every frame), for long runs where the picture is not under
  // test; with the client this holds the game's own on-demand rendering at n too. A toy opens drawing every
  // kDrawEvery-th frame: drawing is most of a frame's cost under the sanitizers, and Shot() draws the
  // picture it returns itself.
  static constexpr int kDrawEvery = 4;
  void DrawEvery(int frames);
  const std::string& SceneName() const { return scene_; }
  int64_t FramesRun() const;

  // ---- [Finding] ----
  // A path in the toy's scene ("Canvas/Content/BtnUndo"), then in the objects kept across scenes (the
  // windows, with the client), then the first object anywhere with that name; null when there is none.
  Engine::GameObject* Find(std::string_view pathOrName) const;
  template <typename T>
  T* Find(std::string_view pathOrName) const {
    Engine::GameObject* object = Find(pathOrName);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Where a UI element's centre shows, or a world object's position through the toy's main camera.
  glm::vec2 CanvasOf(const Engine::GameObject& object) const;
  glm::vec2 CanvasOf(std::string_view pathOrName) const;  // fails the test (not fatally) when it is missing
  glm::vec2 CanvasOf(glm::vec3 world) const;
  // And back: the world point under a canvas point on the plane z = `z` (the main camera looks along z).
  glm::vec3 WorldOf(glm::vec2 canvasPoint, float z = 0.0f) const;
  static glm::vec2 CanvasOfScreen(glm::vec2 screenPixels);
  static glm::vec2 ScreenOfCanvas(glm::vec2 canvasPoint);

  // ---- [Fingers] ----
  // Each lands in the App's next frame, as a touch screen's events do. Fingers 1 to 10.
  void Down(glm::vec2 canvasPoint, int finger = 1);
  void Move(glm::vec2 canvasPoint, int finger = 1);
  void Up(int finger = 1);
  // Down, a frame, up, a frame.
  void Tap(glm::vec2 canvasPoint, int finger = 1);
  void Tap(std::string_view element) { Tap(CanvasOf(element)); }
  void TapWorld(glm::vec3 world) { Tap(CanvasOf(world)); }
  // Down, held for `seconds`, up.
  void Hold(glm::vec2 canvasPoint, float seconds, int finger = 1);
  // Down at `from`, moving evenly to `to` over `frames` frames (one move a frame), then up unless `hold`.
  void Drag(glm::vec2 from, glm::vec2 to, int frames = 10, bool hold = false, int finger = 1);
  void Drag(std::string_view element, glm::vec2 to, int frames = 10, bool hold = false) {
    Drag(CanvasOf(element), to, frames, hold);
  }
  void DragWorld(glm::vec3 from, glm::vec3 to, int frames = 10, bool hold = false) {
    Drag(CanvasOf(from), CanvasOf(to), frames, hold);
  }
  // Fingers 1 and 2 down together, moving evenly (a pinch, a spread, a two-finger swipe), then both up.
  void TwoFingers(glm::vec2 from1, glm::vec2 to1, glm::vec2 from2, glm::vec2 to2, int frames = 10);
  void PressKey(SDL_Keycode key);

  // ---- [Phone] ----
  // Gravity's pull in g: (0, -1) upright, (-1, 0) on its left side, (0, 0) flat. Stays until changed.
  static void Tilt(glm::vec2 gravity);
  // A hard shake (Input::kShakeSeconds of large acceleration on top of the tilt).
  static void Shake();
  // The application to the background (a call, the home button) and back, as the window reports it.
  void PauseApp();
  void ResumeApp();

  // ---- [What the toy asked for] ----
  // In order, from the moment Open was called.
  std::vector<std::string> sounds;  // clip paths or names, one-shot sounds and voices
  std::vector<int> vibrations;      // milliseconds
  int Count(std::string_view sound) const;

  // ---- [Videos] ----
  // The placements of the rewarded videos asked for, in order. Unless told otherwise every video is
  // watched to the end at once (with the client, the SDK stand-in plays it in its Auto mode).
  std::vector<std::string> videos;
  // How the videos asked for from now on end, at once.
  void AnswerVideos(Video answer);
  // Videos asked for from now on wait, as a player still watching, until FinishVideo ends the oldest one
  // (and runs a frame); it fails the test when none waits.
  void HoldVideos();
  void FinishVideo(Video answer);
  int WaitingVideos() const;

  // ---- [Pictures] ----
  // The window's picture as it would be presented this frame, and a canvas point's colour in it.
  Picture Shot();
  static Engine::Color ColorAt(const Picture& shot, glm::vec2 canvasPoint);
  // Near the test program, named after the test, for a person to look at; false when it can not be written.
  static bool Keep(const Picture& shot, const std::string& name);

  // ---- [The game around the toy] ----
  // Null unless opened with the client.
  GameClient::Client* client() const { return client_; }
  // The stand-in the client talks to: what its dialogs and ads show.
  Sdk::DesktopSdk* sdk() const { return sdk_.get(); }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  std::unique_ptr<Engine::App> app;

 private:
  void openWithClient(const std::string& scene, const ToyOpen& how);
  void close();

  std::string scene_;
  std::filesystem::path dataDir_;
  std::shared_ptr<Sdk::DesktopSdk> sdk_;
  GameClient::Client* client_ = nullptr;
  glm::vec2 fingerAt_[11]{};
  Engine::HookList<const std::string&>::Handle soundHook_ = 0;
  Engine::HookList<int>::Handle vibrateHook_ = 0;
  Engine::HookList<const std::string&>::Handle videoHook_ = 0;
  std::shared_ptr<std::deque<std::function<void(bool)>>> waitingVideos_;
  Engine::HookList<>::Handle tickHook_ = 0;
  Engine::HookList<>::Handle quitHook_ = 0;
  Engine::HookList<>::Handle drawHook_ = 0;
  int drawEvery_ = 1;
};

}  // namespace Kestrune::Game::Testing
