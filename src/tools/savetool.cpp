// savetool: reads and writes the game's encrypted save archive and preferences, for players and support.
// It uses the game's own JSON model, AES scheme and key asset, so what it prints is what the game reads.

#include <cstdio>
#include <exception>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "plugin/json/JObject.h"
#include "plugin/json/JToken.h"
#include "plugin/json/JsonException.h"
#include "plugin/security/AESFileUtil.h"
#include "plugin/security/AESKey.h"
#include "plugin/security/AESUtil.h"
#include "plugin/security/ArchiveSeal.h"

using namespace Kestrune;
namespace Json = Plugin::Json;
namespace Security = Plugin::Security;

namespace {

constexpr const char* kUsage =
    "usage: savetool [--assets DIR] [--data-dir DIR] COMMAND\n"
    "  decrypt FILE     print a save archive or an encrypted preferences file as indented JSON\n"
    "  encrypt IN OUT   write the JSON text of IN to OUT in the save archive's encrypted form\n"
    "  json             read one JSON text on standard input and print its compact form\n"
    "  --help           show this text\n"
    "The key is the game's AESKey asset, or the AESKey file of the data folder when there is one.\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "savetool: %s\n", message.c_str());
  return 1;
}

// The compact JSON text of any token, a top-level scalar included (its ToString is display text).
std::string jsonText(const Json::JToken& token) {
  std::string out;
  token.WriteTo(out);
  return out;
}

// Decrypts without the log lines of a failed attempt: trying is how the file's kind is found out.
std::optional<std::string> quietDecrypt(std::string_view text) {
  Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
  // The game's own decode, so the tool and the game agree on what a file holds.
  auto plain = Security::ArchiveSeal::Decode(text);
  Engine::Log::SetSink({});
  return plain;
}

int decrypt(const std::string& file) {
  const std::optional<std::string> text = Engine::FileUtil::ReadAllText(file);
  if (!text) return fail("can not read " + file);

  if (std::optional<std::string> plain = quietDecrypt(*text)) {
    if (Security::ArchiveSeal::Unseal(*plain) == Security::ArchiveSeal::SealState::Broken)
      std::fprintf(stderr, "savetool: warning: %s does not match its digest: it was changed after the game wrote it\n",
                   file.c_str());
    try {
      const Json::JTokenPtr token = Json::JToken::Parse(*plain);
      if (!token) return fail(file + " decrypts to an empty text");
      std::cout << token->ToFormatString() << '\n';
      return 0;
    } catch (const Json::JsonException& e) {
      return fail(file + " decrypts, but not to JSON: " + e.what());
    }
  }

  // A preferences file: entry names are MD5 digests of the keys, the values encrypted texts.
  Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
  const auto entries = Engine::PlayerPrefs::ReadFile(file);
  Engine::Log::SetSink({});
  if (!entries) return fail(file + " is neither an encrypted save nor a preferences file (or the key differs)");
  const auto prefs = std::make_shared<Json::JObject>();
  for (const auto& [name, value] : *entries) {
    const std::optional<std::string> plain = quietDecrypt(value);
    prefs->Set(name, plain ? *plain : value);
  }
  std::cout << prefs->ToFormatString() << '\n';
  return 0;
}

int encrypt(const std::string& in, const std::string& out) {
  const std::optional<std::string> text = Engine::FileUtil::ReadAllText(in);
  if (!text) return fail("can not read " + in);
  Json::JTokenPtr token;
  try {
    token = Json::JToken::Parse(*text);
  } catch (const Json::JsonException& e) {
    return fail(in + " is not JSON: " + e.what());
  }
  if (!token) return fail(in + " holds no JSON value");
  // The archive keeps the compact form, sealed, as the game writes it; an edited copy of a decrypted save
  // still carries the old seal, which no longer fits.
  if (token->IsObject()) token->AsObject()->Remove(std::string(Security::ArchiveSeal::kDigestMember));
  if (!Security::AESFileUtil::WriteAllText(out, Security::ArchiveSeal::Seal(jsonText(*token)), Security::AESKey::DefaultKey(),
                                           Security::AESKey::DefaultIV()))
    return fail("can not write " + out);
  return 0;
}

int compact() {
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  try {
    const Json::JTokenPtr token = Json::JToken::Parse(text);
    if (!token) return fail("no JSON value on standard input");
    std::cout << jsonText(*token) << '\n';
    return 0;
  } catch (const Json::JsonException& e) {
    return fail(e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Options first: where the key asset and the data folder (with its replacement key) are.
  while (args.size() >= 2 && (args[0] == "--assets" || args[0] == "--data-dir")) {
    if (args[0] == "--assets") Engine::Paths::SetAssetDir(args[1]);
    else Engine::Paths::SetDataDir(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  try {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (args.size() == 2 && args[0] == "decrypt") return decrypt(args[1]);
    if (args.size() == 3 && args[0] == "encrypt") return encrypt(args[1], args[2]);
    if (args.size() == 1 && args[0] == "json") return compact();
  } catch (const std::exception& e) {
    return fail(e.what());  // a missing key asset, for one
  }
  std::fputs(kUsage, stderr);
  return 2;
}
