// ModPlayer: the new-player rule, the free trial and the player-level actions.
//   [State]      new player, free trial and its timer
//   [Actions]    entering the main screen, removing ads, restoring, vibration, buying with items,
//                leaderboard, support mail
//   [Lifecycle]  saved state and the daily save

#include "client/ModPlayer.h"

#include <chrono>
#include <climits>

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModAd.h"
#include "client/ModBag.h"
#include "client/ModConfig.h"
#include "client/ModEvent.h"
#include "client/ModIAP.h"
#include "client/ModShop.h"
#include "client/ModVesk.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {
namespace {

using Plugin::Util::DateTime;
using Plugin::Util::Utility::Kit_Local;
using Plugin::Util::Utility::Stamp_NowDateTime;

// Needs a living client: the pointer is not checked, here or in the methods that call this.
Client& client() { return *Client::Inst(); }

void showTip(const char* text) { ClientUi::Inst().ShowTip(Kit_Local(text)); }

// done is taken by value so that it lives in the coroutine's frame through the wait; a reference
// to the caller's temporary would dangle once the routine is suspended.
Engine::Routine afterGameSeconds(float seconds, std::function<void()> done) {
  Engine::Wait wait = Engine::Seconds(seconds);
  co_await wait;
  done();
}

// Percent-escapes everything but unreserved characters and `keep`, so a configured address or an SDK
// answer can not add recipients or parameters to the mail link.
std::string escapeUri(std::string_view text, std::string_view keep = {}) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // The unsigned byte keeps both table indexes within 0 to 15 for non-ASCII text as well. A
    // space, 0x20, becomes "%20"; the UTF-8 bytes C3 A9 become "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || keep.find(c) != std::string_view::npos;
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0x0F];
    }
  }
  return out;
}

}  // namespace

// ---- [State] ----

bool ModPlayer::IsNewPlayer() {
  // A one-way latch: once false, neither the counter nor the clock is looked at again, so a
  // PlayGameCount that goes back to 0 can not make the player new again.
  if (!isNewPlayer) return false;
  const ModConfig& config = *client().Config;
  // Both limits must still be unreached. With an is_safe_level of 3, two toys leave the player new
  // and the third ends it, however little time has passed.
  isNewPlayer = PlayGameCount < config.is_safe_level && Stamp_NowDateTime() - OpenGameTime < config.is_safe_time;
  return isNewPlayer;
}

bool ModPlayer::IsFreeTryTime() const { return Stamp_NowDateTime() < FreeTryEndTime; }

void ModPlayer::GetFreeTryAccess() {
  showTip("Have Fun");
  // Counts from now instead of extending a running trial: a grant with 200 seconds left gives 600
  // seconds, not 800.
  FreeTryEndTime = Stamp_NowDateTime() + FreeTrySeconds;
  addFreeTryTimer();
}

void ModPlayer::addFreeTryTimer() {
  ModSystem& system = *client().System;
  // A trial granted again while one runs: the old end must not say the time is up.
  if (freeTryTimer != 0) system.RemoveTimer(freeTryTimerAt, freeTryTimer);
  // The handle's time is kept apart from FreeTryEndTime, because GetFreeTryAccess has already
  // overwritten that when the old timer must be removed by its own time.
  freeTryTimerAt = FreeTryEndTime;
  freeTryTimer = system.AddTimer(FreeTryEndTime, [this] {
    // The timer has fired, so its handle is forgotten and the next grant does not try to remove
    // it.
    freeTryTimer = 0;
    showTip("Time is Up");
  });
}

// ---- [Actions] ----

void ModPlayer::CheckEnterMain(bool isFirstEnter) {
  ClientUi::Inst().ShowWindow(WindowEnum::Main, UILayer::Bottom);
  if (!isFirstEnter) {
    ModAd::TryShowInter("Main", false);
    return;
  }
  // Applies to the first entry only; while the configuration disables this ad the flag stays
  // false, so a later first entry can still ask for it.
  if (client().Config->FirstInterEnable && !HasShowFirstInterAd) {
    client().Ad->ShowInter("FirstInter", {}, {}, {}, false, false);
    HasShowFirstInterAd = true;  // once per installation, whether or not an ad came
  }
}

void ModPlayer::RemoveAds() {
  if (client().Ad->IsRemoveAd()) {
    showTip("Ad has been removed");
    return;
  }
  ShopItemInfo* entry = client().Shop->GetItem(RemoveAdsShopItem);
  if (!entry) {
    LogError(Engine::Format("[ModPlayer] No shop entry {0}", RemoveAdsShopItem));
    return;
  }
  // The entry's Get answers later for a store purchase. RemoveAd runs only on success, after the
  // entry has added its rewards and asked for a save.
  entry->Get(
      [](bool ok) {
        if (ok) client().Ad->RemoveAd(false);
      },
      "RemoveAds", "Main");
}

void ModPlayer::RestoreIAP(bool isWaiting) {
  if (isWaiting) ClientUi::Inst().ShowWait(Kit_Local("Loading") + "...");
  // The wait display, if shown, is taken down only in the query's answer, so it covers both the
  // two seconds and the query itself.
  Engine::StartRoutine(&client().gameObject(), afterGameSeconds(2.0f, [isWaiting] {
    client().IAP->QueryPurchases(IAPType::NonConsumable, [isWaiting](bool isSuccess) {
      if (!isWaiting) return;
      ClientUi::Inst().HideWait(0.0f);
      if (!isSuccess) showTip("Nothing to Restore");
    });
  }));
}

void ModPlayer::Vibration(int32_t duration, int32_t amplitude) {
  const ModConfig& config = *client().Config;
  if (!config.VibrationEnable || !config.IsVibrationOn()) return;
  const DateTime now = DateTime::Now();
  if (mLastVibrationTime) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now.value - mLastVibrationTime->value);
    // A clock set back is no reason to stay silent until it catches up.
    if (elapsed.count() >= 0 && elapsed.count() < VibrationGapMilliseconds) return;
  }
  // Noted only for a vibration that is let through, so dropped requests do not push the gap on:
  // with requests at 0, 60 and 120 ms, the first and the last go out.
  mLastVibrationTime = now;
  client().Vesk->Vibrator(duration, amplitude);
}

// Changes nothing. An item without a cost, or whose cost item is not in the bag, can not be
// bought.
bool ModPlayer::CanBuyItem(ItemEnum itemEnum, int32_t count) {
  ModBag& bag = *client().Bag;
  BagItemInfo* item = bag.GetItem(itemEnum);
  const ItemInfo* cost = item ? item->Cost() : nullptr;
  BagItemInfo* payWith = cost ? bag.GetItem(cost->GetItemEnum()) : nullptr;
  if (!payWith) return false;
  // Only a cost item of type AutoRestore with a positive RestoreTime and a RestoreAmount is read
  // through NowValue; any other pays from its plain Amount.
  const bool refills = payWith->GetItemType() == ItemType::AutoRestore && payWith->Data->RestoreTime > 0 &&
                       payWith->RestoreAmount;
  const int64_t available = refills ? payWith->RestoreAmount->NowValue() : payWith->Amount;
  // Widened before multiplying so a large count can not overflow: 3 pieces at 50 each need 150.
  return available >= int64_t(count) * cost->Amount;
}

bool ModPlayer::BuyItem(ItemEnum itemEnum, int32_t count) {
  ModBag& bag = *client().Bag;
  BagItemInfo* item = bag.GetItem(itemEnum);
  const ItemInfo* cost = item ? item->Cost() : nullptr;
  if (!cost) return false;
  // This check comes before any change to the bag, so a refusal takes nothing. The tip is
  // translated as a template first and the name put in afterwards, since the table's key contains
  // the {0}.
  if (!CanBuyItem(itemEnum, count)) {
    const std::string name = cost->Data ? Kit_Local(cost->Data->Name) : std::string();
    ClientUi::Inst().ShowTip(Engine::Format(Kit_Local("{0} not Enough"), name));
    return false;
  }
  const int64_t price = int64_t(count) * cost->Amount;
  // AddItem is given a 32-bit amount, so a larger price is refused before the cast. Payment goes
  // first, and the bought item is added only if the payment was accepted.
  if (price > INT32_MAX || !bag.AddItem(cost->GetItemEnum(), -int32_t(price), "Buy")) return false;
  return bag.AddItem(itemEnum, count, "Buy");
}

void ModPlayer::ShowLeaderboard() {
  client().Ad->IsBlockInterAd = true;  // coming back from the leaderboard is no break for an interstitial
  client().Vesk->ShowLeaderboard("level");
}

std::string ModPlayer::ContactUrl() const {
  Client& c = client();
  const std::string channel = c.Vesk->GetChannelName().value_or("");
  // "@" and "+" stay readable in the address, while "?", "&" and "," are escaped there. With
  // version code 12 and channel abc the subject reads Kestrune(12,abc); without a channel that
  // place stays empty.
  return Engine::Format("mailto:{0}?subject={1}({2},{3})", escapeUri(c.Config->EmailURL, "@+"),
                        escapeUri(ProductName), c.Config->VersionCode, escapeUri(channel));
}

void ModPlayer::Contact() {
  client().Ad->IsBlockInterAd = true;
  client().Vesk->OpenURL(ContactUrl());
}

// ---- [Lifecycle] ----

void ModPlayer::InitInfo(const JObjectPtr& info, Done onDone) {
  // Without a save the player is new, the first start is now and no trial runs.
  const JObjectPtr own = OwnInfo(info);
  isNewPlayer = (*own)["IsNewPlayer"]->OptBool(true);
  HasShowFirstInterAd = (*own)["HasShowFirstInterAd"]->OptBool(false);
  OpenGameTime = (*own)["OpenGameTime"]->OptLong(Stamp_NowDateTime());
  FreeTryEndTime = (*own)["FreeTryEndTime"]->OptLong(0);
  client().Event->AddEvent(EventEnum::DailyRefresh, [this](EventEnum, const EventArgs&) { OnDailyRefresh(); });
  // The system module's timers are new or were cleared with the reload.
  freeTryTimer = 0;
  // Picks up a trial that was running when the game was closed; FreeTryEndTime is loaded above for
  // this test, and one that ended meanwhile shows no tip.
  if (IsFreeTryTime()) addFreeTryTimer();
  IModBase::InitInfo(info, std::move(onDone));
}

JObjectPtr ModPlayer::ToJson() {
  auto json = std::make_shared<JObject>();
  // Calls the rule instead of writing the field, so each save settles whether the player is still
  // new. PlayGameCount is not saved, so this flag is what carries the result to the next run.
  json->Add("IsNewPlayer", IsNewPlayer());
  json->Add("HasShowFirstInterAd", HasShowFirstInterAd);
  json->Add("OpenGameTime", OpenGameTime);
  json->Add("FreeTryEndTime", FreeTryEndTime);
  return json;
}

void ModPlayer::OnDailyRefresh() { SaveInfo(true); }

}  // namespace Kestrune::GameClient
