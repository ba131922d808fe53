/*
 * Keeps three JSON layers of settings and copies the value that wins for each key into the typed
 * fields. SetConfig fills the setting layer, UpdateByNative and UpdateByServer merge into theirs,
 * and a lookup tries server, native and setting in that order. An update that brings values runs
 * UpdateConfig before its hooks, so listeners find the fields already changed. PreLoad reads the
 * shipped resource first, and InitInfo later joins it with the player's save. ToJson builds the
 * save and makes that same object the new setting layer.
 */
#include "client/ModConfig.h"

#include <cctype>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/OpenUrl.h"
#include "framework/Logger.h"
#include "framework/ResourceLoader.h"
#include "plugin/json/JToken.h"

namespace Kestrune::GameClient {

using Plugin::Json::JToken;

ModConfig::ModConfig()
    : SettingConfig(std::make_shared<JObject>()),
      NativeConfig(std::make_shared<JObject>()),
      ServerConfig(std::make_shared<JObject>()) {}

JTokenPtr ModConfig::operator[](std::string_view name) {
  const std::string key(name);
  if (native_.GetConfig) {
    const auto answer = native_.GetConfig(key);
    // A lookup can change state: the answer stays in the server layer, so it still counts when the
    // SDK later answers nothing.
    if (answer && !answer->empty()) ServerConfig->Set(key, JToken::From(*answer));
  }
  if (auto server = (*ServerConfig)[key]; server->IsValid()) return server;
  if (auto native = (*NativeConfig)[key]; native->IsValid()) return native;
  return (*SettingConfig)[key];
}

void ModConfig::SetIsVibrationOn(bool on) {
  isVibrationOn = on;
  SaveInfo(true);
}

void ModConfig::UpdateByNative(const JObjectPtr& config) {
  if (config) {
    NativeConfig->Merge(config);
    UpdateConfig();
    OnChangeByNative.Run();
  }
  OnChange.Run();
}

// The remote layer is merged into the save: a huge or runaway configuration must not grow every save.
JObjectPtr ModConfig::CappedRemoteConfig(const JObjectPtr& config) {
  auto capped = std::make_shared<JObject>();
  // The count starts from what the server layer already holds, and a key that replaces an old
  // value is counted on top of it. With 260000 bytes held, an entry of 5010 bytes would reach
  // 265010, above the limit of 262144, and is skipped; a later one of 1000 bytes still fits at
  // 261000.
  size_t total = ServerConfig->ToString().size();
  for (const std::string& key : config->Keys()) {
    const JTokenPtr value = (*config)[key];
    const size_t size = key.size() + value->ToString().size();
    if (size > MaxRemoteValueBytes || total + size > MaxRemoteConfigBytes) {
      Framework::Logger::LogWarning(Engine::Format("[ModConfig] The remote value {0} ({1} bytes) is left out: the remote configuration "
                                "may hold at most {2} bytes, {3} in one value",
                                key, int64_t(size), int64_t(MaxRemoteConfigBytes), int64_t(MaxRemoteValueBytes)));
      continue;
    }
    total += size;
    capped->Set(key, value);
  }
  return capped;
}

void ModConfig::UpdateByServer(const JObjectPtr& config) {
  if (config) {
    ServerConfig->Merge(CappedRemoteConfig(config));
    UpdateConfig();
    OnChangeByServer.Run();
  } else {
    // Without content the fields are still resolved again, because each lookup asks the SDK and
    // may find a new value; OnChangeByServer stays silent.
    UpdateConfig();
  }
  OnChange.Run();
}

void ModConfig::SetConfig(const JObjectPtr& data) {
  const JObjectPtr config = data ? data : std::make_shared<JObject>();
  // Missing keys reset the first five fields to the values given here, while the two enable flags
  // keep what they had.
  Version = (*config)["Version"]->OptString("");
  VersionCode = (*config)["VersionCode"]->OptInt(0);
  LogEnable = (*config)["LogEnable"]->OptBool(false);
  ShowFPS = (*config)["ShowFPS"]->OptBool(false);
  FixedLanguage = (*config)["FixedLanguage"]->OptInt(NoFixedLanguage);
  IAPEnable = (*config)["IAPEnable"]->OptBool(IAPEnable);
  IAAEnable = (*config)["IAAEnable"]->OptBool(IAAEnable);
  SettingConfig = config;
}

void ModConfig::UpdateConfig() {
  // The current field is its own fallback, so a key found in no layer leaves the last value
  // standing.
  auto flag = [this](std::string_view key, bool& field) { field = (*this)[key]->OptBool(field); };
  auto number = [this](std::string_view key, int32_t& field) { field = (*this)[key]->OptInt(field); };
  auto text = [this](std::string_view key, std::string& field) { field = (*this)[key]->OptString(field); };
  flag("IsVibrationOn", isVibrationOn);
  flag("IAPEnable", IAPEnable);
  flag("IAAEnable", IAAEnable);
  flag("VibrationEnable", VibrationEnable);
  flag("LeaderboardEnable", LeaderboardEnable);
  flag("EmailEnable", EmailEnable);
  flag("ReviewEnable", ReviewEnable);
  flag("ExitEnable", ExitEnable);
  flag("CloudArchiveEnable", CloudArchiveEnable);
  flag("FloatAdEnable", FloatAdEnable);
  flag("ButtonAdEnable", ButtonAdEnable);
  flag("MoreGameEnable", MoreGameEnable);
  flag("FirstInterEnable", FirstInterEnable);
  flag("ADPolicyEnable", ADPolicyEnable);
  text("TERMS_URL", TermsURL);
  text("PRIVACY_URL", PrivacyURL);
  text("EMAIL_URL", EmailURL);
  number("is_level", is_level);
  number("is_time", is_time);
  number("is_safe_level", is_safe_level);
  number("is_safe_time", is_safe_time);
  number("is_sleep_time", is_sleep_time);
  number("is_adbreak_level", is_adbreak_level);
  number("rate_open", rate_open);
  number("rate_open_frequency", rate_open_frequency);
  number("offer_refresh_day", offer_refresh_day);
  SaveInfo(true);
}

bool ModConfig::IsOpenableUrl(std::string_view url) { return Engine::IsOpenableUrl(url); }

void ModConfig::PreLoad(Done onDone) {
  const auto text = Framework::ResourceLoader::Load(ResourcePath);
  SetConfig(text ? JObject::OptParse(*text) : std::make_shared<JObject>());
  IModBase::PreLoad(std::move(onDone));
}

void ModConfig::InitData(Done onDone) {
  if (native_.RegisterEvent) {
    native_.RegisterEvent(std::string(ConfigUpdateEvent), [this](const JObjectPtr& content) { UpdateByServer(content); });
  }
  IModBase::InitData(std::move(onDone));
}

void ModConfig::InitInfo(const JObjectPtr& info, Done onDone) {
  // The document's own object: until this module next saves, the document carries the resource keys too.
  const JObjectPtr own = OwnInfo(info);
  // The player's choice is read before the merge below brings in the resource's keys.
  isVibrationOn = (*own)["IsVibrationOn"]->OptBool(isVibrationOn);
  SaveInfo(true);
  own->Merge(SettingConfig);
  SettingConfig = own;
  UpdateConfig();
  IModBase::InitInfo(info, std::move(onDone));
}

JObjectPtr ModConfig::ToJson() {
  auto json = std::make_shared<JObject>();
  json->Set("LogEnable", LogEnable);
  json->Set("ShowFPS", ShowFPS);
  json->Set("IsVibrationOn", isVibrationOn);
  json->Set("FixedLanguage", FixedLanguage);
  json->Set("IAPEnable", IAPEnable);
  json->Set("IAAEnable", IAAEnable);
  // From here the layer and the save are one object, so the remote values merged next also land in
  // the setting layer.
  SettingConfig = json;
  json->Merge(ServerConfig);
  return json;
}

}  // namespace Kestrune::GameClient
