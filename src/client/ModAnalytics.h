// Analytics: every event leaves through the bridge's "reportEvent". The module keeps the player's login
// statistics (registration, login count, days played, consecutive days) in the save archive and reports the
// login-day, game-start and ad-impression milestones.
#pragma once

#include <cstdint>
#include <string>

#include "client/IModBase.h"
#include "client/LogEvent.h"

namespace Kestrune::GameClient {

// The advertising module's ad kinds; only Video (3000) and Native (4000) have milestones.
enum class AdType;
class ItemInfo;

class ModAnalytics : public IModBase {
 public:
  int64_t RegisterTime = 0;
  int64_t FirstLoginTime = 0;
  int64_t LastLoginTime = 0;
  int64_t LastLoginDay = 0;  // when the last daily login was counted; 0 = never
  int32_t SeriesLoginDays = 0;
  int32_t AccLoginDays = 0;
  int32_t AccLoginCount = 0;

  // Sends one event; a null param goes out as an empty object.
  static void ReportEvent(const std::string& id, const JObjectPtr& param);

  void ReportGameStart(int32_t count);
  void ReportAdImpression(AdType adType, int32_t count);
  void ReportLevel(int32_t level);
  void ReportLoginDay();
  void ReportItem(const ItemInfo& /*itemInfo*/) {}
  void ReportLevelSuccess(int32_t /*level*/) {}

  void InitData(Done onDone) override;
  void InitInfo(const JObjectPtr& info, Done onDone) override;
  JObjectPtr ToJson() override;
  void OnApplicationPause(bool pauseState) override;
  // The daily reset: one more login day, the milestones, the series, an immediate save.
  void OnDailyRefresh();
};

}  // namespace Kestrune::GameClient
