// What the window tests share: the game started as the program starts it (the first scene, the launcher,
// the start window, the main window) in a headless App with a fixed 0.05 s step, on a fresh data folder and
// the desktop SDK stand-in behind a recorder, then a plain scene behind the windows. Buttons are pressed in
// code or tapped with a finger at their place on the canvas (the 1080 x 1920 reference, y up).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "client/ServicesTestKit.h"
#include "client/Client.h"
#include "client/ClientUi.h"
#include "engine/app/App.h"
#include "engine/render/Image.h"
#include "engine/ui/Screenshots.h"
#include "engine/ui/Text.h"
#include "framework/UIWindow.h"
#include "framework/WindowManager.h"
#include "plugin/json/JObject.h"
#include "plugin/util/DateTime.h"

namespace Kestrune::GameUI::Testing {

using GameClient::Client;
using GameClient::ScreenViewEnum;
using GameClient::WindowEnum;
using GameClient::Testing::SdkRecorder;

// The plain scene's background, behind every window.
inline constexpr Engine::Color kBackdrop{0.62f, 0.74f, 0.82f, 1.0f};

class WindowsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.05f;

  void SetUp() override;
  void TearDown() override;

  struct LaunchOptions {
    std::string lang;
    // Changes the stand-in's start-up configuration (the SDK's layer of the game's configuration).
    std::function<void(Plugin::Json::JObject&)> nativeConfig;
  };
  // Starts the game on the stand-in in Auto mode until the main window is up, then puts the plain scene
  // behind the windows, closes the main window and leaves the SDK calls made so far behind.
  void Launch(LaunchOptions options = {});
  // Ends the App as the program ends (quit hooks included); the data folder stays for the next Launch.
  void Quit();

  void Frames(int count = 1);
  void Seconds(float seconds) { Frames(int(seconds / kStep + 0.5f)); }
  template <typename Condition>
  bool FramesUntil(Condition condition, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Frames();
    }
    return condition();
  }

  Framework::WindowManager& Windows() const;
  template <typename T>
  T& Show(WindowEnum id, const Framework::WindowMessage& message = {}) {
    auto* window = dynamic_cast<T*>(Windows().ShowWindow(id, message, Framework::UILayer::Bottom));
    EXPECT_NE(window, nullptr);
    Frames();
    return *window;
  }
  template <typename T>
  T* Get(WindowEnum id) const {
    return dynamic_cast<T*>(Windows().GetWindow(id));
  }
  bool IsOpen(WindowEnum id) const { return Windows().IsOpen(id); }
  // The toy screen entered as a game starts it, without a toy scene.
  void EnterGame();

  // A code tap of the button at path below the window (nothing while it is not interactable), and a frame.
  void Press(const Framework::UIComponent& window, std::string_view path);
  // A finger down and up at a canvas point, a frame each.
  void Tap(glm::vec2 canvasPoint);
  // Where an element's centre is on the canvas.
  glm::vec2 CanvasPoint(const Engine::Transform& element) const;
  // The UI objects under a canvas point, nearest first.
  std::vector<Engine::GameObject*> UiAt(glm::vec2 canvasPoint) const;

  Engine::Image Shot();
  static Engine::Color ColorAt(const Engine::Image& shot, glm::vec2 canvasPoint);
  // Next to the test program, for a person to look at.
  static void Keep(const Engine::Image& shot, const std::string& name);

  Client& client() const { return *client_; }
  const Plugin::Util::DateTime& Now() const { return now_; }
  // The texts of the common tips on screen.
  std::vector<std::string> Tips() const;

  std::shared_ptr<Sdk::DesktopSdk> desktop;
  std::shared_ptr<SdkRecorder> sdk;

 private:
  std::filesystem::path dataDir_;
  Plugin::Util::DateTime now_;
  std::unique_ptr<Engine::App> app_;
  Engine::HookList<>::Handle tick_ = 0;
  Engine::HookList<>::Handle quit_ = 0;
  Client* client_ = nullptr;
};

// Laid out in its box: no glyph missing and nothing running over it.
::testing::AssertionResult FitsItsBox(Engine::UI::Text& text);
using Engine::UI::Testing::ColorNear;
// Perceived brightness, 0…1.
float Brightness(const Engine::Color& color);

}  // namespace Kestrune::GameUI::Testing
