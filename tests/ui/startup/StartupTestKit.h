// What the start-up tests share: a headless App on the first scene with a fixed 0.1 s step, a wall clock
// that stands still until a test moves it, a fresh data folder, the desktop SDK stand-in in Auto mode
// behind a gate that can hold back the end of its splash, and a UI shell that notes every window the
// modules ask for before showing it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModAd.h"
#include "client/ModLocalization.h"
#include "client/ModVesk.h"
#include "engine/app/App.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "framework/Launcher.h"
#include "framework/Logger.h"
#include "plugin/util/DateTime.h"
#include "sdk/DesktopSdk.h"
#include "ui/startup/LaunchScene.h"
#include "ui/startup/Window_Loading.h"
#include "ui/startup/Window_Start.h"

namespace Kestrune::GameUI::Testing {

using GameClient::Client;
using GameClient::WindowEnum;
using Plugin::Util::DateTime;

// The stand-in behind a recorder of the calls made to it; while holdSplash is set, the end of the splash
// ("Ad.Splash") waits until ReleaseSplash.
class SdkGate final : public Sdk::INativeSdk {
 public:
  explicit SdkGate(std::shared_ptr<Sdk::DesktopSdk> desktop) : desktop(std::move(desktop)) {}

  void Call(const std::string& method, const Sdk::NativeArgs& args) override {
    calls.push_back(method + (args.empty() ? "" : " " + text(args[0])));
    if (method == "setCallback") {
      if (const auto* cb = std::get_if<std::shared_ptr<Sdk::INativeCallback>>(&args[0])) game_ = *cb;
      desktop->Call(method, {std::static_pointer_cast<Sdk::INativeCallback>(proxy_)});
      return;
    }
    desktop->Call(method, args);
  }
  std::optional<std::string> CallString(const std::string& method, const Sdk::NativeArgs& args) override {
    return desktop->CallString(method, args);
  }
  bool CallBool(const std::string& method, const Sdk::NativeArgs& args) override {
    return desktop->CallBool(method, args);
  }

  void ReleaseSplash() {
    holdSplash = false;
    if (heldSplash_ && game_) game_->onEvent("Ad.Splash", *heldSplash_);
    heldSplash_.reset();
  }
  bool SplashHeld() const { return heldSplash_.has_value(); }
  // Calls made, as "method first-argument" ("runFunction LoadEnd").
  int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

  std::shared_ptr<Sdk::DesktopSdk> desktop;
  bool holdSplash = false;
  std::vector<std::string> calls;

 private:
  class Proxy final : public Sdk::INativeCallback {
   public:
    explicit Proxy(SdkGate& gate) : gate_(gate) {}
    void onCallback(int32_t id, const std::string& content) override {
      if (gate_.game_) gate_.game_->onCallback(id, content);
    }
    void onEvent(const std::string& name, const std::string& content) override {
      if (name == "Ad.Splash" && gate_.holdSplash) {
        gate_.heldSplash_ = content;
        return;
      }
      if (gate_.game_) gate_.game_->onEvent(name, content);
    }

   private:
    SdkGate& gate_;
  };

  static std::string text(const Sdk::NativeArg& arg) {
    const auto* s = std::get_if<std::string>(&arg);
    return s ? *s : std::string();
  }

  std::shared_ptr<Proxy> proxy_ = std::make_shared<Proxy>(*this);
  std::shared_ptr<Sdk::INativeCallback> game_;
  std::optional<std::string> heldSplash_;
};

// Notes the windows and screens the modules ask for, then does what the shell does with them.
class ShellRecorder final : public GameClient::ClientUi {
 public:
  explicit ShellRecorder(std::shared_ptr<std::vector<WindowEnum>> windows) : windows_(std::move(windows)) {}

  void ShowWindow(WindowEnum window, GameClient::UILayer layer) override {
    windows_->push_back(window);
    if (auto* manager = Framework::WindowManager::Inst())
      manager->ShowWindow(window, {}, Framework::UILayer(int(layer)));
  }
  void ShowScreen(GameClient::ScreenViewEnum screen) override {
    if (auto* screens = Framework::ScreenManager::Inst()) screens->Navigate(screen);
  }

 private:
  std::shared_ptr<std::vector<WindowEnum>> windows_;
};

class StartupTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.1f;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-startup-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataDir_ = pattern;
    GameClient::ClientUi::Install(std::make_unique<ShellRecorder>(windowsAsked));
  }

  void TearDown() override {
    Quit();
    GameClient::ClientUi::Install(nullptr);
    GameClient::ModVesk::SetNativeSdk(nullptr);
    DateTime::OverrideNow(std::nullopt);
    GameClient::ModLocalization::SetLanguageCode("");
    Framework::Logger::SetEnabled(true);
    Engine::Input::SetMultiTouchEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // The program's start at noon, on a stand-in of its own (holding its splash's end back when asked): the
  // first scene is up after one frame, the client has its window loader, and the launcher enters the main
  // screen, which opens the start window and begins initialisation. Every launch is a fresh install.
  void Launch(bool holdSplash = false, std::vector<Engine::FrameScreenshot> shots = {}) {
    Quit();
    windowsAsked->clear();
    SetNow(DateTime::From(2024, 3, 10, 12, 0, 0));
    auto desktop = std::make_shared<Sdk::DesktopSdk>();
    desktop->SetMode(Sdk::SdkMode::Auto);
    desktop->SetAnalyticsLogFile(dataDir_ / "analytics.log");
    // No save archive, no purchases, no analytics yet.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_)) std::filesystem::remove_all(entry);
    sdk = std::make_shared<SdkGate>(desktop);
    sdk->holdSplash = holdSplash;
    GameClient::ModVesk::SetNativeSdk(sdk);

    Engine::LaunchOptions options;
    options.headless = true;
    options.scene = LaunchSceneName;
    options.fixedDt = kStep;
    options.dataDir = dataDir_.string();
    options.assetDir = KESTRUNE_ASSET_DIR;
    options.screenshotsAt = std::move(shots);
    app_ = std::make_unique<Engine::App>(options);
    tick_ = Engine::FrameHooks::OnModuleUpdate().Add([this] { sdk->desktop->Tick(kStep); });
    client_ = Engine::GameObject::Create("Client")->AddComponent<Client>();
    client_->SetWindowLoader(Framework::WindowManager::Create().AllWindowsLoader());
    app_->RunFrame();
    ASSERT_NE(Window_Loading::Inst(), nullptr) << "the first scene holds the loading screen";
    ASSERT_TRUE(Framework::Launcher::Start());
    ASSERT_NE(Start(), nullptr);
  }

  void Quit() {
    app_.reset();
    client_ = nullptr;
    Engine::FrameHooks::OnModuleUpdate().Remove(tick_);
    tick_ = 0;
  }

  void SetNow(DateTime now) {
    now_ = now;
    DateTime::OverrideNow(now_);
  }
  void AddSeconds(int64_t seconds) { SetNow(now_.AddSeconds(seconds)); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) app_->RunFrame();
  }
  void Seconds(float seconds) { Frames(int(seconds / kStep + 0.5f)); }
  // Frames until the condition holds, at most `limit`; false when it never did.
  template <typename Condition>
  bool FramesUntil(Condition condition, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      app_->RunFrame();
    }
    return condition();
  }
  // Until the start-up has finished and the start window asked to close.
  void UntilInitDone() { ASSERT_TRUE(FramesUntil([this] { return Start()->isTryClose; })); }

  Window_Start* Start() const {
    auto* windows = Framework::WindowManager::Inst();
    return windows ? dynamic_cast<Window_Start*>(windows->GetWindow(WindowEnum::Start)) : nullptr;
  }
  Client& client() const { return *client_; }
  int LoadEndSent() const { return sdk->Count("runFunction LoadEnd"); }
  // Lines of the stand-in's analytics log that report this event.
  int Reported(const std::string& event) const {
    std::ifstream log(dataDir_ / "analytics.log");
    int count = 0;
    for (std::string line; std::getline(log, line);)
      if (line.find("\"Event\":\"" + event + "\"") != std::string::npos) ++count;
    return count;
  }
  int WindowsAsked(WindowEnum window) const {
    return int(std::count(windowsAsked->begin(), windowsAsked->end(), window));
  }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  std::shared_ptr<SdkGate> sdk;
  std::shared_ptr<std::vector<WindowEnum>> windowsAsked = std::make_shared<std::vector<WindowEnum>>();

 private:
  std::filesystem::path dataDir_;
  DateTime now_;
  std::unique_ptr<Engine::App> app_;
  Engine::HookList<>::Handle tick_ = 0;
  Client* client_ = nullptr;
};

}  // namespace Kestrune::GameUI::Testing
