// A named sprite atlas as game code looks sprites up in it: the sprites in a list with their names beside
// them, and a name -> sprite dictionary built when the atlas is loaded, or on the first lookup after the
// lists were filled by hand. Utility::GetSprite(atlasName, spriteName) keeps the loaded ones.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Sprite.h"

namespace Kestrune::Plugin::Util {

class Atlas {
 public:
  using SpritePtr = std::shared_ptr<const Engine::Sprite>;

  Atlas() = default;
  // The sprites of a loaded atlas in name order, the dictionary built at once.
  explicit Atlas(std::shared_ptr<const Engine::SpriteAtlas> spriteAtlas);

  std::shared_ptr<const Engine::SpriteAtlas> SpriteAtlas;
  std::vector<SpritePtr> Sprites;
  std::vector<std::string> SpriteNames;  // parallel to Sprites

  // Null when no sprite has that name.
  SpritePtr GetSprite(std::string_view spriteName);
  // Builds the dictionary from the lists again; a missing sprite is logged, the first of a name wins.
  void BuildDics();

 private:
  std::optional<std::map<std::string, SpritePtr, std::less<>>> dics_;
};

}  // namespace Kestrune::Plugin::Util
