/*
 * Converts archive text between its stored and plain forms and guards it with an MD5 digest.
 * Decode yields the plain JSON, from which Unseal then strips the digest member; Seal adds that
 * member but leaves encrypting to its caller. Seal and Unseal must agree byte for byte on the
 * member's layout, which is why both build it from memberPrefix.
 */
#include "plugin/security/ArchiveSeal.h"

#include "plugin/security/AESUtil.h"
#include "plugin/security/MD5Util.h"

namespace Kestrune::Plugin::Security::ArchiveSeal {
namespace {

constexpr size_t kDigestLength = 32;

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// `,"ArchiveDigest":"` or, in an otherwise empty object, `"ArchiveDigest":"`.
std::string memberPrefix() { return "\"" + std::string(kDigestMember) + "\":\""; }

bool isHex(std::string_view text) {
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string> Decode(std::string_view fileText) {
  const std::string_view text = Trimmed(fileText);
  if (text.empty()) return std::nullopt;
  // Base64 has no '{', so cipher text can't be mistaken for plain JSON here.
  if (text.front() == '{') return std::string(text);
  return AESUtil::DefaultDecrypt(text);
}

std::string Seal(std::string_view documentText) {
  std::string text(Trimmed(documentText));
  if (text.size() < 2 || text.front() != '{' || text.back() != '}') return text;  // not an object: nothing to add to
  // Taken before the closing brace is dropped: {"a":1} is hashed whole, then becomes
  // {"a":1,"ArchiveDigest":"..."}. Unseal has to rebuild exactly those bytes.
  const std::string digest = MD5Util::GetMD5(text);
  text.pop_back();
  if (text.size() > 1) text += ',';
  text += memberPrefix() + digest + "\"}";
  return text;
}

SealState Unseal(std::string& text) {
  const std::string_view whole = Trimmed(text);
  const std::string prefix = memberPrefix();
  // The seal is always the last member: `"ArchiveDigest":"<32 hex>"}` at the very end.
  const size_t sealLength = prefix.size() + kDigestLength + 2;
  // The extra 1 is the opening brace, the least that can stand before a seal.
  if (whole.size() < sealLength + 1 || whole.back() != '}') return SealState::Absent;
  const size_t sealStart = whole.size() - sealLength;
  if (whole.substr(sealStart, prefix.size()) != prefix) return SealState::Absent;
  const std::string_view digest = whole.substr(sealStart + prefix.size(), kDigestLength);
  if (whole.substr(sealStart + prefix.size() + kDigestLength, 2) != "\"}" || !isHex(digest))
    return SealState::Broken;

  std::string original(whole.substr(0, sealStart));
  // Undoes Seal's comma; without one, only a lone "{" is accepted, the remains of a sealed "{}".
  if (!original.empty() && original.back() == ',') original.pop_back();
  else if (original != "{") return SealState::Broken;
  original += '}';
  if (MD5Util::GetMD5(original) != digest) return SealState::Broken;
  // `whole` and `digest` are views into `text`, so it may be overwritten only after the last
  // comparison.
  text = std::move(original);
  return SealState::Valid;
}

}  // namespace Kestrune::Plugin::Security::ArchiveSeal
