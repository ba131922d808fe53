/*
 * Builds one record per level-table row, fills in the saved unlock flags and picks the levels to
 * list. InitData reads the rows first, InitInfo makes the records from them, and ToJson writes
 * back what InitInfo reads. LevelInfos owns the records and they are handed out as raw pointers,
 * so a pointer holds only until InitInfo or ResetInfo runs again; code that waits for an answer
 * keeps the id and asks GetLevel afresh.
 */
#include "client/ModLevel.h"

#include <algorithm>
#include <string>

#include "client/Client.h"
#include "client/ModAd.h"
#include "client/ModIcon.h"
#include "client/ModPlayer.h"
#include "engine/scene/Scene.h"
#include "framework/TableReader.h"

namespace Kestrune::GameClient {
namespace {

void SortByOrder(std::vector<LevelInfo*>& levels) {
  // Stable, so levels sharing an OrderIndex keep their table order from run to run.
  std::stable_sort(levels.begin(), levels.end(),
                   [](const LevelInfo* a, const LevelInfo* b) { return a->Data.OrderIndex < b->Data.OrderIndex; });
}

}  // namespace

// ---- [LevelInfo] ----

std::shared_ptr<const Engine::Sprite> LevelInfo::Icon() const {
  const Client* client = Client::Inst();
  return client && client->Icon ? client->Icon->GetIcon(Data.IconId) : nullptr;
}

bool LevelInfo::IsActive() const { return Engine::SceneRegistry::CanLoad(Data.SceneName); }

Engine::Color LevelInfo::BGColor() const {
  // Full white for an ordinary level, 65% grey for any other type, even after it has been
  // unlocked.
  const float grey = Type() == LevelType::Nomal ? 1.0f : 0.65f;
  return {grey, grey, grey, 1.0f};
}

void LevelInfo::UnLock(std::function<void()> onNext) {
  Client* client = Client::Inst();
  if (!client || !client->Ad) return;
  // By id: a reload while the video plays replaces the records, and the unlock belongs to the new one.
  const int32_t id = Data.Id;
  // onNext is dropped without a call when the video fails or GetLevel finds no row; otherwise it
  // runs last, with the flag already set and the save requested.
  client->Ad->ShowVideo("UnLock", {}, [id, onNext = std::move(onNext)](bool watched) {
    Client* now = Client::Inst();
    if (!watched || !now || !now->Level) return;
    LevelInfo* level = now->Level->GetLevel(id);
    if (!level) return;
    level->isUnLock = true;
    now->Level->SaveInfo(true);
    if (onNext) onNext();
  });
}

// ---- [ModLevel] ----

LevelInfo* ModLevel::GetLevel(int32_t id) {
  if (const auto found = LevelInfos.find(id); found != LevelInfos.end()) return found->second.get();
  const auto row = LevelDatas.find(id);
  if (row == LevelDatas.end()) return nullptr;
  // The new record stays in LevelInfos, so later calls return the same one.
  return LevelInfos.emplace(id, std::make_unique<LevelInfo>(row->second)).first->second.get();
}

std::vector<LevelInfo*> ModLevel::GetAllLevels() {
  const Client* client = Client::Inst();
  // A free trial only widens this list: the flags stay as they are, so locked levels drop out
  // again once it ends.
  const bool freeTry = client && client->Player && client->Player->IsFreeTryTime();
  std::vector<LevelInfo*> levels;
  for (const auto& [id, level] : LevelInfos)
    if (level->IsActive() && (freeTry || level->Type() == LevelType::Nomal)) levels.push_back(level.get());
  SortByOrder(levels);
  return levels;
}

std::vector<LevelInfo*> ModLevel::GetLevelsByType(LevelType type) {
  std::vector<LevelInfo*> levels;
  for (const auto& [id, level] : LevelInfos)
    if (level->Type() == type && level->IsActive()) levels.push_back(level.get());
  SortByOrder(levels);
  return levels;
}

void ModLevel::InitData(Done onDone) {
  // emplace keeps the first row when an id occurs twice.
  for (LevelData& row : Framework::TableReader::ReadAll<LevelData>()) LevelDatas.emplace(row.Id, std::move(row));
  IModBase::InitData(std::move(onDone));
}

void ModLevel::InitInfo(const JObjectPtr& info, Done onDone) {
  const JObjectPtr own = OwnInfo(info);
  for (const auto& [id, row] : LevelDatas) {
    auto level = std::make_unique<LevelInfo>(row);
    // A lockable level missing from the save starts locked; an ordinary one keeps the default
    // true.
    if (level->Type() != LevelType::Nomal) level->isUnLock = (*own)[std::to_string(id)]->OptBool(false);
    LevelInfos[id] = std::move(level);
  }
  IModBase::InitInfo(info, std::move(onDone));
}

void ModLevel::ResetInfo() {
  LevelInfos.clear();
  IModBase::ResetInfo();
}

// Keys are ids as decimal text, the form InitInfo looks up: an unlocked level 2003 of a lockable
// type becomes "2003": true.
JObjectPtr ModLevel::ToJson() {
  auto json = std::make_shared<JObject>();
  for (const auto& [id, level] : LevelInfos)
    if (level->Type() != LevelType::Nomal) json->Add(std::to_string(id), level->IsUnLock());
  return json;
}

}  // namespace Kestrune::GameClient
