// What the main window's tests share: a headless App stepping fixed 1/60 s frames, a client started on a
// fresh data folder with the desktop SDK stand-in answering at once, a UI shell that writes down the tips,
// fades and screen changes it is asked for, the window manager, and fingers on canvas points (the
// 1080 x 1920 reference, y up). Every scene of the level table is registered as a small test scene, so the
// list shows every shipped toy before the toys themselves are linked.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModLevel.h"
#include "engine/app/App.h"
#include "engine/render/Image.h"
#include "engine/ui/Screenshots.h"
#include "engine/ui/Text.h"
#include "framework/WindowManager.h"
#include "ui/main/Window_Main.h"

namespace Kestrune::GameUI::Testing {

using GameClient::LevelData;
using GameClient::LevelInfo;
using GameClient::LevelType;

// Every shell call as a line: "tip <text>", "fade", "screen <n>", "window <n>".
class RecordingUi final : public GameClient::ClientUi {
 public:
  explicit RecordingUi(std::shared_ptr<std::vector<std::string>> calls) : calls_(std::move(calls)) {}
  void ShowTip(const std::string& text) override { calls_->push_back("tip " + text); }
  void Fade(Done onDone) override {
    calls_->push_back("fade");
    if (onDone) onDone();
  }
  void ShowScreen(GameClient::ScreenViewEnum screen) override {
    calls_->push_back("screen " + std::to_string(int(screen)));
  }
  void ShowWindow(GameClient::WindowEnum window, GameClient::UILayer) override {
    calls_->push_back("window " + std::to_string(int(window)));
  }

 private:
  std::shared_ptr<std::vector<std::string>> calls_;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The App, the client through its start-up and the window manager; lang as the --lang option.
  void Start(const std::string& lang = "");
  void Frames(int count = 1);
  void Seconds(float seconds) { Frames(int(seconds * 60.0f + 0.5f)); }

  // The level table replaced by rows (ids from 1 in this order; scenes of the shipped table), then the
  // saved flags read again, as a reload of the archive does.
  void UseLevels(const std::vector<LevelType>& types);
  // The window shown as the game shows it, laid out.
  Window_Main& OpenMain();

  // Rows of a section that are open, and the number of open cards in each.
  std::vector<int> OpenRows(const Engine::Transform& section) const;
  // The open card of a level, or null.
  Component_LevelItem* Card(int32_t levelId) const;
  // Where a card's centre is on the canvas.
  glm::vec2 CanvasPoint(const Engine::Transform& element) const;

  void Tap(glm::vec2 canvasPoint);
  void Drag(glm::vec2 from, glm::vec2 to, int frames);
  Engine::Image Shot();
  static Engine::Color ColorAt(const Engine::Image& shot, glm::vec2 canvasPoint);

  // Shell calls that start with prefix.
  std::vector<std::string> Calls(const std::string& prefix) const;

  GameClient::Client& client() const { return *client_; }
  Framework::WindowManager& manager() const { return *manager_; }
  Window_Main* window() const { return window_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  std::unique_ptr<Engine::App> app;
  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();

 private:
  std::filesystem::path dataDir_;
  GameClient::Client* client_ = nullptr;
  Framework::WindowManager* manager_ = nullptr;
  Window_Main* window_ = nullptr;
};

// The scene names of the shipped level table, in its order.
const std::vector<std::string>& ShippedScenes();

// Drawn inside its own rectangle: the laid-out text neither runs over it nor lacks a glyph.
::testing::AssertionResult FitsItsBox(Engine::UI::Text& text);
using Engine::UI::Testing::ColorNear;

}  // namespace Kestrune::GameUI::Testing
