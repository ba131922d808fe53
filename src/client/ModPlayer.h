// What the game knows of the player as a person: whether they still count as new (and are spared
// interstitials), when they first opened the game, whether the one-time first interstitial was asked for,
// a running free trial of the locked pack, and the toys played since the last interstitial. Also the
// player-level actions other screens call: entering the main screen, the free trial, removing ads by
// purchase, the silent restore, vibration, the leaderboard, the support mail and buying with items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/IModBase.h"
#include "client/ModItem.h"
#include "client/ModSystem.h"
#include "plugin/util/DateTime.h"

namespace Kestrune::GameClient {

class ModPlayer : public IModBase {
 public:
  static constexpr const char* ProductName = "Kestrune";
  static constexpr int32_t RemoveAdsShopItem = 2006;  // the shop entry holding the NoAd item
  static constexpr int64_t FreeTrySeconds = 600;
  static constexpr int64_t VibrationGapMilliseconds = 100;

  int64_t OpenGameTime = 0;
  int32_t PlayGameCount = 0;  // toy screens entered since the last finished interstitial; not saved
  int64_t FreeTryEndTime = 0;  // 0 or past: no trial
  std::optional<Plugin::Util::DateTime> mLastVibrationTime;  // none until the first vibration of a run
  bool HasShowFirstInterAd = false;
  bool isNewPlayer = true;

  // Once a player stops being new (enough toys played or enough time since the first start) they stay so.
  bool IsNewPlayer();
  bool IsFreeTryTime() const;

  // The main screen is entered: its window, then the first interstitial once per installation
  // (isFirstEnter) or the pacing rule's ad.
  void CheckEnterMain(bool isFirstEnter);
  // After the free-try video: ten minutes with the locked pack.
  void GetFreeTryAccess();
  void RemoveAds();
  // Restores bought lasting products two seconds (game time) from now; isWaiting shows the wait and the
  // "Nothing to Restore" tip, without it the restore is silent.
  void RestoreIAP(bool isWaiting);
  // Milliseconds, amplitude -1 for the device's default; dropped within 100 ms of the last one.
  void Vibration(int32_t duration, int32_t amplitude = -1);
  // Pays for count of an item with its cost item (a refilling cost item pays with what has refilled so far).
  bool CanBuyItem(ItemEnum itemEnum, int32_t count);
  // False, with the "{0} not Enough" tip, when the cost item does not cover it.
  bool BuyItem(ItemEnum itemEnum, int32_t count);
  void ShowLeaderboard();
  void Contact();
  // The support mail address, subject included.
  std::string ContactUrl() const;

  void InitInfo(const JObjectPtr& info, Done onDone) override;
  JObjectPtr ToJson() override;
  void OnDailyRefresh();

 private:
  void addFreeTryTimer();

  int64_t freeTryTimerAt = 0;
  TimerHandle freeTryTimer = 0;
};

}  // namespace Kestrune::GameClient
