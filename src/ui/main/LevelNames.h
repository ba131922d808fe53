// The English name a toy shows under its icon in the level list. The level table names a toy only by its
// scene, so the names of the shipped toys are kept here; Kit_Local turns them into the player's language.
#pragma once

#include <string>
#include <string_view>

namespace Kestrune::GameUI {

// "Watermelon" → "Merge Fruit". A scene this table does not know gets its name split at the capitals
// ("RainStick" → "Rain Stick").
std::string LevelDisplayName(std::string_view sceneName);

}  // namespace Kestrune::GameUI
