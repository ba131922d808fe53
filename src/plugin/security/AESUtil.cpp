/*
 * Encrypts plain bytes to Base64 cipher text and back, with OpenSSL doing the AES and Base64 work.
 * The public functions are thin wrappers over two templates that take the result type as a
 * parameter. Both templates set up a cipher context, then walk the input in chunks; the context
 * carries the CBC chaining from one chunk to the next, so chunks must be handled in order. Bad
 * input is logged and gives nothing, while exceptions from AESKey pass through the Default
 * functions.
 */
#include "plugin/security/AESUtil.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "plugin/security/AESKey.h"

namespace Kestrune::Plugin::Security::AESUtil {
namespace {

using Engine::Format;

constexpr size_t kBlock = 16;
// Work goes in chunks that stay in the cache between the AES and the Base64 pass. A chunk is a whole number of
// AES blocks and of 3-byte Base64 groups, so only the last chunk is padded, either way.
constexpr size_t kChunk = 3072;
// 3072 bytes are 192 AES blocks or 1024 Base64 groups, which makes 4096 characters.
constexpr size_t kTextChunk = kChunk / 3 * 4;

// Indexed through uint8_t because a plain char can be negative. '=' is left out, so padding has to
// be cut off before text is checked against this table.
constexpr std::array<bool, 256> kBase64Alphabet = [] {
  std::array<bool, 256> alphabet{};
  for (char c = 'A'; c <= 'Z'; ++c) alphabet[uint8_t(c)] = true;
  for (char c = 'a'; c <= 'z'; ++c) alphabet[uint8_t(c)] = true;
  for (char c = '0'; c <= '9'; ++c) alphabet[uint8_t(c)] = true;
  alphabet[uint8_t('+')] = alphabet[uint8_t('/')] = true;
  return alphabet;
}();

// EVP_DecodeBlock skips blanks at the ends and reads '=' anywhere as zero bits, so it is only fed checked text.
bool isBase64Body(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return kBase64Alphabet[uint8_t(c)]; });
}

struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// A CBC context without padding (the zero padding is ours), or null with the reason in `problem`.
CipherContext startCipher(std::string_view key, std::string_view iv, bool encrypt, std::string& problem) {
  const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_cbc()
                             : key.size() == 24 ? EVP_aes_192_cbc()
                             : key.size() == 32 ? EVP_aes_256_cbc()
                                                : nullptr;
  if (!cipher) {
    problem = Format("the key is {0} bytes long, not 16, 24 or 32", key.size());
    return nullptr;
  }
  if (iv.size() != kBlock) {
    problem = Format("the IV is {0} bytes long, not 16", iv.size());
    return nullptr;
  }
  CipherContext context(EVP_CIPHER_CTX_new());
  // With padding off, OpenSSL holds no block back: whole blocks in give as many bytes out, and the
  // callers need no final call.
  if (!context ||
      EVP_CipherInit_ex(context.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                        reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
    problem = "the cipher could not be set up";
    return nullptr;
  }
  return context;
}

std::string_view asText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Out is std::string or std::vector<uint8_t>: the result is written in place, without a copy.
template <typename Out>
std::optional<Out> encrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  std::string problem;
  const CipherContext context = startCipher(key, iv, true, problem);
  if (!context) {
    Engine::Log::Error("[AESUtil] Encrypt failed: " + problem);
    return std::nullopt;
  }
  // Rounds up to whole blocks, then to whole 3-byte groups: 20 plain bytes become 32 cipher bytes
  // and 44 characters. Plain text that already fills its blocks gets no extra one, and empty input
  // gives empty text.
  const size_t padded = (plain.size() + kBlock - 1) / kBlock * kBlock;
  const size_t textSize = (padded + 2) / 3 * 4;
  Out out;
  out.resize(textSize + 1);  // EVP_EncodeBlock ends its output with a NUL
  auto* text = reinterpret_cast<unsigned char*>(out.data());
  const auto* source = reinterpret_cast<const unsigned char*>(plain.data());
  std::array<unsigned char, kChunk> chunk;
  for (size_t pos = 0; pos < padded; pos += kChunk) {
    const size_t size = std::min(kChunk, padded - pos);
    const unsigned char* in = source + pos;
    // True for the last chunk at most, when the plain text ends inside a block. `padded` exceeds
    // the plain size by 15 bytes at most and `pos` is a multiple of 16 below it, so `have` is at
    // least 1. The tail is copied so that the cipher does not read past the caller's bytes.
    if (pos + size > plain.size()) {
      const size_t have = plain.size() - pos;
      std::memcpy(chunk.data(), in, have);
      std::memset(chunk.data() + have, 0, size - have);
      in = chunk.data();
    }
    int written = 0;
    if (EVP_EncryptUpdate(context.get(), chunk.data(), &written, in, int(size)) != 1 || size_t(written) != size) {
      Engine::Log::Error("[AESUtil] Encrypt failed: the cipher reported an error");
      return std::nullopt;
    }
    // `pos` is a multiple of 3, so byte 3072 maps to character 4096. The NUL written after a chunk
    // is overwritten by the next one; the last NUL lands in the extra byte that the final resize
    // cuts off.
    EVP_EncodeBlock(text + pos / 3 * 4, chunk.data(), int(size));
  }
  out.resize(textSize);
  return out;
}

template <typename Out>
std::optional<Out> decrypt(std::string_view text, std::string_view key, std::string_view iv) {
  const auto fail = [](std::string_view problem) -> std::optional<Out> {
    Engine::Log::Error("[AESUtil] Decrypt failed: " + std::string(problem));
    return std::nullopt;
  };
  std::string problem;
  const CipherContext context = startCipher(key, iv, false, problem);
  if (!context) return fail(problem);
  if (text.size() % 4 != 0) return fail("the text is not Base64 (its length is not a multiple of 4)");
  // The length is a multiple of 4 here, so non-empty text has a last but one character to look at.
  // 44 characters ending in one '=' give 33 - 1 = 32 cipher bytes.
  const size_t padding = text.empty() || text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;
  const size_t cipherSize = text.size() / 4 * 3 - padding;
  if (cipherSize % kBlock != 0) return fail(Format("the cipher text is {0} bytes long, not a multiple of 16", cipherSize));

  Out out;
  // Leaves room for the padding too, as EVP_DecodeBlock writes 3 bytes for 4 characters and turns
  // '=' into zero bits.
  out.resize(text.size() / 4 * 3);
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  for (size_t pos = 0; pos < text.size(); pos += kTextChunk) {
    const std::string_view part = text.substr(pos, kTextChunk);
    // Padding is allowed for in the final part alone. An '=' elsewhere, or a third one at the end,
    // stays in the checked body and is refused.
    const size_t partPadding = pos + part.size() == text.size() ? padding : 0;
    unsigned char* chunk = bytes + pos / 4 * 3;
    if (!isBase64Body(part.substr(0, part.size() - partPadding)) ||
        EVP_DecodeBlock(chunk, reinterpret_cast<const unsigned char*>(part.data()), int(part.size())) !=
            int(part.size() / 4 * 3))
      return fail("the text is not Base64");
    const size_t size = part.size() / 4 * 3 - partPadding;
    int written = 0;
    // Decrypts in place over the bytes just decoded. `size` leaves out the bytes that stand for
    // '=', which keeps it a multiple of 16.
    if (EVP_DecryptUpdate(context.get(), chunk, &written, chunk, int(size)) != 1 || size_t(written) != size)
      return fail("the cipher reported an error");
  }
  // Starts at the end of the cipher bytes and walks back over the zero padding. Zero bytes that
  // ended the plain text itself look the same and go too.
  size_t end = cipherSize;
  while (end > 0 && bytes[end - 1] == 0) --end;
  if (end == 0) return fail("the plain text is empty or all zero bytes");
  out.resize(end);
  return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> Encrypt(const std::vector<uint8_t>& data, std::string_view key, std::string_view iv) {
  return encrypt<std::vector<uint8_t>>(asText(data), key, iv);
}

std::optional<std::string> Encrypt(std::string_view data, std::string_view key, std::string_view iv) {
  return encrypt<std::string>(data, key, iv);
}

std::optional<std::vector<uint8_t>> DecryptInternal(std::string_view data, std::string_view key, std::string_view iv) {
  return decrypt<std::vector<uint8_t>>(data, key, iv);
}

std::optional<std::string> Decrypt(std::string_view data, std::string_view key, std::string_view iv) {
  return decrypt<std::string>(data, key, iv);
}

std::optional<std::vector<uint8_t>> Decrypt(const std::vector<uint8_t>& data, std::string_view key, std::string_view iv) {
  return decrypt<std::vector<uint8_t>>(asText(data), key, iv);
}

// The key and IV are temporaries that live until Encrypt returns, so the views passed to it stay
// valid.
std::optional<std::string> DefaultEncrypt(std::string_view text) {
  return Encrypt(text, AESKey::DefaultKey(), AESKey::DefaultIV());
}

std::optional<std::string> DefaultDecrypt(std::string_view text) {
  return Decrypt(text, AESKey::DefaultKey(), AESKey::DefaultIV());
}

}  // namespace Kestrune::Plugin::Security::AESUtil
