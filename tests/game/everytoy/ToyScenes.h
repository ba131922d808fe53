// The toys that play: every level of the shipped table whose scene is registered, in the list's order.
// The every-toy run and the every-toy benchmark walk this, so a toy joins both by registering its scene.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "client/data/LevelData.h"
#include "engine/scene/Scene.h"
#include "framework/TableReader.h"

namespace Kestrune::Game::Testing {

inline std::vector<std::string> ToyScenes() {
  std::vector<GameClient::LevelData> rows = Framework::TableReader::ReadAll<GameClient::LevelData>();
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.OrderIndex < b.OrderIndex; });
  std::vector<std::string> scenes;
  for (const GameClient::LevelData& row : rows)
    if (Engine::SceneRegistry::CanLoad(row.SceneName) &&
        std::find(scenes.begin(), scenes.end(), row.SceneName) == scenes.end())
      scenes.push_back(row.SceneName);
  return scenes;
}

}  // namespace Kestrune::Game::Testing
