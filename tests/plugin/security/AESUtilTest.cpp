/*
 * Checks AES-CBC encryption to Base64 text, decryption back, and the lookup of the default key.
 * Plain data is filled with zero bytes to whole 16-byte blocks, encrypted and written as Base64;
 * decryption runs that path backwards and strips the trailing zeros. Tests with explicit keys need
 * no folders, while the default-key tests use the fixture because that key is found through the
 * data and asset folders. A wrong length or damaged text gives an empty optional and a log entry,
 * whereas a missing key source throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SecurityTestFolders.h"
#include "engine/core/Log.h"
#include "plugin/security/AESKey.h"
#include "plugin/security/AESUtil.h"
#include "plugin/security/MD5Util.h"

namespace Kestrune::Plugin::Security {
namespace {

using Engine::Log::Capture;
using Testing::SecurityTest;

// The characters serve as raw bytes, not as hex digits, so the lengths 16, 24 and 32 select
// AES-128, AES-192 and AES-256.
constexpr std::string_view kKey16 = "0123456789abcdef";
constexpr std::string_view kKey24 = "0123456789abcdef01234567";
constexpr std::string_view kKey32 = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kIV = "fedcba9876543210";

// Bytes that never end in zero and hold zeros inside, so trailing-zero removal must not touch them.
std::vector<uint8_t> patternBytes(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 % 251);
  // Index 0 and each multiple of 251 yield zero, so the last byte could be zero too, as with size
  // 1, and would be lost on decryption. The size check is needed because back() on an empty vector
  // is undefined.
  if (size > 0) bytes.back() = 0xff;
  return bytes;
}

// Expected texts from `openssl enc -aes-N-cbc -nopad` over the zero-padded plain text, then base64.
TEST(AESUtilTest, EncryptMatchesReferenceCipherForEveryKeyLength) {
  struct Case {
    std::string_view plain, key, cipher;
  };
  const Case cases[] = {
      {"Hello, AES!", kKey16, "CjZk0daQoSkWLlMRm4DEag=="},
      {"Hello, AES!", kKey24, "jNaR3O2IfIw8Z4rlA9IVBA=="},
      {"The quick brown fox jumps", kKey32, "ICjeiLV/+CNjfEOv0or92wGElnYu0aCBUw4zF4OKlcU="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.size());
    EXPECT_EQ(AESUtil::Encrypt(c.plain, c.key, kIV), std::string(c.cipher));
    // Decrypts the reference text, not the result above, so a mistake shared by both directions
    // cannot cancel itself out.
    EXPECT_EQ(AESUtil::Decrypt(c.cipher, c.key, kIV), std::string(c.plain));
  }
}

TEST(AESUtilTest, LongTextMatchesReferenceCipher) {
  // 10001 bytes are padded to 10016, which is 626 blocks. Base64 turns them into 3339 groups of 4,
  // so 13356 characters.
  std::string plain(10001, ' ');
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = char('a' + i % 26);
  const std::optional<std::string> cipher = AESUtil::Encrypt(plain, kKey32, kIV);
  ASSERT_TRUE(cipher);
  EXPECT_EQ(cipher->size(), 13356u);
  EXPECT_EQ(MD5Util::GetMD5(*cipher), "277c07784427208c82b059c010fc15c2");
  EXPECT_EQ(AESUtil::Decrypt(*cipher, kKey32, kIV), plain);
}

TEST(AESUtilTest, CipherTextLengthFollowsZeroPaddingToWholeBlocks) {
  // A size that already fits gets no extra block: 16 bytes give 24 characters, 17 become 32 bytes
  // and 44 characters.
  const std::pair<size_t, size_t> cases[] = {{0, 0}, {1, 24}, {15, 24}, {16, 24}, {17, 44}, {32, 44}, {33, 64}};
  for (const auto& [plainSize, textSize] : cases) {
    const std::optional<std::string> cipher = AESUtil::Encrypt(std::string(plainSize, 'x'), kKey32, kIV);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), textSize) << plainSize << " plain bytes";
  }
}

TEST(AESUtilTest, BytesRoundTripAtEverySizeAndMatchTheTextForm) {
  for (const size_t size : {1u, 15u, 16u, 17u, 3071u, 3072u, 3073u, 9000u}) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> plain = patternBytes(size);
    const std::optional<std::vector<uint8_t>> cipher = AESUtil::Encrypt(plain, kKey16, kIV);
    ASSERT_TRUE(cipher);
    const std::string text(cipher->begin(), cipher->end());
    EXPECT_EQ(AESUtil::Encrypt(std::string(plain.begin(), plain.end()), kKey16, kIV), text);
    EXPECT_EQ(AESUtil::Decrypt(*cipher, kKey16, kIV), plain);
    EXPECT_EQ(AESUtil::DecryptInternal(text, kKey16, kIV), plain);
  }
}

TEST(AESUtilTest, TrailingNulCharactersAreDroppedButInnerOnesKept) {
  using namespace std::string_literals;
  // The s suffix keeps embedded NULs in the length. After decryption the caller's trailing zeros
  // look the same as padding, so both go. The 17-character text needs a second block, which holds
  // nothing but zeros.
  const std::pair<std::string, std::string> cases[] = {
      {"abc\0"s, "abc"}, {"abc\0\0\0"s, "abc"}, {"a\0b"s, "a\0b"s}, {"0123456789abcdef\0"s, "0123456789abcdef"}};
  for (const auto& [plain, expected] : cases) {
    const std::optional<std::string> cipher = AESUtil::Encrypt(plain, kKey32, kIV);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(AESUtil::Decrypt(*cipher, kKey32, kIV), expected);
  }
}

TEST(AESUtilTest, DecryptInternalGivesNothingAndLogsOnBadInput) {
  using namespace std::string_literals;
  const std::string valid = "CjZk0daQoSkWLlMRm4DEag==";  // "Hello, AES!" under kKey16
  struct Case {
    std::string name, text;
    std::string_view key, iv;
  };
  // The text with blanks has 28 characters, still a multiple of 4, so its length cannot be the
  // reason for the failure. Twenty A's are valid Base64 but decode to 15 bytes, short of a block.
  // Three NULs encrypt to a real block, yet nothing is left after stripping, and that counts as
  // failure.
  const Case cases[] = {
      {"characters outside Base64", "CjZk0daQoSkWLlMRm4DE!g==", kKey16, kIV},
      {"blanks around the text", "    CjZk0daQoSkWLlMRm4DEag==", kKey16, kIV},
      {"padding inside the text", "CjZk0=aQoSkWLlMRm4DEag==", kKey16, kIV},
      {"length not a multiple of 4", valid.substr(0, 23), kKey16, kIV},
      {"cipher not a multiple of 16 bytes", "AAAAAAAAAAAAAAAAAAAA", kKey16, kIV},
      {"key of wrong length", valid, "short", kIV},
      {"IV of wrong length", valid, kKey16, "0123"},
      {"all-zero plain text", *AESUtil::Encrypt("\0\0\0"s, kKey16, kIV), kKey16, kIV},
      {"empty text", "", kKey16, kIV},
  };
  for (const Case& c : cases) {
    // A new capture for each case stops an earlier case's message from satisfying the check.
    Capture log;
    EXPECT_EQ(AESUtil::DecryptInternal(c.text, c.key, c.iv), std::nullopt) << c.name;
    EXPECT_EQ(AESUtil::Decrypt(c.text, c.key, c.iv), std::nullopt) << c.name;
    EXPECT_TRUE(log.Contains("[AESUtil] Decrypt failed")) << c.name;
  }
}

TEST(AESUtilTest, EncryptGivesNothingForKeyOrIVOfWrongLength) {
  Capture log;
  EXPECT_EQ(AESUtil::Encrypt("text", "0123456789abcde", kIV), std::nullopt);
  EXPECT_EQ(AESUtil::Encrypt(std::vector<uint8_t>{1, 2}, kKey32, "iv"), std::nullopt);
  EXPECT_TRUE(log.Contains("the key is 15 bytes long"));
  EXPECT_TRUE(log.Contains("the IV is 2 bytes long"));
}

using AESKeyTest = SecurityTest;

TEST_F(AESKeyTest, ChineseTextRoundTripsUnderTheShippedKey) {
  const std::string text = "功德 +1，木鱼敲了 108 下 🙏";
  const std::optional<std::string> cipher = AESUtil::DefaultEncrypt(text);
  ASSERT_TRUE(cipher);
  EXPECT_NE(*cipher, text);
  EXPECT_EQ(AESUtil::DefaultDecrypt(*cipher), text);
}

TEST_F(AESKeyTest, ShippedKeyHasUsableLengths) {
  const std::string key = AESKey::DefaultKey();
  EXPECT_TRUE(key.size() == 16 || key.size() == 24 || key.size() == 32) << key.size();
  EXPECT_EQ(AESKey::DefaultIV().size(), 16u);
}

TEST_F(AESKeyTest, KeyFileInDataFolderReplacesTheAssetWhilePresent) {
  const std::string shippedCipher = *AESUtil::DefaultEncrypt("coins=100");
  WriteFile(DataDir() / "AESKey", "# replaced for this install\r\nkey=" + std::string(kKey24) + "\r\niv=" +
                                      std::string(kIV) + "\r\n");
  // Equality with the bare 24 characters shows that the comment line is skipped and the carriage
  // return is not taken into the key.
  EXPECT_EQ(AESKey::DefaultKey(), kKey24);
  EXPECT_EQ(AESUtil::DefaultEncrypt("coins=100"), AESUtil::Encrypt("coins=100", kKey24, kIV));
  EXPECT_NE(AESUtil::DefaultEncrypt("coins=100"), shippedCipher);

  // The next call must notice the removal; a key remembered from the calls above would fail here.
  std::filesystem::remove(DataDir() / "AESKey");
  EXPECT_EQ(AESUtil::DefaultEncrypt("coins=100"), shippedCipher);
}

TEST_F(AESKeyTest, MissingAssetOrFieldIsAClearError) {
  Engine::Paths::SetAssetDir(DataDir() / "no-assets");
  try {
    AESUtil::DefaultEncrypt("x");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("AES key asset 'AESKey' not found"), std::string::npos) << e.what();
  }

  // The key can be read from a file that has no iv line; asking for the IV is what throws.
  WriteFile(DataDir() / "AESKey", "key=" + std::string(kKey16) + "\n");
  EXPECT_EQ(AESKey::DefaultKey(), kKey16);
  EXPECT_THROW(AESKey::DefaultIV(), std::runtime_error);
}

TEST_F(AESKeyTest, KeyOfWrongLengthFailsWithoutCrashing) {
  WriteFile(DataDir() / "AESKey", "key=too short\niv=" + std::string(kIV) + "\n");
  Capture log;
  EXPECT_EQ(AESUtil::DefaultEncrypt("x"), std::nullopt);
  EXPECT_EQ(AESUtil::DefaultDecrypt("CjZk0daQoSkWLlMRm4DEag=="), std::nullopt);
  EXPECT_TRUE(log.Contains("the key is 9 bytes long"));
}

}  // namespace
}  // namespace Kestrune::Plugin::Security
