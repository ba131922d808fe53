// The current game and the player's progress: which level runs, how many games were started, the progress
// level items, shop, bank and cloud compare against, and the saved records of the six tool-set toys.
// StartGame reports the start, fades, switches to the game screen and loads the toy's scene.
#pragma once

#include <cstdint>
#include <vector>

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class LevelInfo;

// The unlock state of a toy's variants (1 unlocked, -1 locked, in bar order; empty until the toy is first
// opened) and the variant last chosen. Saved as {"adList": "1,-1,-1", "index": 0}.
struct ToolSetInfo {
  std::vector<int32_t> adList;
  int32_t index = 0;

  ToolSetInfo() = default;
  // A piece of "adList" that is not a number reads as locked, so the other variants keep their places.
  explicit ToolSetInfo(const JObjectPtr& json);
  JObjectPtr ToJson() const;
};

struct ShaverInfo : ToolSetInfo {
  using ToolSetInfo::ToolSetInfo;
};
struct LighterInfo : ToolSetInfo {
  using ToolSetInfo::ToolSetInfo;
};
struct ElectricSawInfo : ToolSetInfo {
  using ToolSetInfo::ToolSetInfo;
};
struct ChickenInfo : ToolSetInfo {
  using ToolSetInfo::ToolSetInfo;
};
struct XrayInfo : ToolSetInfo {
  using ToolSetInfo::ToolSetInfo;
};
struct CloseToolInfo : ToolSetInfo {
  using ToolSetInfo::ToolSetInfo;
};

class ModGame : public IModBase {
 public:
  // No operation of this game raises it; it keeps what the archive holds.
  int32_t UnlockLevelIndex = 1;
  int32_t GameStartCount = 0;
  ShaverInfo shaverInfo;
  LighterInfo lighterInfo;
  ElectricSawInfo electricSawInfo;
  ChickenInfo chickenInfo;
  XrayInfo xrayInfo;
  CloseToolInfo closeToolInfo;

  // The level of the running or last game (looked up by id, so a reload of the levels does not leave it
  // dangling); null before the first game.
  LevelInfo* CurrentLevel() const;
  int32_t CurrentLevelIndex() const { return currentLevelId; }

  // Does not check the lock: callers do.
  void StartGame(const LevelInfo& levelInfo);

  void InitInfo(const JObjectPtr& info, Done onDone) override;
  JObjectPtr ToJson() override;

 private:
  int32_t currentLevelId = 0;
};

}  // namespace Kestrune::GameClient
