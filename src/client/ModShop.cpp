// ModShop and its entries.
//   [Entry]    ShopItemInfo: names, limits, contents, getting and applying an entry
//   [Lists]    the entries by type, the offer on show, the lists a shop window shows
//   [Restore]  store ids of restored purchases
//   [Module]   table, saved state, daily refresh

#include "client/ModShop.h"

#include <algorithm>

#include "client/Client.h"
#include "client/ModAd.h"
#include "client/ModBank.h"
#include "client/ModConfig.h"
#include "client/ModGame.h"
#include "client/ModIAP.h"
#include "client/ModIcon.h"
#include "framework/TableReader.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {
namespace {

using Plugin::Util::Utility::Stamp_NowDateTime;

// Stable, so entries with the same OrderIndex keep the order they arrive in.
void SortByOrder(std::vector<ShopItemInfo*>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const ShopItemInfo* a, const ShopItemInfo* b) {
    return a->Data.OrderIndex < b->Data.OrderIndex;
  });
}

void AppendFirst(std::vector<ShopItemInfo*>& list, const std::vector<ShopItemInfo*>& from, size_t count) {
  // The smaller of the two counts keeps the end iterator inside a short source. from must be a
  // different vector from list, since inserting may move list's elements.
  list.insert(list.end(), from.begin(), from.begin() + std::min(count, from.size()));
}

}  // namespace

// ---- [Entry] ----

ShopItemInfo::ShopItemInfo(ShopItemData data) : Data(std::move(data)) {
  // The refilling counter takes over the limit for these entries: LimitCount and RestoreTime go
  // into it, and IsRemainCount asks it instead of GetCount.
  if (IsAutoRestore())
    RestoreCount = std::make_unique<Plugin::Util::AutoRestoreValue>(Data.LimitCount, Data.RestoreTime, true);
  if (Type() == ShopItemType::Ad) {
    if (Client* client = Client::Inst(); client && client->Event) {
      // The handler holds this, so the handle is kept for the destructor to unsubscribe before the
      // entry is gone. Other types leave the handle at 0.
      dailyRefresh = client->Event->AddEvent(
          EventEnum::DailyRefresh, [this](EventEnum type, const EventArgs& args) { OnDailyRefresh(type, args); });
    }
  }
}

ShopItemInfo::~ShopItemInfo() {
  // The bus outlives no module it serves: without a client it is already gone.
  if (dailyRefresh == 0) return;
  if (Client* client = Client::Inst(); client && client->Event)
    client->Event->RemoveEvent(EventEnum::DailyRefresh, dailyRefresh);
}

std::shared_ptr<const Engine::Sprite> ShopItemInfo::Icon() const {
  const Client* client = Client::Inst();
  return client && client->Icon ? client->Icon->GetIcon(Data.IconId) : nullptr;
}

IAPInfo* ShopItemInfo::GetIAPInfo() const {
  const Client* client = Client::Inst();
  return client && client->IAP ? client->IAP->GetIAP(Data.IAPId) : nullptr;
}

const std::string& ShopItemInfo::Name() {
  // Built on first use and kept. The table marks the end of the short name with "|": "Big|Pack"
  // gives "Big Pack" here and "Big" in ShortName; without a bar both give the whole name.
  if (!name) {
    name = Data.Name;
    std::replace(name->begin(), name->end(), '|', ' ');
  }
  return *name;
}

const std::string& ShopItemInfo::ShortName() {
  if (!shortName) shortName = Data.Name.substr(0, Data.Name.find('|'));
  return *shortName;
}

bool ShopItemInfo::IsUnlock() const {
  const Client* client = Client::Inst();
  // Without a game module the player counts as being at level 1.
  const int32_t level = client && client->Game ? client->Game->UnlockLevelIndex : 1;
  return level >= Data.UnlockLevel;
}

bool ShopItemInfo::IsRemainCount() {
  // A negative LimitCount means no limit. With a limit of 3 and a GetCount of 2 one get is left,
  // and a limit of 0 allows none.
  if (RestoreCount) return RestoreCount->NowValue() > 0;
  return Data.LimitCount < 0 || Data.LimitCount - GetCount > 0;
}

// In seconds, zero or less once the time is over: started at 1000 with a LimitTime of 600, at 1200
// there are 400 left. An entry not yet started has StartShowTime 0 and so comes out far in the
// past, which is why OfferItem tests for 0 first.
int64_t ShopItemInfo::RemainShowTime() const { return StartShowTime + Data.LimitTime - Stamp_NowDateTime(); }

// Goods holds item id and amount in turn: 1001, 50, 5001, 1 is 50 coins and one NoAd. An odd
// number of values gives an empty list, and as that is kept too, the error is logged once per
// entry.
const RewardList& ShopItemInfo::Payload() {
  if (!payload) {
    payload.emplace();
    if (Data.Goods.size() % 2 != 0) {
      Client::LogError("商品内容参数配置错误，必须成对！");
    } else {
      for (size_t i = 0; i + 1 < Data.Goods.size(); i += 2)
        payload->push_back(std::make_shared<RewardItemInfo>(ItemEnum(Data.Goods[i]), Data.Goods[i + 1]));
    }
  }
  return *payload;
}

// Once ads are removed, an entry containing NoAd is refused as a whole, whatever else it holds.
bool ShopItemInfo::CanGet() {
  const Client* client = Client::Inst();
  if (!client || !client->Ad || !client->Ad->IsRemoveAd()) return true;
  for (const auto& reward : Payload())
    if (reward->GetItemEnum() == ItemEnum::NoAd) return false;
  return true;
}

void ShopItemInfo::Get(std::function<void(bool)> onDone, const std::string& localPath, const std::string& fromPath) {
  if (!IsRemainCount()) {
    if (onDone) onDone(false);
    return;
  }
  // By id: a reload before the answer replaces the entries, and the get belongs to the new one.
  auto apply = [id = Data.Id, onDone](bool isSuccess) {
    const Client* client = Client::Inst();
    ShopItemInfo* entry = client && client->Shop ? client->Shop->GetItem(id) : nullptr;
    if (entry) entry->Apply(isSuccess, onDone);
    else if (onDone) onDone(false);
  };
  Client* client = Client::Inst();
  // Branches that return have passed on the duty to answer; those that break found no product or
  // ad module and reach the onDone(false) at the end.
  switch (Type()) {
    case ShopItemType::Normal:
    case ShopItemType::Bundle:
    case ShopItemType::Offer:
    case ShopItemType::Once:
      if (IAPInfo* product = GetIAPInfo()) {
        // Filled in before the purchase starts, so the product carries this entry's texts and the
        // caller's paths for this get.
        product->Name = Data.Name;
        product->Desc = Data.Desc;
        product->LocalPath = localPath;
        product->FromPath = fromPath;
        product->Consumable(apply, nullptr);
        return;
      }
      Client::LogError("[ModShop] Entry " + std::to_string(Data.Id) + " has no product");
      break;
    case ShopItemType::Ad:
      if (client && client->Ad) {
        client->Ad->ShowVideo("ShopFree", {}, apply, {});
        return;
      }
      break;
    case ShopItemType::Free:
      Apply(true, std::move(onDone));
      return;
  }
  if (onDone) onDone(false);
}

// Does not test the limit itself: Get does so beforehand, and restored purchases come here
// directly. The save is requested after the count and the rewards have changed, and onDone runs
// last.
void ShopItemInfo::Apply(bool isSuccess, std::function<void(bool)> onDone) {
  if (isSuccess) {
    ++GetCount;
    if (RestoreCount) RestoreCount->ChangeValue(-1);
    Client* client = Client::Inst();
    if (client && client->Bag) client->Bag->AddRewards(Payload(), "IAP");
    if (client && client->Shop) client->Shop->SaveInfo(true);
  }
  if (onDone) onDone(isSuccess);
}

void ShopItemInfo::OnDailyRefresh(EventEnum /*eventType*/, const EventArgs& /*args*/) {
  // Ad entries have a daily limit: with a LimitCount of 3, three videos used today leave three
  // again after the refresh.
  if (Type() == ShopItemType::Ad) GetCount = 0;
  if (Client* client = Client::Inst(); client && client->Shop) client->Shop->SaveInfo(true);
}

JObjectPtr ShopItemInfo::ToJson() {
  auto json = std::make_shared<JObject>();
  json->Add("GetCount", GetCount);
  if (Data.LimitTime > 0) json->Add("StartShowTime", StartShowTime);
  // The counter's members are merged into the entry's own object, next to GetCount; InitInfo hands
  // that same object back to its Init.
  if (RestoreCount) json->Merge(RestoreCount->ToJson());
  return json;
}

// ---- [Lists] ----

ShopItemInfo* ModShop::GetItem(int32_t id) const {
  const auto found = ItemInfos.find(id);
  return found == ItemInfos.end() ? nullptr : found->second.get();
}

std::vector<ShopItemInfo*> ModShop::GetItems(ShopItemType type) const {
  std::vector<ShopItemInfo*> entries;
  // Entries whose limit is used up stay in the list; only locked ones and those CanGet refuses are
  // left out.
  for (const auto& [id, entry] : ItemInfos)
    if (entry->Type() == type && entry->IsUnlock() && entry->CanGet()) entries.push_back(entry.get());
  SortByOrder(entries);
  return entries;
}

// Not a plain getter: choosing an offer that has not been shown yet starts its clock. At most one
// offer is on show, and it is kept until its time or its count runs out.
ShopItemInfo* ModShop::OfferItem() {
  const Client* client = Client::Inst();
  if (!client || !client->Config || !client->Config->IAPEnable) return nullptr;
  if (offerItem && offerItem->RemainShowTime() >= 1 && offerItem->IsRemainCount()) return offerItem;
  offerItem = nullptr;
  // Takes the first in order that is unstarted or still running. Offers that have run out or are
  // used up are passed over until RefreshOffer sets their start back to 0.
  for (ShopItemInfo* entry : GetItems(ShopItemType::Offer)) {
    if (entry->StartShowTime == 0) {
      entry->StartShowTime = Stamp_NowDateTime();
      offerItem = entry;
      break;
    }
    if (entry->RemainShowTime() > 0 && entry->IsRemainCount()) {
      offerItem = entry;
      break;
    }
  }
  return offerItem;
}

std::vector<ShopItemInfo*> ModShop::GetShowItems(bool isAll) {
  std::vector<ShopItemInfo*> list;
  // Asked for first, since the short list depends on it: an offer takes the place of the third
  // bundle, so the list holds at most six entries either way (1+2+1+2 or 3+1+2).
  ShopItemInfo* offer = OfferItem();
  if (offer) list.push_back(offer);
  if (isAll) {
    for (ShopItemType type : {ShopItemType::Bundle, ShopItemType::Once, ShopItemType::Ad, ShopItemType::Free,
                              ShopItemType::Normal}) {
      const auto entries = GetItems(type);
      list.insert(list.end(), entries.begin(), entries.end());
    }
  } else {
    AppendFirst(list, GetItems(ShopItemType::Bundle), offer ? 2 : 3);
    AppendFirst(list, GetItems(ShopItemType::Ad), 1);
    AppendFirst(list, GetItems(ShopItemType::Normal), 2);
  }
  // Which entries get in was decided type by type above; this sort only mixes the types by
  // OrderIndex.
  SortByOrder(list);
  return list;
}

void ModShop::RefreshOffer() {
  const Client* client = Client::Inst();
  const int64_t days = client && client->Config ? client->Config->offer_refresh_day : 0;
  const int64_t now = Stamp_NowDateTime();
  for (ShopItemInfo* entry : GetItems(ShopItemType::Offer)) {
    // Measured from the start of the showing, not its end: with offer_refresh_day at 7, an offer
    // started eight days ago can come again and one started six days ago can not. Without a
    // configuration the span is 0 and the listed offers are reset at once.
    if (now - entry->StartShowTime < days * Plugin::Util::Utility::ONE_DAY_SECONDS) continue;
    // A current offerItem needs no clearing here: with a start of 0 its remaining time is
    // negative, so OfferItem chooses again on the next call.
    entry->StartShowTime = 0;
    entry->GetCount = 0;
  }
}

// ---- [Restore] ----

ShopItemInfo* ModShop::GetItemByStoreID(const std::string& storeID) const {
  // Searches in id order and takes the first match; entries without a product are skipped.
  for (const auto& [id, entry] : ItemInfos)
    if (const IAPInfo* product = entry->GetIAPInfo(); product && product->StoreID() == storeID) return entry.get();
  return nullptr;
}

void ModShop::ApplyItemsByStoreID(const Plugin::Json::JArrayPtr& storeIDs) {
  if (!storeIDs || storeIDs->Count() == 0) return;
  Client* client = Client::Inst();
  for (const auto& token : *storeIDs) {
    const std::string storeID = token ? token->OptString() : std::string();
    // Shop entries are tried first; only an id that none of them sells is offered to the bank.
    if (ShopItemInfo* entry = GetItemByStoreID(storeID)) {
      entry->Apply(true, {});
    } else if (client && client->Bank && client->Bank->HasStoreID(storeID)) {
      client->Bank->DoTransfer();
    }
  }
}

// ---- [Module] ----

void ModShop::InitData(Done onDone) {
  // With a repeated id the first row is kept.
  for (ShopItemData& row : Framework::TableReader::ReadAll<ShopItemData>()) ItemDatas.emplace(row.Id, std::move(row));
  IModBase::InitData(std::move(onDone));
}

void ModShop::InitInfo(const JObjectPtr& info, Done onDone) {
  const JObjectPtr own = OwnInfo(info);
  // Points into the entries replaced below, so it is dropped first.
  offerItem = nullptr;
  for (const auto& [id, row] : ItemDatas) {
    auto entry = std::make_unique<ShopItemInfo>(row);
    const Plugin::Json::JTokenPtr member = (*own)[std::to_string(id)];
    // An entry the save does not know keeps its starting values: nothing taken, not yet shown.
    if (member->IsObject()) {
      entry->GetCount = (*member)["GetCount"]->OptInt(0);
      entry->StartShowTime = (*member)["StartShowTime"]->OptLong(0);
      if (entry->RestoreCount) entry->RestoreCount->Init(member);
    }
    // Assigning destroys the previous entry under this id, whose destructor takes its own refresh
    // handler off the bus.
    ItemInfos[id] = std::move(entry);
  }
  // Needs the loaded start times, so it follows the loop; offers whose refresh span passed while
  // the game was closed become available here.
  RefreshOffer();
  HasDailyShow = (*own)["HasDailyShow"]->OptBool(false);
  if (Client* client = Client::Inst(); client && client->Event) {
    client->Event->AddEvent(EventEnum::DailyRefresh,
                            [this](EventEnum type, const EventArgs& args) { OnDailyRefresh(type, args); });
  }
  IModBase::InitInfo(info, std::move(onDone));
}

void ModShop::ResetInfo() {
  // Cleared together with the entries, or OfferItem would read a destroyed one.
  offerItem = nullptr;
  ItemInfos.clear();
  IModBase::ResetInfo();
}

JObjectPtr ModShop::ToJson() {
  auto json = std::make_shared<JObject>();
  // Entries are stored under their ids as text, which keeps them apart from the HasDailyShow
  // member beside them.
  for (const auto& [id, entry] : ItemInfos) json->Add(std::to_string(id), entry->ToJson());
  json->Add("HasDailyShow", HasDailyShow);
  return json;
}

void ModShop::OnDailyRefresh(EventEnum /*eventType*/, const EventArgs& /*args*/) {
  HasDailyShow = false;
  RefreshOffer();
  SaveInfo(true);
}

}  // namespace Kestrune::GameClient
