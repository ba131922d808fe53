// ModIAP: products and prices, the purchase flow, restores and the payment history.
//   [IAPInfo]    price text, product object, purchase, subscription check
//   [Restore]    store queries and what of their answer is granted again
//   [Lifecycle]  price event, table, saved state

#include "client/ModIAP.h"

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/LogEvent.h"
#include "client/ModConfig.h"
#include "client/ModShop.h"
#include "client/ModVesk.h"
#include "engine/core/Format.h"
#include "framework/TableReader.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {
namespace {

using Plugin::Json::JArray;
using Plugin::Json::JArrayPtr;
using Plugin::Util::Utility::Kit_Local;

// Needs a living client; code that may run without one, such as endConsuming and LocalPrice, tests
// Client::Inst() itself.
Client& client() { return *Client::Inst(); }

// What a running purchase needs to finish, copied out of its product: a reload may drop the record meanwhile.
struct Order {
  // Built once, so that payment and consumption name the same product to the SDK.
  JObjectPtr product;
  std::string storeId;
  std::string name;
  std::string fromPath;
  double usPrice = 0.0;
  IAPType type = IAPType::Consumable;
};

void reportResult(const LogEvent& event, const Order& order, bool isFirst) {
  event.Report("if_first", isFirst, "iap_good_id", order.storeId, "iap_order_name", order.name, "order_entrance",
               order.fromPath, "pay_amount", order.usPrice);
}

// Runs when the result message closes, by which time the client may be gone, hence the checks.
void endConsuming() {
  if (Client* c = Client::Inst(); c && c->IAP) c->IAP->IsConsuming = false;
}

void purchaseSucceeded(const Order& order, const std::function<void(bool)>& callback) {
  ModIAP& iap = *client().IAP;
  // Reported before IsFirstIAP is cleared below, so the very first purchase still carries if_first
  // as true.
  reportResult(LogEvent::IAP_Any_Success, order, iap.IsFirstIAP);
  iap.TotalPayAmount += order.usPrice;
  if (iap.FirstPayTime == 0) {
    iap.FirstPayTime = Plugin::Util::Utility::Stamp_NowDateTime();
    LogEvent::UserProperty.Report("first_pay_time", iap.FirstPayTime);
  }
  LogEvent::UserProperty.Report("acc_pay", iap.TotalPayAmount);
  iap.IsFirstIAP = false;
  // Paid is paid: the history is saved and the goods granted now, not after the result message, so
  // leaving the game while it shows loses nothing.
  iap.SaveInfo(true);
  if (callback) callback(true);
  ClientUi& ui = ClientUi::Inst();
  ui.SetWaitInfo(Kit_Local("Purchase Successful"));
  // IsConsuming stays set while the message shows, so interstitials keep waiting although the
  // goods are already granted.
  ui.HideWait(2.0f, endConsuming);
}

void purchaseFailed(const Order& order, std::function<void(bool)> callback) {
  reportResult(LogEvent::IAP_Any_Failed, order, client().IAP->IsFirstIAP);
  ClientUi& ui = ClientUi::Inst();
  ui.SetWaitInfo(Kit_Local("Purchase Failed"));
  // Unlike after a success, the caller hears of the failure only once the message closes, and
  // IsConsuming is still true while its callback runs.
  ui.HideWait(2.0f, [callback = std::move(callback)] {
    if (callback) callback(false);
    endConsuming();
  });
}

}  // namespace

// ---- [IAPInfo] ----

std::string IAPInfo::LocalPrice() const {
  const std::string fallback = "$" + Engine::Format("{0}", Data.USPrice);
  Client* c = Client::Inst();
  if (!c || !c->Config) return fallback;
  // IAPPrice maps store ids to price texts. OnPriceUpdate puts it into the native layer, so a
  // server value for the same key takes precedence.
  const JTokenPtr prices = (*c->Config)["IAPPrice"];
  if (!prices->IsObject()) return fallback;
  const JTokenPtr price = (*prices)[Data.GPStoreID];
  return price->IsString() ? price->OptString() : fallback;
}

JObjectPtr IAPInfo::ToJson(const JObjectPtr& ext) const {
  auto json = std::make_shared<JObject>();
  json->Add("id", Data.Id);
  json->Add("name", Name);
  json->Add("desc", Desc);
  json->Add("storeID", Data.GPStoreID);
  json->Add("usPrice", Data.USPrice);
  json->Add("cnPrice", Data.CNPrice);
  json->Add("type", Data.Type);
  // Without ext the key is still written, with a JSON null as its value.
  json->Set("ext", ext ? JTokenPtr(ext) : Plugin::Json::JToken::From(nullptr));
  return json;
}

void IAPInfo::Consumable(std::function<void(bool)> callback, const JObjectPtr& ext) {
  // Name and FromPath are copied here, so the caller has to set them before this call; later
  // changes do not reach the running order.
  auto order = std::make_shared<Order>(Order{ToJson(ext), Data.GPStoreID, Name, FromPath, Data.USPrice, Type()});
  LogEvent::IAP_Any_Click.Report("iap_good_id", order->storeId, "iap_order_name", order->name, "order_entrance",
                                 order->fromPath, "pay_amount", order->usPrice);
  client().IAP->IsConsuming = true;
  ClientUi::Inst().ShowWait(Kit_Local("Loading") + "...");
  // The callbacks hold the order and not this product, because InitInfo and ResetInfo destroy the
  // IAPInfo objects.
  client().Vesk->Purchases(order->product, [order, callback](const JObjectPtr& paid) {
    if (!paid) {
      purchaseFailed(*order, callback);
      return;
    }
    // Consuming a lasting product would take it out of the player's store account, and a later restore
    // would find nothing: only consumables are consumed.
    if (order->type != IAPType::Consumable) {
      purchaseSucceeded(*order, callback);
      return;
    }
    // A consumable counts as bought only when this second step answers too; null here ends in
    // purchaseFailed, with no history entry and no goods.
    client().Vesk->Consumable(order->product, [order, callback](const JObjectPtr& consumed) {
      if (consumed) purchaseSucceeded(*order, callback);
      else purchaseFailed(*order, callback);
    });
  });
}

// callback(true) means that the store answered, not that the subscription runs: that result is in
// IsAvailable. Owned products in the answer are granted again on the way.
void IAPInfo::CheckSubscription(std::function<void(bool)> callback) {
  if (Type() != IAPType::Subscription) {
    Client::Log("[ModIAP] CheckSubscription: " + Data.GPStoreID + " is no subscription");
    if (callback) callback(false);
    return;
  }
  client().Vesk->CheckSubscription(ToJson(nullptr), [id = Data.Id, callback](const JObjectPtr& answer) {
    if (!answer) {
      if (callback) callback(false);
      return;
    }
    ModIAP& iap = *client().IAP;
    // Looked up again by id, since a reload may have replaced the product while the store was
    // asked.
    if (IAPInfo* info = iap.GetIAP(id)) info->IsAvailable = (*answer)["IsAvailable"]->OptBool(false);
    iap.ApplyOwned(iap.Grantable((*answer)["Result"]->OptArray()));
    if (callback) callback(true);
  });
}

// ---- [Restore] ----

IAPInfo* ModIAP::GetIAP(int32_t iapId) const {
  const auto it = IAPInfos.find(iapId);
  return it == IAPInfos.end() ? nullptr : it->second.get();
}

const std::vector<IAPInfo*>& ModIAP::IAPInfoList() {
  // Built on first use, in ascending id order. The pointers belong to IAPInfos, so whoever clears
  // that map must clear this list as well.
  if (iapInfoList.empty())
    for (const auto& [id, info] : IAPInfos) iapInfoList.push_back(info.get());
  return iapInfoList;
}

IAPInfo* ModIAP::GetIAPByStoreID(const std::string& storeID) const {
  // Should two products share a store id, the one with the lower id is found.
  for (const auto& [id, info] : IAPInfos)
    if (info->Data.GPStoreID == storeID) return info.get();
  return nullptr;
}

void ModIAP::QueryPurchases(IAPType type, std::function<void(bool)> onDone) {
  if (!IsIAPInited) {
    // Asked again, for the same type, when the prices arrive.
    IsNeedQueryIAP = true;
    // One type is remembered, so a second early call replaces the first. The caller gets its false
    // at once and is not called again: the later query runs without a callback and shows only
    // through what it grants.
    pendingQueryType = type;
    if (onDone) onDone(false);
    return;
  }
  auto query = std::make_shared<JObject>();
  query->Add("type", int32_t(type));
  client().Vesk->QueryPurchases(query, [onDone = std::move(onDone)](const JObjectPtr& answer) {
    ModIAP& iap = *client().IAP;
    const JArrayPtr owned = answer ? iap.Grantable((*answer)["Result"]->OptArray()) : std::make_shared<JArray>();
    if (owned->Count() == 0) {
      if (onDone) onDone(false);
      return;
    }
    // The caller is told before the goods are applied, so its callback can't yet count on them.
    if (onDone) onDone(true);
    iap.ApplyOwned(owned);
  });
}

JArrayPtr ModIAP::Grantable(const JArrayPtr& storeIDs) const {
  auto grantable = std::make_shared<JArray>();
  if (!storeIDs) return grantable;
  for (const JTokenPtr& id : *storeIDs) {
    // Ids outside the table are dropped, and so is type 0; types 1 and 2 pass.
    const IAPInfo* info = GetIAPByStoreID(id->OptString());
    if (info && info->Type() != IAPType::Consumable) grantable->Add(id->OptString());
  }
  return grantable;
}

void ModIAP::ApplyOwned(const JArrayPtr& storeIDs) { client().Shop->ApplyItemsByStoreID(storeIDs); }

// ---- [Lifecycle] ----

void ModIAP::PreLoad(Done onDone) {
  // Registered in the pre-load so that the handler is in place before InitInfo asks for prices.
  client().Vesk->RegisterEvent(PriceEvent, [this](const JObjectPtr& prices) { OnPriceUpdate(prices); });
  IModBase::PreLoad(std::move(onDone));
}

void ModIAP::OnPriceUpdate(const JObjectPtr& prices) {
  ModConfig& config = *client().Config;
  // Merging into a copy leaves the object held by the config layer untouched, and products missing
  // from this answer keep their earlier price.
  const JObjectPtr merged = config["IAPPrice"]->OptObject()->Copy();
  if (prices) merged->Merge(prices);
  auto update = std::make_shared<JObject>();
  update->Add("IAPPrice", merged);
  config.UpdateByNative(update);
  IsIAPInited = true;  // even an empty answer: the store has spoken
  // Prices that come before InitEnd find this flag unset; InitEnd then makes the check itself.
  if (IsNeedCheckIAP) CheckIAP();
}

// Reached from InitEnd and from the price event, whichever comes last does the work. An early
// QueryPurchases is thus asked again once, after both the modules and the prices are ready.
void ModIAP::CheckIAP() {
  if (!IsIAPInited) {
    IsNeedCheckIAP = true;
    return;
  }
  IsNeedCheckIAP = false;
  if (!IsNeedQueryIAP) return;
  // Cleared before the call, so that one postponed request leads to one query.
  IsNeedQueryIAP = false;
  QueryPurchases(pendingQueryType, {});
}

void ModIAP::InitData(Done onDone) {
  IAPDatas.clear();
  for (IAPData& row : Framework::TableReader::ReadAll<IAPData>()) IAPDatas[row.Id] = std::move(row);
  IModBase::InitData(std::move(onDone));
}

void ModIAP::InitInfo(const JObjectPtr& info, Done onDone) {
  const JObjectPtr own = OwnInfo(info);
  IsFirstIAP = (*own)["IsFirstIAP"]->OptBool(true);
  FirstPayTime = (*own)["FirstPayTime"]->OptLong(0);
  TotalPayAmount = (*own)["TotalPayAmount"]->OptDouble(0.0);
  IAPInfos.clear();
  iapInfoList.clear();
  auto products = std::make_shared<JObject>();
  for (const auto& [id, data] : IAPDatas) {
    IAPInfos[id] = std::make_unique<IAPInfo>(data);
    // The price request maps each store id to its type number.
    products->Add(data.GPStoreID, data.Type);
  }
  client().Vesk->UpdatePrice(products);
  IModBase::InitInfo(info, std::move(onDone));
}

void ModIAP::InitEnd() {
  CheckIAP();
  IModBase::InitEnd();
}

// The table rows and the payment history stay; InitInfo builds the products anew from IAPDatas.
void ModIAP::ResetInfo() {
  IAPInfos.clear();
  iapInfoList.clear();
  IModBase::ResetInfo();
}

JObjectPtr ModIAP::ToJson() {
  // Only the history is saved. Whether prices have arrived, and which checks are pending, holds
  // for the session alone.
  auto json = std::make_shared<JObject>();
  json->Add("IsFirstIAP", IsFirstIAP);
  json->Add("FirstPayTime", FirstPayTime);
  json->Add("TotalPayAmount", TotalPayAmount);
  return json;
}

}  // namespace Kestrune::GameClient
