/*
 * Computes MD5 digests through OpenSSL and returns them as hex text. The vector and file forms
 * both end in the string_view form, so equal bytes give the same digest whichever way they arrive.
 * A file is read into memory whole before it is hashed.
 */
#include "plugin/security/MD5Util.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace Kestrune::Plugin::Security::MD5Util {
namespace {

std::string toHex(const unsigned char* digest, unsigned int size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(size_t(size) * 2, '0');
  // The high half of a byte comes first: 0xa7 becomes "a7".
  for (unsigned int i = 0; i < size; ++i) {
    hex[2 * i] = kDigits[digest[i] >> 4];
    hex[2 * i + 1] = kDigits[digest[i] & 0x0f];
  }
  return hex;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

std::string GetMD5(const std::vector<uint8_t>& bytes) {
  return GetMD5(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string GetMD5(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  // The buffer fits OpenSSL's longest digest; `size` reports the 16 bytes that MD5 fills, hence 32
  // digits.
  EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr);
  return toHex(digest.data(), size);
}

std::optional<std::string> GetMD5ForFile(const std::filesystem::path& filePath) {
  const std::optional<std::string> bytes = Engine::FileUtil::ReadAllText(filePath);
  if (!bytes) {
    Engine::Log::Error("[MD5Util] Can not read " + filePath.string());
    return std::nullopt;
  }
  return GetMD5(*bytes);
}

bool EqualIgnoreCase(std::string_view a, std::string_view b) {
  // This form of std::equal is given both ends, so views of different length compare unequal and
  // neither is overrun.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace Kestrune::Plugin::Security::MD5Util
