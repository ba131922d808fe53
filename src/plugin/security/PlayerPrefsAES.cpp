/*
 * Stores values as encrypted text under hashed names. The typed setters turn their value into text
 * and go through SetString, which encrypts, stores and saves; the typed getters go through
 * GetString and parse what it returns. Key and IV are fetched for each encryption or decryption,
 * so an exception for a missing key asset reaches the caller.
 */
#include "plugin/security/PlayerPrefsAES.h"

#include <array>
#include <charconv>

#include "engine/core/PlayerPrefs.h"
#include "plugin/security/AESUtil.h"
#include "plugin/security/MD5Util.h"

namespace Kestrune::Plugin::Security::PlayerPrefsAES {
namespace {

template <typename Number>
void setNumber(std::string_view key, Number value) {
  // 32 characters are enough: an int64_t takes up to 20 and the shortest exact form of a double up
  // to 24. from_chars reads that form back to the same value.
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  SetString(key, std::string_view(buffer.data(), size_t(end - buffer.data())));
}

template <typename Number>
Number getNumber(std::string_view key, Number opt) {
  const std::optional<std::string> text = GetString(key);
  if (!text) return opt;
  Number value{};
  const char* last = text->data() + text->size();
  const auto [end, ec] = std::from_chars(text->data(), last, value);
  // The whole text must be a number that fits the type: "12.5" read as an int stops at '.', so
  // `opt` is returned.
  return ec == std::errc() && end == last ? value : opt;
}

}  // namespace

void SetString(std::string_view key, std::string_view value) {
  const std::optional<std::string> cipher = AESUtil::DefaultEncrypt(value);
  // Returning here leaves an older entry under this key as it was.
  if (!cipher) return;  // AESUtil logged why
  Engine::PlayerPrefs::SetString(MD5Util::GetMD5(key), *cipher);
  Engine::PlayerPrefs::Save();
}

void SetInt(std::string_view key, int32_t value) { setNumber(key, value); }
void SetLong(std::string_view key, int64_t value) { setNumber(key, value); }
void SetFloat(std::string_view key, float value) { setNumber(key, value); }
void SetDouble(std::string_view key, double value) { setNumber(key, value); }
void SetBool(std::string_view key, bool value) { SetString(key, value ? "True" : "False"); }

std::optional<std::string> GetString(std::string_view key, std::optional<std::string> opt) {
  const std::string cipher = Engine::PlayerPrefs::GetString(MD5Util::GetMD5(key));
  // An empty value also ends up here, because it encrypts to empty text.
  if (cipher.empty()) return opt;
  return AESUtil::DefaultDecrypt(cipher);
}

int32_t GetInt(std::string_view key, int32_t opt) { return getNumber(key, opt); }
int64_t GetLong(std::string_view key, int64_t opt) { return getNumber(key, opt); }
float GetFloat(std::string_view key, float opt) { return getNumber(key, opt); }
double GetDouble(std::string_view key, double opt) { return getNumber(key, opt); }

bool GetBool(std::string_view key, bool opt) {
  // Called without a default, so a missing entry and one that does not decrypt both come back as
  // nothing and lead to `opt`.
  const std::optional<std::string> text = GetString(key);
  if (!text) return opt;
  if (MD5Util::EqualIgnoreCase(*text, "True")) return true;
  if (MD5Util::EqualIgnoreCase(*text, "False")) return false;
  return opt;
}

}  // namespace Kestrune::Plugin::Security::PlayerPrefsAES
