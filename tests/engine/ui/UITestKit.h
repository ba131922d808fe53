// What the UI tests share: a headless App stepping fixed 1/60 s frames over a scene the test builds, and
// fingers put down, moved and lifted at canvas points (the 1080 x 1920 reference, y up), as a person's
// touches arrive through SDL.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Image.h"
#include "engine/ui/Screenshots.h"

namespace Kestrune::Engine::UI::Testing {

// A screenshot; the name Image belongs to the UI's image here.
using Picture = Engine::Image;

class UIAppTest : public ::testing::Test {
 protected:
  ~UIAppTest() override;

  // Ends the App when the returned guard goes: made after the locals a test's listeners write to, it ends
  // the App (whose quit still reaches those listeners) before they go.
  struct Stopper {
    UIAppTest& test;
    ~Stopper() { test.app.reset(); }
  };
  Stopper StopAtEnd() { return {*this}; }

  // Starts the App on a scene made by `build` and runs until it is awake and laid out.
  void Start(std::function<void()> build, LaunchOptions options = {});
  void Frames(int count = 1);

  // Canvas points to screen pixels of the window.
  static glm::vec2 Screen(glm::vec2 canvasPoint);
  void Down(glm::vec2 canvasPoint, int finger = 1);
  void Move(glm::vec2 canvasPoint, int finger = 1);
  void Up(int finger = 1);
  // Down, a frame, up, and a frame for the events to land.
  void Tap(glm::vec2 canvasPoint, int finger = 1);
  // Down at `from`, moving evenly to `to` over `frames` frames, then up unless `hold`.
  void Drag(glm::vec2 from, glm::vec2 to, int frames, bool hold = false, int finger = 1);
  // SDL text input as an input method sends it (committed text, composition, editing keys).
  void TypeText(const std::string& text);
  void Compose(const std::string& text);
  void PressKey(SDL_Keycode key);

  // The window's picture after drawing this frame (rows from the top), and a canvas point's colour in it.
  Picture Shot();
  static Color ColorAt(const Picture& shot, glm::vec2 canvasPoint);

  std::unique_ptr<App> app;

 private:
  glm::vec2 fingerAt_[11]{};
};

}  // namespace Kestrune::Engine::UI::Testing
