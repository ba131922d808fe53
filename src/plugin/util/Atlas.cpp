/*
 * Copies the names and sprites of a loaded atlas into two parallel lists and indexes them by name.
 * The index is a snapshot: after editing the lists, call BuildDics again or GetSprite keeps
 * answering from the old one.
 */
#include "plugin/util/Atlas.h"

#include "engine/core/Log.h"

namespace Kestrune::Plugin::Util {

Atlas::Atlas(std::shared_ptr<const Engine::SpriteAtlas> spriteAtlas) : SpriteAtlas(std::move(spriteAtlas)) {
  if (SpriteAtlas) {
    for (const auto& [name, sprite] : SpriteAtlas->sprites) {
      SpriteNames.push_back(name);
      Sprites.push_back(sprite);
    }
  }
  BuildDics();
}

Atlas::SpritePtr Atlas::GetSprite(std::string_view spriteName) {
  if (!dics_) BuildDics();
  const auto it = dics_->find(spriteName);
  return it != dics_->end() ? it->second : nullptr;
}

void Atlas::BuildDics() {
  dics_.emplace();
  for (size_t i = 0; i < Sprites.size(); ++i) {
    // A sprite beyond the end of the name list has no name to be found by.
    const bool named = i < SpriteNames.size();
    // A null sprite gets no entry, so its name looks up as null, like an unknown name.
    if (!Sprites[i]) {
      Engine::Log::Error("null sprite for " + (named ? SpriteNames[i] : std::string()));
      continue;
    }
    if (named) dics_->try_emplace(SpriteNames[i], Sprites[i]);
  }
}

}  // namespace Kestrune::Plugin::Util
