/*
 * Works out the language to show and looks texts up in a table keyed by their English wording.
 * PreLoad has to fill the table before ToLocal can translate; until then a text comes back
 * unchanged. ToLocal asks Language for each text it finds, so a changed override or FixedLanguage
 * shows with the next text, without a reload.
 */
#include "client/ModLocalization.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "client/Client.h"
#include "client/ModConfig.h"
#include "framework/Logger.h"
#include "framework/TableReader.h"

namespace Kestrune::GameClient {

namespace {

// Built at first use and shared by the whole process, so the static methods work without a module;
// no value means the locale decides.
std::optional<SystemLanguage>& languageOverride() {
  static std::optional<SystemLanguage> language;
  return language;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  // tolower takes only unsigned char values or EOF, so bytes above 0x7F need the cast.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

SystemLanguage ModLocalization::LanguageFromLocale(std::string_view locale) {
  // "zh_TW.UTF-8@euro" → "zh_tw"; "zh-Hant-HK" → "zh_hant_hk".
  std::string name = lowered(locale.substr(0, locale.find_first_of(".@")));
  for (char& c : name)
    if (c == '-') c = '_';
  // Only the whole tag zh counts: zha_cn gives English.
  if (name != "zh" && !name.starts_with("zh_")) return SystemLanguage::English;
  // Matches only a whole part after an underscore: tw is found in zh_tw but not in zh_twx. A
  // partial hit moves the search on instead of ending it.
  auto has = [&name](std::string_view part) {
    for (size_t at = name.find(part); at != std::string::npos; at = name.find(part, at + 1)) {
      const size_t end = at + part.size();
      if (at > 0 && name[at - 1] == '_' && (end == name.size() || name[end] == '_')) return true;
    }
    return false;
  };
  // The script is tested before the region, so zh_hans_hk is Simplified although zh_hk alone is
  // Traditional.
  if (has("hant")) return SystemLanguage::ChineseTraditional;
  if (has("hans")) return SystemLanguage::ChineseSimplified;
  if (has("tw") || has("hk") || has("mo")) return SystemLanguage::ChineseTraditional;
  if (has("cn") || has("sg")) return SystemLanguage::ChineseSimplified;
  return SystemLanguage::Chinese;
}

void ModLocalization::SetLanguageCode(std::string_view code) {
  if (code.empty())
    languageOverride().reset();
  else
    languageOverride() = LanguageFromLocale(code);
}

bool ModLocalization::IsKnownLanguageCode(std::string_view code) {
  const auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
  if (code.size() < 2) return false;
  const std::string language{lower(code[0]), lower(code[1])};
  // The size test comes first and keeps code[2] in range. en, zh-Hant and zh.UTF-8 pass, eng does
  // not; what follows the separator is not checked.
  return (language == "en" || language == "zh") && (code.size() == 2 || code[2] == '-' || code[2] == '_' || code[2] == '.');
}

SystemLanguage ModLocalization::DeviceLanguage() {
  if (languageOverride()) return *languageOverride();
  // The same precedence as the C library's message catalogues.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset. The first one with text decides, even when its language
    // is not Chinese and so gives English.
    if (value && *value) return LanguageFromLocale(value);
  }
  return SystemLanguage::English;
}

SystemLanguage ModLocalization::Language() const {
  const Client* client = Client::Inst();
  // The number is cast unchecked; ToLocal shows English for any value that is not one of the
  // Chinese ones.
  if (client && client->Config && client->Config->FixedLanguage != ModConfig::NoFixedLanguage)
    return static_cast<SystemLanguage>(client->Config->FixedLanguage);
  return DeviceLanguage();
}

std::string ModLocalization::ToLocal(std::string_view str) const {
  const auto row = LocalizationDatas.find(std::string(str));
  if (row == LocalizationDatas.end()) return std::string(str);
  const std::string* text = &row->second.EN;
  switch (Language()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: text = &row->second.ZH; break;
    case SystemLanguage::ChineseTraditional: text = &row->second.ZHT; break;
    default: break;
  }
  return text->empty() ? std::string(str) : *text;
}

void ModLocalization::PreLoad(Done onDone) {
  for (auto& row : Framework::TableReader::ReadAll<LocalizationData>()) {
    // The English text is the key: a second row with the same text would hide the first, so it is dropped.
    const std::string key = row.EN;
    // key is a copy of its own, so the warning does not depend on the row handed to try_emplace.
    if (!LocalizationDatas.try_emplace(key, std::move(row)).second)
      Framework::Logger::LogWarning("[ModLocalization] Duplicate text: {0}", key);
  }
  IModBase::PreLoad(std::move(onDone));
}

}  // namespace Kestrune::GameClient
