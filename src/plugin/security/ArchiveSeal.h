// The text form of the save archive, shared by the game and savetool so both read a file alike: the
// compact JSON document, sealed with a digest member that an older reader ignores, then encrypted.
// A seal that does not match its text marks a file damaged after it was written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kestrune::Plugin::Security::ArchiveSeal {

// The member the seal adds as the document's last one.
inline constexpr std::string_view kDigestMember = "ArchiveDigest";

// The text with the blanks around it removed (an editor or a transfer may add a final newline).
std::string_view Trimmed(std::string_view text);

// The plain text of a file's content: itself when it is plain JSON, else decrypted with the default key;
// nothing when it does not decrypt.
std::optional<std::string> Decode(std::string_view fileText);

// The compact text of an object with the digest of that text added as its last member.
std::string Seal(std::string_view documentText);

enum class SealState { Absent, Valid, Broken };
// Checks and removes the seal: afterwards `text` is the document as it was sealed (when Valid) or as it came
// (Absent: written before seals existed; Broken: left as it is, not to be trusted).
SealState Unseal(std::string& text);

}  // namespace Kestrune::Plugin::Security::ArchiveSeal
