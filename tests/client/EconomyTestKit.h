// What the level, economy and cloud tests share: a client whose SDK is the desktop stand-in (in auto mode
// unless a test says otherwise) seen through a recorder that keeps the analytics events and can hold calls
// back, the UI shell's calls recorded, and module tables swapped for small fixtures before the info phase
// runs again.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ClientTestKit.h"
#include "client/ClientUi.h"
#include "client/ModVesk.h"
#include "sdk/DesktopSdk.h"
#include "sdk/NativeSdk.h"

namespace Kestrune::GameClient::Testing {

// Every UI shell call as a line: "tip <text>", "wait <text>", "info <text>", "hide", "fade", "screen <n>".
class RecordingUi final : public ClientUi {
 public:
  void ShowTip(const std::string& text) override { calls.push_back("tip " + text); }
  void ShowWait(const std::string& text) override { calls.push_back("wait " + text); }
  void SetWaitInfo(const std::string& text) override { calls.push_back("info " + text); }
  void HideWait(float delaySeconds, Done onDone) override {
    calls.push_back("hide");
    ClientUi::HideWait(delaySeconds, std::move(onDone));
  }
  void Fade(Done onDone) override {
    calls.push_back("fade");
    if (onDone) onDone();
  }
  void ShowScreen(ScreenViewEnum screen) override { calls.push_back("screen " + std::to_string(int(screen))); }

  bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

  std::vector<std::string> calls;
};

// The process-wide stand-in, which the frame hooks tick, behind a recorder.
class StandInSdk final : public Sdk::INativeSdk {
 public:
  struct Event {
    std::string name;
    JObjectPtr params;
  };

  void Call(const std::string& method, const Sdk::NativeArgs& args) override {
    if (method == "reportEvent")
      events.push_back({std::get<std::string>(args[0]), JObject::OptParse(std::get<std::string>(args[1]))});
    if (swallowed.count(method)) return;  // an SDK that never answers
    if (held.count(method)) {
      heldCalls.push_back({method, args});
      return;
    }
    Sdk::Desktop().Call(method, args);
  }
  std::optional<std::string> CallString(const std::string& method, const Sdk::NativeArgs& args) override {
    return Sdk::Desktop().CallString(method, args);
  }
  bool CallBool(const std::string& method, const Sdk::NativeArgs& args) override {
    return Sdk::Desktop().CallBool(method, args);
  }

  // Hands the held calls to the stand-in, which reads their files only now.
  void Release() {
    auto calls = std::move(heldCalls);
    heldCalls.clear();
    for (const auto& [method, args] : calls) Sdk::Desktop().Call(method, args);
  }

  std::vector<const Event*> Named(const std::string& name) const {
    std::vector<const Event*> found;
    for (const Event& event : events)
      if (event.name == name) found.push_back(&event);
    return found;
  }

  std::vector<Event> events;
  std::set<std::string> swallowed;
  std::set<std::string> held;
  std::vector<std::pair<std::string, Sdk::NativeArgs>> heldCalls;
};

class EconomyTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    Sdk::Desktop().SetMode(Sdk::SdkMode::Auto);
    Sdk::Desktop().SetAnalyticsLogFile(DataDir() / "analytics.log");
    ModVesk::SetNativeSdk(sdk);
    auto recording = std::make_unique<RecordingUi>();
    ui = recording.get();
    ClientUi::Install(std::move(recording));
  }
  void TearDown() override {
    ClientTest::TearDown();
    ClientUi::Install(nullptr);
    ModVesk::SetNativeSdk(nullptr);
    Sdk::Desktop().SetMode(Sdk::SdkMode::Normal);
  }

  // The info, resource and end phases again: replaced tables and archive files take effect.
  void Reload() {
    bool done = false;
    client().ReloadInfo([&done] { done = true; });
    for (int frame = 0; frame < 100 && !done; ++frame) Frames(1);
    ASSERT_TRUE(done) << "the reload did not finish";
  }

  // The document the main file holds now.
  Plugin::Json::JObjectPtr Saved() const { return ReadObject(MainFile()); }

  std::shared_ptr<StandInSdk> sdk = std::make_shared<StandInSdk>();
  RecordingUi* ui = nullptr;
};

}  // namespace Kestrune::GameClient::Testing
