// The game's switches and tuning numbers. Each key resolves over three layers: remote ("server") values, the
// native SDK's start-up values, then the shipped "Client/Config" resource (merged with the saved state); the
// resolved values are copied into the typed fields below, which other modules read directly.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/IModBase.h"
#include "engine/scene/HookList.h"

namespace Kestrune::GameClient {

class ModConfig : public IModBase {
 public:
  // The configuration's way to the native SDK. The bridge module installs it in its pre-load, before this
  // module's data phase; while it is not installed, queries answer nothing and no event is registered.
  struct NativeAccess {
    // The SDK's remote-config value of a key; empty or nothing when it has none.
    std::function<std::optional<std::string>(const std::string& key)> GetConfig;
    std::function<void(const std::string& eventName, std::function<void(const JObjectPtr& content)> handler)>
        RegisterEvent;
  };

  static constexpr std::string_view ResourcePath = "Client/Config";
  static constexpr std::string_view ConfigUpdateEvent = "Config.Update";
  static constexpr int32_t NoFixedLanguage = 43;

  ModConfig();

  JObjectPtr SettingConfig;
  JObjectPtr NativeConfig;
  JObjectPtr ServerConfig;

  std::string Version = "1.0.0";
  int32_t VersionCode = 1000000;
  bool LogEnable = false;
  bool ShowFPS = false;
  int32_t FixedLanguage = NoFixedLanguage;
  bool IAPEnable = true;
  bool IAAEnable = true;
  bool VibrationEnable = true;
  bool LeaderboardEnable = true;
  bool EmailEnable = true;
  bool ReviewEnable = true;
  bool ExitEnable = true;
  bool CloudArchiveEnable = true;
  bool FloatAdEnable = false;
  bool ButtonAdEnable = true;
  bool MoreGameEnable = false;
  bool FirstInterEnable = true;
  bool ADPolicyEnable = false;
  std::string TermsURL = "https://kestrune.com/terms";
  std::string PrivacyURL = "https://kestrune.com/privacy";
  std::string EmailURL = "support@kestrune.com";
  int32_t is_level = 3;
  int32_t is_time = 30;
  int32_t is_safe_level = 0;
  int32_t is_safe_time = 0;
  int32_t is_sleep_time = 30;
  int32_t is_adbreak_level = 11;
  int32_t rate_open = 3;
  int32_t rate_open_frequency = 10;
  int32_t offer_refresh_day = 6;

  Engine::HookList<> OnChange;
  Engine::HookList<> OnChangeByNative;
  Engine::HookList<> OnChangeByServer;

  void SetNativeAccess(NativeAccess access) { native_ = std::move(access); }

  // The resolved value of one key (a JNone when no layer has it). A non-empty answer of the SDK's
  // remote-config query is stored into the server layer first and so wins.
  JTokenPtr operator[](std::string_view name);
  JTokenPtr Get(std::string_view name) { return (*this)[name]; }

  bool IsVibrationOn() const { return isVibrationOn; }
  void SetIsVibrationOn(bool on);

  void UpdateByNative(const JObjectPtr& config);
  // Remote values are kept and saved up to these sizes (as compact JSON); what does not fit is left out
  // with a warning.
  static constexpr size_t MaxRemoteConfigBytes = 256 * 1024;
  static constexpr size_t MaxRemoteValueBytes = 32 * 1024;
  void UpdateByServer(const JObjectPtr& config);
  void SetConfig(const JObjectPtr& data);

  // Configuration can change the terms, privacy and support addresses: only what the engine's opener
  // accepts (plain web addresses and one mailbox with message fields).
  static bool IsOpenableUrl(std::string_view url);

  void PreLoad(Done onDone) override;
  void InitData(Done onDone) override;
  void InitInfo(const JObjectPtr& info, Done onDone) override;
  JObjectPtr ToJson() override;

 private:
  JObjectPtr CappedRemoteConfig(const JObjectPtr& config);
  void UpdateConfig();

  bool isVibrationOn = true;
  NativeAccess native_;
};

}  // namespace Kestrune::GameClient
