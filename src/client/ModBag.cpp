/*
 * Keeps the player's item amounts in a map by item id and asks for a save whenever one changes.
 * InitInfo fills the map from the save first, then adds the table rows the save lacks; ToJson
 * writes it back under the same numeric keys. Rewards pass through AddReward into AddItem, which
 * reports gains and leaves the change itself to the entry. Entries listen to their own amounts and
 * reach the bag through the Client singleton, so a change made directly on an entry is saved too.
 */
#include "client/ModBag.h"

#include <charconv>

#include "client/Client.h"
#include "client/LogEvent.h"
#include "client/ModAd.h"

namespace Kestrune::GameClient {

// ---- [BagItemInfo] ----

BagItemInfo::BagItemInfo(const ItemData* data, int32_t amount) : ItemInfo(data, amount) { subscribe(); }
BagItemInfo::BagItemInfo(ItemEnum id, int32_t amount) : ItemInfo(id, amount) { subscribe(); }
BagItemInfo::BagItemInfo(ItemEnum id) : ItemInfo(id) { subscribe(); }
BagItemInfo::BagItemInfo(const Plugin::Json::JArrayPtr& info) : ItemInfo(info) { subscribe(); }
BagItemInfo::BagItemInfo(const ItemInfo& other) : ItemInfo(other) { subscribe(); }

// Every constructor shown calls this once. The callbacks hold this entry's address, so it must
// stay where it is; the bag keeps its entries behind unique_ptr for that.
void BagItemInfo::subscribe() {
  OnAmountChange.Add([this](int32_t oldAmount, int32_t newAmount) { SaveInfo(oldAmount, newAmount); });
  if (RestoreAmount) RestoreAmount->OnChange = [this](int oldValue, int newValue) { SaveInfo(oldValue, newValue); };
  if (TimingAmount) {
    TimingAmount->OnChange = [this](int64_t oldValue, int64_t newValue) { SaveInfo(oldValue, newValue); };
  }
}

void BagItemInfo::SaveInfo(int64_t oldAmount, int64_t newAmount) {
  // Setting a value to what it already was causes no save.
  if (oldAmount == newAmount) return;
  if (Client* client = Client::Inst(); client && client->Bag) client->Bag->SaveInfo(true);
}

// ---- [RewardItemInfo] ----

int32_t RewardItemInfo::NowAmount() const {
  // The reward's own Amount is what it hands out, so the holding is looked up in the bag.
  const Client* client = Client::Inst();
  if (const BagItemInfo* entry = client && client->Bag ? client->Bag->GetItem(GetItemEnum()) : nullptr)
    return entry->Amount;
  Client::LogError("Item Info is not Exist! ItemEnum: " + ItemEnumName(GetItemEnum()));
  return 0;
}

// ---- [ModBag] ----

BagItemInfo* ModBag::GetItem(ItemEnum id) const {
  const auto found = ItemInfos.find(id);
  return found == ItemInfos.end() ? nullptr : found->second.get();
}

// The order comes from the map's keys. The bag still owns the entries, and ResetInfo invalidates
// the pointers.
std::vector<BagItemInfo*> ModBag::GetItems(ItemType type) const {
  std::vector<BagItemInfo*> items;
  for (const auto& [id, entry] : ItemInfos)
    if (entry->GetItemType() == type) items.push_back(entry.get());
  return items;
}

bool ModBag::AddItem(ItemEnum id, int32_t amount, const std::string& fromPath) {
  const Client* client = Client::Inst();
  // Checked before the map is touched, so an unknown id never creates an entry.
  const ItemData* row = client && client->Item ? client->Item->GetItem(id) : nullptr;
  if (!row) {
    const std::string name = ItemEnumName(id);
    LogError("Item " + name + " not exist! ItemEnum: " + name);
    return false;
  }
  BagItemInfo* entry = GetItem(id);
  if (!entry) entry = ItemInfos.emplace(id, std::make_unique<BagItemInfo>(id)).first->second.get();

  // Only gains are reported; zero and spends go straight to ChangeAmount.
  if (amount > 0) {
    // The plain sum, even where the maximum will cap the amount.
    const int64_t before = entry->Amount;
    // Summed in 64 bits: 2,147,483,000 + 1,000 would overflow an int32_t.
    const int64_t after = before + amount;
    if (id == ItemEnum::Coin) {
      LogEvent::Coin_Add.Report("add_reason", fromPath, "add_count", amount, "count_before", entry->Amount,
                                "count_after", after);
    } else if (entry->GetItemType() == ItemType::Prop) {
      LogEvent::Tool_Add.Report("tool_name", ItemEnumName(id), "add_reason", fromPath, "add_count", amount,
                                "count_before", entry->Amount, "count_after", after);
    }
  }
  // Comes after the reports, which read the old amount from the entry.
  return entry->ChangeAmount(amount);
}

bool ModBag::AddReward(const RewardItemInfo& reward, const std::string& fromPath) {
  // Advertising is switched off in addition to the normal booking, so NoAd also gets its amount in
  // the bag.
  if (reward.GetItemEnum() == ItemEnum::NoAd) {
    if (Client* client = Client::Inst(); client && client->Ad) client->Ad->RemoveAd(false);
  }
  return AddItem(reward.GetItemEnum(), reward.Amount, fromPath);
}

void ModBag::AddRewards(const RewardList& rewards, const std::string& fromPath) {
  for (const auto& reward : rewards)
    if (reward) AddReward(*reward, fromPath);
}

void ModBag::InitInfo(const JObjectPtr& info, Done onDone) {
  const JObjectPtr own = OwnInfo(info);
  const Client* client = Client::Inst();
  const ModItem* items = client ? client->Item : nullptr;
  for (const std::string& key : own->Keys()) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // The whole key must be a number: "12" is read, "12a" is skipped.
    if (error != std::errc() || end != key.data() + key.size()) continue;
    const ItemEnum id = ItemEnum(number);
    // Saved ids without a table row are not loaded, so the next ToJson leaves them out.
    if (!items || !items->GetItem(id)) continue;

    const JObjectPtr member = (*own)[key]->OptObject();
    const int32_t amount = (*member)["Amount"]->OptInt(0);
    BagItemInfo* entry = GetItem(id);
    if (entry) {
      // An entry already in the map is updated in place, which keeps pointers to it valid.
      entry->SetAmount(amount);
    } else {
      auto made = std::make_unique<BagItemInfo>(id, amount);
      if (made->RestoreAmount) made->RestoreAmount->Init(member);
      if (made->TimingAmount) made->TimingAmount->Init(member);
      entry = ItemInfos.emplace(id, std::move(made)).first->second.get();
    }
    entry->RestoreSelected((*member)["Selected"]->OptBool(false));
    entry->IsNew = (*member)["New"]->OptBool(true);
    entry->CostCount = (*member)["CostCount"]->OptInt(0);
  }
  if (items) {
    // Only rows without an entry get InitAmount; an item saved with 0 stays at 0.
    for (const auto& [id, row] : items->ItemDatas)
      if (!GetItem(id)) ItemInfos.emplace(id, std::make_unique<BagItemInfo>(&row, row.InitAmount));
  }
  // Called last, so onDone is handed on only when the map is complete.
  IModBase::InitInfo(info, std::move(onDone));
}

void ModBag::InitEnd() { IModBase::InitEnd(); }

void ModBag::ResetInfo() {
  ItemInfos.clear();
  IModBase::ResetInfo();
}

JObjectPtr ModBag::ToJson() {
  auto json = std::make_shared<JObject>();
  for (const auto& [id, entry] : ItemInfos) json->Add(std::to_string(int32_t(id)), entry->ToJson());
  return json;
}

}  // namespace Kestrune::GameClient
