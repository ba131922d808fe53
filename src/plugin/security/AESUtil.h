// The one symmetric scheme of the game's encrypted files and preferences: AES-CBC with zero padding under
// text keys (16, 24 or 32 UTF-8 bytes pick AES-128/192/256; the IV text is 16 bytes), cipher text as standard
// Base64 with '=' padding and no line breaks. Decrypting drops every trailing zero byte of the plain text.
// Byte forms are std::vector<uint8_t>, text forms UTF-8 std::string. Failures are logged and give nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune::Plugin::Security::AESUtil {

// The Base64 cipher text of `data`, as its bytes or as text. Nothing when the key or IV has a wrong length.
std::optional<std::vector<uint8_t>> Encrypt(const std::vector<uint8_t>& data, std::string_view key, std::string_view iv);
std::optional<std::string> Encrypt(std::string_view data, std::string_view key, std::string_view iv);

// The plain bytes of the Base64 cipher text `data`, trailing zero bytes removed. Nothing (logged) for text that
// is not Base64, a cipher length that is not a multiple of 16, a wrong key or IV length, or a plain text that
// is empty or all zero bytes.
std::optional<std::vector<uint8_t>> DecryptInternal(std::string_view data, std::string_view key, std::string_view iv);

// DecryptInternal, as text (the plain bytes are passed on as they are, taken to be UTF-8).
std::optional<std::string> Decrypt(std::string_view data, std::string_view key, std::string_view iv);
// DecryptInternal of the Base64 text held in `data`.
std::optional<std::vector<uint8_t>> Decrypt(const std::vector<uint8_t>& data, std::string_view key, std::string_view iv);

// Under the key and IV of the "AESKey" asset (throws std::runtime_error when the asset is missing).
std::optional<std::string> DefaultEncrypt(std::string_view text);
std::optional<std::string> DefaultDecrypt(std::string_view text);

}  // namespace Kestrune::Plugin::Security::AESUtil
