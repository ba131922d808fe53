// The desktop stand-in for the maker's native SDK. It answers every bridge call by method name with the
// texts a phone SDK sends: a native configuration at "init", a splash, ads on its own overlay, the store
// and sign-in dialogs, cloud files under the data folder, analytics lines in a log, remote configuration
// from a file. Answers never arrive inside the call: they are queued and handed over by Tick, which the
// main loop runs every frame. Modes: Normal (the player decides), Auto (everything succeeds at once) and
// Deny (everything is refused), for tests and scripted runs.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "plugin/json/JObject.h"
#include "sdk/AdSimulator.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/CloudFiles.h"
#include "sdk/Dialogs.h"
#include "sdk/NativeSdk.h"
#include "sdk/Outbox.h"

namespace Kestrune::Sdk {

// Offline: as Normal, but the network is unreachable, so no ad is ever ready.
enum class SdkMode { Normal, Auto, Deny, Offline };

struct Notification {
  std::string title;
  std::string message;
  int64_t timeMillis = 0;
  bool repeatDaily = false;
};

class DesktopSdk final : public INativeSdk {
 public:
  DesktopSdk();

  void Call(const std::string& method, const NativeArgs& args) override;
  std::optional<std::string> CallString(const std::string& method, const NativeArgs& args) override;
  bool CallBool(const std::string& method, const NativeArgs& args) override;

  // Advances the simulated time (splash, video countdown) and hands the queued answers and events over.
  void Tick(float seconds);

  void SetMode(SdkMode mode) { mode_ = mode; }
  SdkMode Mode() const { return mode_; }
  // The "Config" object of the "init" answer (a copy is kept).
  void SetNativeConfig(const Plugin::Json::JObjectPtr& config);
  // A JSON object file delivered as "Config.Update" after "init" (at once when "init" has been answered).
  void SetRemoteConfigFile(std::filesystem::path file);
  void SetAnalyticsLogFile(std::filesystem::path file) { analytics_.SetFile(std::move(file)); }
  const AnalyticsLog& Analytics() const { return analytics_; }
  // Store id → localised price text for "IAP.Update"; products without one are left out, so the game
  // shows its own US price for them.
  void SetPriceTexts(const Plugin::Json::JObjectPtr& prices);
  // What confirming the exit prompt does (default: the window's quit event).
  void SetExitHandler(std::function<void()> exit) { exitPrompt_.SetExit(std::move(exit)); }

  // What the overlay view shows, and the player's answers to it.
  AdSimulator& Ads() { return ads_; }
  StoreDialog& Store() { return store_; }
  SignInDialog& SignIn() { return signIn_; }
  ExitPrompt& Exit() { return exitPrompt_; }
  const std::vector<Notification>& Notifications() const { return notifications_; }
  bool AdsRemoved() const { return adsRemoved_; }

  static Plugin::Json::JObjectPtr DefaultNativeConfig();

 private:
  class Args;
  using Handler = void (DesktopSdk::*)(const Args&);

  void setCallback(const Args& a);
  void init(const Args& a);
  void runFunction(const Args& a);
  void exit(const Args& a);
  void reportEvent(const Args& a);
  void vibrator(const Args& a);
  void logOnly(const Args& a);
  void localNotification(const Args& a);
  void cleanNotification(const Args& a);
  void signIn(const Args& a);
  void signOut(const Args& a);
  void getCloudFileMetadata(const Args& a);
  void uploadCloudFile(const Args& a);
  void getCloudFileUrl(const Args& a);
  void deleteCloudFile(const Args& a);
  void purchases(const Args& a);
  void consumable(const Args& a);
  void queryPurchases(const Args& a);
  void checkSubscription(const Args& a);
  void updatePrice(const Args& a);
  void updateAdsConfig(const Args& a);
  void showVideoAds(const Args& a);
  void showInterAds(const Args& a);
  void showBannerAds(const Args& a);
  void showNativeAds(const Args& a);
  void showFloatAds(const Args& a);
  void showBoxAds(const Args& a);
  void hideBannerAds(const Args& a);
  void hideNativeAds(const Args& a);
  void hideFloatAds(const Args& a);
  void hideBoxAds(const Args& a);

  void showPlaced(AdKind kind, const Args& a);
  void deliverRemoteConfig();

  // Ads and cloud files need the network: refused when denied or offline.
  bool unreachable() const { return mode_ == SdkMode::Deny || mode_ == SdkMode::Offline; }
  SdkMode mode_ = SdkMode::Normal;
  Outbox outbox_;
  std::shared_ptr<INativeCallback> callback_;
  AdSimulator ads_;
  StoreDialog store_;
  SignInDialog signIn_;
  ExitPrompt exitPrompt_;
  CloudFiles cloud_;
  AnalyticsLog analytics_;
  Plugin::Json::JObjectPtr nativeConfig_;
  Plugin::Json::JObjectPtr priceTexts_;
  std::optional<std::filesystem::path> remoteConfigFile_;
  bool initAnswered_ = false;
  bool adsRemoved_ = false;
  std::vector<Notification> notifications_;
  std::unordered_map<std::string, Handler> handlers_;
};

// The process-wide stand-in behind Ins() (made on first use; its Tick runs in the frame's module hooks).
DesktopSdk& Desktop();

}  // namespace Kestrune::Sdk
