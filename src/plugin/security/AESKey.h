// Where the AES key and IV of the game's encrypted files and preferences come from: the text asset
// "AESKey" (lines key=... and iv=..., '#' starts a comment line), or a file of that name in the data folder,
// which replaces the asset. Read on every use, so a replaced key takes effect at once.
#pragma once

#include <string>
#include <string_view>

namespace Kestrune::Plugin::Security::AESKey {

inline constexpr std::string_view DEFAULT_NAME = "AESKey";

// The key and IV texts of the asset `keyName`. Throw std::runtime_error when the asset is missing or has no
// such line: without a key nothing can be read or written. The lengths are checked by AESUtil.
std::string Key(std::string_view keyName);
std::string IV(std::string_view keyName);

std::string DefaultKey();
std::string DefaultIV();

// What is wrong with the default key asset, naming the file: missing, without a key or iv line, or of a
// length AES can not use; empty when it is fit for use. The game checks it before it touches a save.
std::string DefaultKeyProblem();

}  // namespace Kestrune::Plugin::Security::AESKey
