/*
 * Holds the id of the running level and the saved progress, and moves the counters and the six toy
 * records between fields and JSON. StartGame notes the id, reports and counts the start, then
 * loads the scene from the fade's callback. CurrentLevel looks the level up again by that id.
 * InitInfo and ToJson use the same keys, so a field added to one needs its partner in the other.
 */
#include "client/ModGame.h"

#include <charconv>
#include <string>
#include <string_view>

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/LogEvent.h"
#include "client/ModAnalytics.h"
#include "client/ModLevel.h"
#include "engine/scene/Scene.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {

// ---- [ToolSetInfo] ----

ToolSetInfo::ToolSetInfo(const JObjectPtr& json) {
  if (!json) return;
  index = (*json)["index"]->OptInt(0);
  const std::string list = (*json)["adList"]->OptString("");
  // An unopened toy must stay empty: the loop below would turn an empty text into one locked
  // variant.
  if (list.empty()) return;
  std::string_view rest = list;
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    int32_t state = -1;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), state);
    // The number has to fill the whole piece: "1,-1,x" gives 1, -1, -1, "1a" counts as locked, and
    // a trailing comma adds one more locked entry.
    adList.push_back(error == std::errc() && end == piece.data() + piece.size() ? state : -1);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}

JObjectPtr ToolSetInfo::ToJson() const {
  std::string list;
  for (size_t i = 0; i < adList.size(); ++i) {
    if (i) list += ',';
    list += std::to_string(adList[i]);
  }
  auto json = std::make_shared<JObject>();
  json->Add("adList", list);
  json->Add("index", index);
  return json;
}

// ---- [ModGame] ----

LevelInfo* ModGame::CurrentLevel() const {
  const Client* client = Client::Inst();
  if (currentLevelId == 0 || !client || !client->Level) return nullptr;
  return client->Level->GetLevel(currentLevelId);
}

void ModGame::StartGame(const LevelInfo& levelInfo) {
  currentLevelId = levelInfo.Index();
  LogEvent::Game_Start.Report("game_id", levelInfo.Index(), "game_time", Plugin::Util::Utility::Stamp_NowDateTime());
  GameStartCount = Plugin::Util::Utility::CountUp(GameStartCount);
  if (Client* client = Client::Inst(); client && client->Analytics) client->Analytics->ReportGameStart(GameStartCount);
  // The scene name is copied because the callback may run after a reload has dropped the level
  // record.
  ClientUi::Inst().Fade([scene = levelInfo.Data.SceneName] {
    ClientUi::Inst().ShowScreen(ScreenViewEnum::Game);
    Engine::SceneManager::LoadScene(scene);
  });
}

void ModGame::InitInfo(const JObjectPtr& info, Done onDone) {
  const JObjectPtr own = OwnInfo(info);
  // A new save starts at progress level 1 with no games counted, and a toy without a record gets
  // an empty list and index 0.
  UnlockLevelIndex = (*own)["UnlockLevelIndex"]->OptInt(1);
  GameStartCount = (*own)["GameStartCount"]->OptInt(0);
  shaverInfo = ShaverInfo((*own)["ShaverInfo"]->OptObject());
  lighterInfo = LighterInfo((*own)["LighterInfo"]->OptObject());
  electricSawInfo = ElectricSawInfo((*own)["ElectricSawInfo"]->OptObject());
  chickenInfo = ChickenInfo((*own)["ChickenInfo"]->OptObject());
  xrayInfo = XrayInfo((*own)["XrayInfo"]->OptObject());
  closeToolInfo = CloseToolInfo((*own)["CloseToolInfo"]->OptObject());
  IModBase::InitInfo(info, std::move(onDone));
}

JObjectPtr ModGame::ToJson() {
  auto json = std::make_shared<JObject>();
  json->Add("UnlockLevelIndex", UnlockLevelIndex);
  json->Add("GameStartCount", GameStartCount);
  json->Add("ShaverInfo", shaverInfo.ToJson());
  json->Add("LighterInfo", lighterInfo.ToJson());
  json->Add("ElectricSawInfo", electricSawInfo.ToJson());
  json->Add("ChickenInfo", chickenInfo.ToJson());
  json->Add("XrayInfo", xrayInfo.ToJson());
  json->Add("CloseToolInfo", closeToolInfo.ToJson());
  return json;
}

}  // namespace Kestrune::GameClient
