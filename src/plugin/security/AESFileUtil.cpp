/*
 * Joins the engine's file access to AESUtil: reading loads the Base64 text and decrypts it,
 * writing encrypts in memory before the file is replaced. The text and byte forms share one file
 * format, so either can read what the other wrote, given the same key and IV.
 */
#include "plugin/security/AESFileUtil.h"

#include "engine/core/FileUtil.h"
#include "plugin/security/AESUtil.h"

namespace Kestrune::Plugin::Security::AESFileUtil {

std::optional<std::string> ReadAllText(const std::filesystem::path& path, std::string_view key, std::string_view iv) {
  const std::optional<std::string> cipher = Engine::FileUtil::ReadAllText(path);
  if (!cipher) return std::nullopt;
  return AESUtil::Decrypt(*cipher, key, iv);
}

bool WriteAllText(const std::filesystem::path& path, std::string_view text, std::string_view key, std::string_view iv) {
  const std::optional<std::string> cipher = AESUtil::Encrypt(text, key, iv);
  // The && skips the write when encryption gave nothing, so a key of the wrong length leaves the
  // file alone.
  return cipher && Engine::FileUtil::WriteAllText(path, *cipher);
}

std::optional<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& path, std::string_view key,
                                                 std::string_view iv) {
  const std::optional<std::string> cipher = Engine::FileUtil::ReadAllText(path);
  if (!cipher) return std::nullopt;
  // The file holds the Base64 text itself: decrypting it as text saves a copy into a byte vector first.
  return AESUtil::DecryptInternal(*cipher, key, iv);
}

bool WriteAllBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string_view key,
                   std::string_view iv) {
  const std::optional<std::vector<uint8_t>> cipher = AESUtil::Encrypt(bytes, key, iv);
  // The vector already holds Base64 characters, so it is viewed as text, not encoded again.
  return cipher && Engine::FileUtil::WriteAllText(
                       path, std::string_view(reinterpret_cast<const char*>(cipher->data()), cipher->size()));
}

}  // namespace Kestrune::Plugin::Security::AESFileUtil
