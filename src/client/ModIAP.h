// Store purchases: the products of the game data, their localised prices from the SDK, a purchase from the
// store payment to the order's consumption behind the wait overlay, restoring owned products, and the
// player's payment history (first purchase, total paid) in the save archive and in analytics. What a
// product gives is up to its caller (the shop, the piggy bank).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/IModBase.h"
#include "client/data/IAPData.h"
#include "plugin/json/JArray.h"

namespace Kestrune::GameClient {

enum class IAPType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// One product and the order details its caller sets before buying.
class IAPInfo {
 public:
  explicit IAPInfo(IAPData data) : Data(std::move(data)) {}

  IAPData Data;
  std::string Name;       // the order name reported to analytics
  std::string Desc;
  std::string LocalPath;  // where in the game it was offered
  std::string FromPath;   // the order entrance reported to analytics
  bool IsAvailable = false;  // the last subscription check

  int32_t Index() const { return Data.Id; }
  IAPType Type() const { return static_cast<IAPType>(Data.Type); }
  const std::string& StoreID() const { return Data.GPStoreID; }
  // The store's localised price when it sent one, else "$" and the US price.
  std::string LocalPrice() const;

  // The product object the SDK takes; ext may be null.
  JObjectPtr ToJson(const JObjectPtr& ext) const;

  // Buys the product; callback(true) as soon as the order is paid for (and, for a consumable, consumed).
  void Consumable(std::function<void(bool)> callback, const JObjectPtr& ext = nullptr);
  void CheckSubscription(std::function<void(bool)> callback);
};

class ModIAP : public IModBase {
 public:
  static constexpr const char* PriceEvent = "IAP.Update";

  std::map<int32_t, IAPData> IAPDatas;
  std::map<int32_t, std::unique_ptr<IAPInfo>> IAPInfos;

  bool IsFirstIAP = true;
  int64_t FirstPayTime = 0;  // 0: nothing bought yet
  double TotalPayAmount = 0.0;  // US dollars
  bool IsIAPInited = false;     // the SDK has sent the prices
  bool IsNeedCheckIAP = false;
  bool IsNeedQueryIAP = false;
  bool IsConsuming = false;  // a purchase is running; interstitials wait

  // Null for an id that is not in the table.
  IAPInfo* GetIAP(int32_t iapId) const;
  IAPInfo* operator[](int32_t iapId) const { return GetIAP(iapId); }
  const std::vector<IAPInfo*>& IAPInfoList();
  // The product sold under a store id; null when none is.
  IAPInfo* GetIAPByStoreID(const std::string& storeID) const;

  // Asks the store for the owned products of a type and grants them again; onDone(false) when the store
  // answers nothing or nothing the game may grant twice.
  void QueryPurchases(IAPType type, std::function<void(bool)> onDone);

  void PreLoad(Done onDone) override;
  void InitData(Done onDone) override;
  void InitInfo(const JObjectPtr& info, Done onDone) override;
  void InitEnd() override;
  void ResetInfo() override;
  JObjectPtr ToJson() override;

 private:
  friend class IAPInfo;

  void OnPriceUpdate(const JObjectPtr& prices);
  void CheckIAP();
  // The restored store ids the game may grant again: products of the table that are not consumables
  // (those were used up when bought, and granting them twice would hand out coins for nothing).
  Plugin::Json::JArrayPtr Grantable(const Plugin::Json::JArrayPtr& storeIDs) const;
  // The shop applies the owned products' entries again.
  void ApplyOwned(const Plugin::Json::JArrayPtr& storeIDs);

  std::vector<IAPInfo*> iapInfoList;
  IAPType pendingQueryType = IAPType::NonConsumable;
};

}  // namespace Kestrune::GameClient
