// One level (toy) of the level list: table LevelData.
#pragma once

#include <cstdint>
#include <string>

#include "framework/TableReader.h"

namespace Kestrune::GameClient {

struct LevelData {
  int32_t Id = 0;
  int32_t OrderIndex = 0;
  int32_t IconId = 0;
  int32_t Type = 0;  // LevelType: 1000 always open, 2000 locked until unlocked
  std::string SceneName;
  bool IsShowBanner = false;
  bool IsWebGL = false;
};

inline void Describe(Framework::TableColumns<LevelData>& table) {
  table.Name("LevelData");
  table.Column("Id", &LevelData::Id);
  table.Column("OrderIndex", &LevelData::OrderIndex);
  table.Column("IconId", &LevelData::IconId);
  table.Column("Type", &LevelData::Type);
  table.Column("SceneName", &LevelData::SceneName);
  table.Column("IsShowBanner", &LevelData::IsShowBanner);
  table.Column("IsWebGL", &LevelData::IsWebGL);
}

}  // namespace Kestrune::GameClient
