// What the service tests share: the desktop stand-in behind a recorder (every call the game made, the
// analytics it reported, answers that can be put in the stand-in's place), a UI shell that writes down what
// it was asked to show, and the audio silence the ad module announces.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ClientTestKit.h"
#include "client/ClientUi.h"
#include "client/ModAd.h"
#include "client/ModVesk.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "sdk/DesktopSdk.h"

namespace Kestrune::GameClient::Testing {

class SdkRecorder final : public Sdk::INativeSdk {
 public:
  struct Record {
    std::string method;
    Sdk::NativeArgs args;
    std::string Str(size_t i) const {
      const auto* text = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
      return text ? *text : std::string();
    }
  };

  explicit SdkRecorder(std::shared_ptr<Sdk::DesktopSdk> desktop) : desktop(std::move(desktop)) {}

  void Call(const std::string& method, const Sdk::NativeArgs& args) override {
    records.push_back({method, args});
    if (method == "setCallback")
      if (auto* cb = std::get_if<std::shared_ptr<Sdk::INativeCallback>>(&args[0])) callback = *cb;
    if (const auto answer = answers.find(method); answer != answers.end()) {
      // The callback id is the call's last int argument; the answer comes with the next frame's tick.
      for (auto it = args.rbegin(); it != args.rend(); ++it)
        if (const auto* id = std::get_if<int32_t>(&*it)) {
          pending.push_back({*id, answer->second});
          break;
        }
      return;
    }
    desktop->Call(method, args);
  }
  std::optional<std::string> CallString(const std::string& method, const Sdk::NativeArgs& args) override {
    records.push_back({method, args});
    return desktop->CallString(method, args);
  }
  bool CallBool(const std::string& method, const Sdk::NativeArgs& args) override {
    records.push_back({method, args});
    return ready ? *ready : desktop->CallBool(method, args);
  }

  void Tick(float seconds) {
    desktop->Tick(seconds);
    auto due = std::move(pending);
    pending.clear();
    for (const auto& [id, content] : due)
      if (callback) callback->onCallback(id, content);
  }

  std::vector<Record> Sent(const std::string& method) const {
    std::vector<Record> found;
    for (const Record& r : records)
      if (r.method == method) found.push_back(r);
    return found;
  }
  // Analytics events by name, user properties as "UserProperty".
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const Record& r : Sent("reportEvent")) names.push_back(r.Str(0));
    return names;
  }
  // The parameters of every report of one event.
  std::vector<JObjectPtr> Reports(const std::string& event) const {
    std::vector<JObjectPtr> found;
    for (const Record& r : Sent("reportEvent"))
      if (r.Str(0) == event) found.push_back(JObject::OptParse(r.Str(1)));
    return found;
  }
  // The values a user property was reported with, as JSON texts.
  std::vector<std::string> Property(const std::string& name) const {
    std::vector<std::string> values;
    for (const JObjectPtr& p : Reports("UserProperty"))
      if (const auto value = (*p)[name]; value->IsValid()) values.push_back(value->ToString());
    return values;
  }

  std::shared_ptr<Sdk::DesktopSdk> desktop;
  std::vector<Record> records;
  std::optional<bool> ready;                  // replaces the stand-in's readiness answers
  std::map<std::string, std::string> answers;  // method → the answer sent instead of the stand-in's

 private:
  std::shared_ptr<Sdk::INativeCallback> callback;
  std::vector<std::pair<int32_t, std::string>> pending;
};

// Every request of the modules to the UI shell as one line: "tip: …", "wait: …", "wait info: …",
// "wait hidden after 2", "window 2001".
class UiRecorder final : public ClientUi {
 public:
  explicit UiRecorder(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}

  void ShowTip(const std::string& text) override { log_->push_back("tip: " + text); }
  void ShowWait(const std::string& text) override { log_->push_back("wait: " + text); }
  void SetWaitInfo(const std::string& text) override { log_->push_back("wait info: " + text); }
  void HideWait(float delaySeconds, Done onDone = {}) override {
    log_->push_back("wait hidden after " + Engine::Format("{0}", delaySeconds));
    ClientUi::HideWait(delaySeconds, std::move(onDone));
  }
  void ShowWindow(WindowEnum window, UILayer) override {
    log_->push_back("window " + std::to_string(int32_t(window)));
  }
  std::optional<RectCorners> TopLayerCorners() override {
    const auto w = float(Engine::Input::ScreenWidth());
    const auto h = float(Engine::Input::ScreenHeight());
    return RectCorners{glm::vec3(0, 0, 0), glm::vec3(0, h, 0), glm::vec3(w, h, 0), glm::vec3(w, 0, 0)};
  }

 private:
  std::shared_ptr<std::vector<std::string>> log_;
};

class ServicesTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    desktop = std::make_shared<Sdk::DesktopSdk>();
    desktop->SetMode(Sdk::SdkMode::Auto);
    desktop->SetAnalyticsLogFile(DataDir() / "analytics.log");
    sdk = std::make_shared<SdkRecorder>(desktop);
    ModVesk::SetNativeSdk(sdk);
    tick = Engine::FrameHooks::OnModuleUpdate().Add([this] { sdk->Tick(kStep); });
    ClientUi::Install(std::make_unique<UiRecorder>(ui));
    silence = ModAd::OnSilence().Add([this](bool on) { silenced.push_back(on); });
  }
  void TearDown() override {
    DestroyClient();
    ModAd::OnSilence().Remove(silence);
    ClientUi::Install(nullptr);
    Engine::FrameHooks::OnModuleUpdate().Remove(tick);
    ModVesk::SetNativeSdk(nullptr);
    ClientTest::TearDown();
  }

  // A start as after a new install: no save archive (the store's own records stay).
  Client& StartFreshClient() {
    DestroyClient();
    std::filesystem::remove(MainFile());
    std::filesystem::remove(BackUpFile());
    return StartClient();
  }

  // Lines of the UI log that start with prefix.
  std::vector<std::string> Ui(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : *ui)
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
  }

  std::shared_ptr<Sdk::DesktopSdk> desktop;
  std::shared_ptr<SdkRecorder> sdk;
  std::shared_ptr<std::vector<std::string>> ui = std::make_shared<std::vector<std::string>>();
  std::vector<bool> silenced;

 private:
  Engine::HookList<>::Handle tick = 0;
  Engine::HookList<bool>::Handle silence = 0;
};

}  // namespace Kestrune::GameClient::Testing
