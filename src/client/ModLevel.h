// The levels (toys) of the level list: one LevelInfo per row of the level table with the player's unlock
// flag, the lists the main window shows, and the unlock of a locked level by a rewarded video. Only the
// flags of levels that can be locked are saved.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "client/IModBase.h"
#include "client/data/LevelData.h"
#include "engine/render/RenderTypes.h"

namespace Kestrune::Engine {
struct Sprite;
}

namespace Kestrune::GameClient {

enum class LevelType : int32_t {
  Nomal = 1000,  // always open
  Quiet = 2000,  // locked until unlocked by a video
};

class LevelInfo {
 public:
  explicit LevelInfo(LevelData data) : Data(std::move(data)) {}

  const LevelData Data;
  bool isUnLock = true;

  int32_t Index() const { return Data.Id; }
  LevelType Type() const { return LevelType(Data.Type); }
  std::shared_ptr<const Engine::Sprite> Icon() const;
  // The engine can load the toy's scene in this build; inactive levels are in no list.
  bool IsActive() const;
  Engine::Color BGColor() const;
  bool IsShowBanner() const { return Data.IsShowBanner; }
  // An ordinary level is open whatever its flag says.
  bool IsUnLock() const { return Type() == LevelType::Nomal || isUnLock; }
  void SetIsUnLock(bool unlocked) { isUnLock = unlocked; }

  // Asks for the "UnLock" video; a video watched to the end unlocks the level, saves and runs onNext.
  void UnLock(std::function<void()> onNext = {});
};

class ModLevel : public IModBase {
 public:
  std::map<int32_t, LevelData> LevelDatas;
  std::map<int32_t, std::unique_ptr<LevelInfo>> LevelInfos;

  // The record of a table row, made (open) on the spot when the row has none yet; null for no row.
  LevelInfo* GetLevel(int32_t id);
  LevelInfo* operator[](int32_t id) { return GetLevel(id); }
  // The active ordinary levels, and during a free trial every active level; by OrderIndex.
  std::vector<LevelInfo*> GetAllLevels();
  // Every active level of the type, locked or not; by OrderIndex.
  std::vector<LevelInfo*> GetLevelsByType(LevelType type);

  void InitData(Done onDone) override;
  void InitInfo(const JObjectPtr& info, Done onDone) override;
  void ResetInfo() override;
  JObjectPtr ToJson() override;
};

}  // namespace Kestrune::GameClient
