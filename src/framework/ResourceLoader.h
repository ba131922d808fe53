// Loads shipped assets by the paths the game names them with, without extension ("Client/Config" is
// assets/Client/Config.json). Loaded assets stay cached until ClearCache. Window templates and scenes are
// registered in code and sprites are loaded by the renderer; this finds the text and binary files.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Kestrune::Framework::ResourceLoader {

// Tried in this order: the path as written (an extensionless file, or a path that names its extension),
// then the path with each of these appended.
inline constexpr std::array<std::string_view, 3> kExtensions{".json", ".txt", ".bin"};

// The asset's bytes as stored. Null, with an error logged, when no file matches, it can not be read, or
// the path is empty, absolute or climbs out of the asset folder with "..".
std::shared_ptr<const std::string> Load(std::string_view path);

void ClearCache();

}  // namespace Kestrune::Framework::ResourceLoader
