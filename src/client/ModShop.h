// The shop: entries with contents (item pairs), a price channel (a purchase, a rewarded video or free) and
// limits. Limited-time offers rotate, daily video entries reset every day, refilling entries regain a get
// every RestoreTime seconds, and purchases restored from the store are applied again by store id. Entry
// 2006 is the remove-ads purchase.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/IModBase.h"
#include "client/ModBag.h"
#include "client/ModEvent.h"
#include "client/data/ShopItemData.h"
#include "plugin/json/JArray.h"
#include "plugin/util/AutoRestoreValue.h"

namespace Kestrune::Engine {
struct Sprite;
}

namespace Kestrune::GameClient {

class IAPInfo;

enum class ShopItemType : int32_t {
  Normal = 1000,
  Bundle = 2000,
  Offer = 3000,
  Ad = 4000,  // paid for with a rewarded video; gets reset every day
  Free = 5000,
  Once = 6000,
};

class ShopItemInfo {
 public:
  explicit ShopItemInfo(ShopItemData data);
  ~ShopItemInfo();
  ShopItemInfo(const ShopItemInfo&) = delete;
  ShopItemInfo& operator=(const ShopItemInfo&) = delete;

  const ShopItemData Data;
  int32_t GetCount = 0;
  int64_t StartShowTime = 0;  // when an offer was first shown; 0: not yet
  // Refilling entries only: the gets still available, up to LimitCount.
  std::unique_ptr<Plugin::Util::AutoRestoreValue> RestoreCount;

  int32_t Index() const { return Data.Id; }
  ShopItemType Type() const { return ShopItemType(Data.Type); }
  std::shared_ptr<const Engine::Sprite> Icon() const;
  IAPInfo* GetIAPInfo() const;
  // The name with every "|" shown as a space; the short name is the part before the first "|".
  const std::string& Name();
  const std::string& ShortName();
  bool IsAutoRestore() const { return Data.RestoreTime > 0; }
  bool IsUnlock() const;
  bool IsRecommend() const { return !Data.Recommend.empty(); }
  bool IsLimitCount() const { return Data.LimitCount > 0; }
  int32_t RemainCount() const { return Data.LimitCount - GetCount; }
  bool IsRemainCount();
  bool IsLimitTime() const { return Data.LimitTime > 0; }
  int64_t RemainShowTime() const;
  // One reward per pair of Goods; none (logged) when Goods is not paired.
  const RewardList& Payload();
  // False for the remove-ads entry once advertising is removed.
  bool CanGet();

  // Buys, watches or takes the entry; onDone(true) once its contents are in the inventory.
  void Get(std::function<void(bool)> onDone, const std::string& localPath, const std::string& fromPath);
  void Apply(bool isSuccess, std::function<void(bool)> onDone);
  void OnDailyRefresh(EventEnum eventType, const EventArgs& args);
  JObjectPtr ToJson();

 private:
  std::optional<std::string> name;
  std::optional<std::string> shortName;
  std::optional<RewardList> payload;
  EventHandle dailyRefresh = 0;
};

class ModShop : public IModBase {
 public:
  std::map<int32_t, ShopItemData> ItemDatas;
  std::map<int32_t, std::unique_ptr<ShopItemInfo>> ItemInfos;
  bool HasDailyShow = false;

  ShopItemInfo* GetItem(int32_t id) const;
  ShopItemInfo* operator[](int32_t id) const { return GetItem(id); }
  // The unlocked entries of that type that can be got, by OrderIndex.
  std::vector<ShopItemInfo*> GetItems(ShopItemType type) const;
  // The offer on show; reading it may start the next one. Null while purchases are disabled.
  ShopItemInfo* OfferItem();
  std::vector<ShopItemInfo*> GetShowItems(bool isAll);
  // Offers started offer_refresh_day days ago or more can be shown and bought again.
  void RefreshOffer();
  ShopItemInfo* GetItemByStoreID(const std::string& storeID) const;
  // Restored purchases: each store id's entry is applied again, or the bank pays out for a bank product.
  void ApplyItemsByStoreID(const Plugin::Json::JArrayPtr& storeIDs);

  void InitData(Done onDone) override;
  void InitInfo(const JObjectPtr& info, Done onDone) override;
  void ResetInfo() override;
  JObjectPtr ToJson() override;
  void OnDailyRefresh(EventEnum eventType, const EventArgs& args);

 private:
  ShopItemInfo* offerItem = nullptr;
};

}  // namespace Kestrune::GameClient
