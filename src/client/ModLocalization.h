// Translates the game's English texts into Simplified or Traditional Chinese from the localisation table.
// The language is the configuration's FixedLanguage when set, else the device's: the --lang option, else the
// desktop locale (LC_ALL, LC_MESSAGES, LANG). Kit_Local reaches it through the client.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "client/IModBase.h"
#include "client/data/LocalizationData.h"

namespace Kestrune::GameClient {

// The engine's system-language numbers that matter here.
enum class SystemLanguage : int32_t {
  Chinese = 6,
  English = 10,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 43,  // also the configuration's "not fixed"
};

class ModLocalization : public IModBase {
 public:
  std::unordered_map<std::string, LocalizationData> LocalizationDatas;

  // The text in the player's language; the text itself when the table has no row for it or the
  // translation is empty.
  std::string ToLocal(std::string_view str) const;
  // The language texts are shown in.
  SystemLanguage Language() const;

  // The --lang option ("en", "zh-Hans", "zh-Hant" or a locale name); an empty code goes back to the locale.
  static void SetLanguageCode(std::string_view code);
  // A code the game has texts for: English or Chinese, in any of the forms SetLanguageCode reads.
  static bool IsKnownLanguageCode(std::string_view code);
  // The device's language: the --lang option when given, else the desktop locale.
  static SystemLanguage DeviceLanguage();
  // zh_CN, zh_SG and zh-Hans → Simplified; zh_TW, zh_HK, zh_MO and zh-Hant → Traditional; other zh → Chinese;
  // anything else (C, POSIX, en_US.UTF-8, ...) → English.
  static SystemLanguage LanguageFromLocale(std::string_view locale);

  void PreLoad(Done onDone) override;
};

}  // namespace Kestrune::GameClient
