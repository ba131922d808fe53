/*
 * Keeps the amount of one item kind and applies its limits to each change. Construction copies the
 * item's row into Data and picks a store: an AutoRestoreValue, an AutoTimingValue or the plain
 * Amount. ChangeAmount sends a delta to that store, and the plain path goes on through SetAmount,
 * which clamps and runs OnAmountChange; Use is ChangeAmount with the sign turned. Rows, icons and
 * the unlock level come from Client's modules, so a record made by id before the item module is up
 * has no Data.
 */
#include "client/ItemInfo.h"

#include <algorithm>
#include <climits>

#include "client/Client.h"
#include "client/ModGame.h"
#include "client/ModIcon.h"
#include "engine/core/Format.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {
namespace {

const ItemData* rowOf(ItemEnum id) {
  const Client* client = Client::Inst();
  return client && client->Item ? client->Item->GetItem(id) : nullptr;
}

}  // namespace

ItemInfo::ItemInfo(const ItemData* data, int32_t amount) { init(data, amount); }

ItemInfo::ItemInfo(ItemEnum id, int32_t amount) { init(rowOf(id), amount); }

ItemInfo::ItemInfo(ItemEnum id) {
  const ItemData* data = rowOf(id);
  init(data, data ? data->InitAmount : 0);
}

// Goes through init, so a refilling item gets an AutoRestoreValue of its own, seeded from the
// other's Amount.
ItemInfo::ItemInfo(const ItemInfo& other) { init(other.Data ? &*other.Data : nullptr, other.Amount); }

ItemInfo::ItemInfo(const Plugin::Json::JArrayPtr& info) {
  if (!info || info->Count() < 2) {
    Client::LogError("Item Info Error: " + (info ? info->ToString() : std::string("null")));
    return;
  }
  const Plugin::Json::JTokenPtr id = (*info)[0];
  const ItemData* data = rowOf(ItemEnum(id->OptInt(0)));
  if (!data) {
    Client::LogError("Item Data is not Exist! ItemEnum: " + id->OptString());
    return;
  }
  init(data, (*info)[1]->OptInt(0));
}

ItemInfo::~ItemInfo() = default;

// On a null row Data stays empty, which the other methods test for. The row is copied, so the
// record does not depend on the table it came from.
void ItemInfo::init(const ItemData* data, int32_t amount) {
  if (!data) {
    Client::LogError("Item Data is not Exist!");
    return;
  }
  Data = *data;
  Amount = amount;
  if (IsAutoRestore()) {
    RestoreAmount = std::make_unique<Plugin::Util::AutoRestoreValue>(Data->MaxAmount, Data->RestoreTime,
                                                                     Data->CanOverflow);
    RestoreAmount->SetValue(Amount, 0);
  } else if (IsAutoTiming()) {
    TimingAmount = std::make_unique<Plugin::Util::AutoTimingValue>(Data->InitAmount);
  }
}

bool ItemInfo::IsAutoRestore() const {
  return Data && ItemType(Data->ItemType) == ItemType::AutoRestore && Data->RestoreTime > 0;
}

bool ItemInfo::IsAutoTiming() const { return Data && ItemType(Data->ItemType) == ItemType::AutoTiming; }

bool ItemInfo::IsUnlock() const {
  if (!Data) return false;
  const Client* client = Client::Inst();
  // Without a game module the level counts as 1, so rows with an UnlockLevel of 1 or less are
  // open.
  const int32_t level = client && client->Game ? client->Game->UnlockLevelIndex : 1;
  return level >= Data->UnlockLevel;
}

bool ItemInfo::IsSelected() {
  if (IsUnlock() && Amount > 0) return isSelected;
  isSelected = false;
  return false;
}

void ItemInfo::SetIsSelected(bool selected) { isSelected = selected && IsUnlock() && Amount > 0; }

std::shared_ptr<const Engine::Sprite> ItemInfo::Icon() {
  if (!icon && Data) {
    const Client* client = Client::Inst();
    if (client && client->Icon) icon = client->Icon->GetIcon(Data->IconId);
  }
  return icon;
}

const ItemInfo* ItemInfo::Cost() {
  if (cost) return cost.get();
  if (!Data || Data->Cost.size() < 2) {
    Client::LogError("Item Cost is Error!");
    return nullptr;
  }
  // Built once and kept. An unknown id in the pair still gives a non-null record, but one without
  // Data.
  cost = std::make_unique<ItemInfo>(ItemEnum(Data->Cost[0]), Data->Cost[1]);
  return cost.get();
}

std::string ItemInfo::Format() const {
  return Engine::Format("{0} {1}", Amount, Plugin::Util::Utility::Kit_Local(Data ? Data->Name : std::string()));
}

bool ItemInfo::ChangeAmount(int32_t delta) {
  if (delta == 0 || !Data) return false;
  if (TimingAmount) return TimingAmount->ChangeValue(delta);
  if (RestoreAmount) return RestoreAmount->ChangeValue(delta);
  // In 64 bits: a huge reward must not wrap the sum around.
  const int64_t sum = int64_t(Amount) + delta;
  if (sum < 0) return false;
  // With MaxAmount 99 and Amount 95, a delta of 10 makes 105: SetAmount stores 99 and the call
  // still returns true. A delta of -96 makes -1 and is refused, with Amount unchanged.
  SetAmount(int32_t(std::min<int64_t>(sum, INT32_MAX)));
  return true;
}

// A MaxAmount of 0 or less means no upper limit. Amount is stored before the listeners run, so
// they read the new value, and an unchanged amount runs none.
void ItemInfo::SetAmount(int32_t amount) {
  int32_t next = amount;
  if (amount < 0) next = 0;
  else if (Data && Data->MaxAmount > 0 && amount > Data->MaxAmount) next = Data->MaxAmount;
  const int32_t old = Amount;
  Amount = next;
  if (old != next) OnAmountChange.Run(old, next);
}

bool ItemInfo::CanUse(int32_t amount) const { return amount != 0 && int64_t(Amount) - amount >= 0; }

void ItemInfo::Use(int32_t amount, std::function<void(bool)> onDone) {
  // Negated in 64 bits: the smallest int has no positive counterpart.
  const int64_t delta = -int64_t(amount);
  const bool used = delta >= INT32_MIN && delta <= INT32_MAX && ChangeAmount(int32_t(delta));
  if (onDone) onDone(used);
}

JObjectPtr ItemInfo::ToJson() {
  auto json = std::make_shared<JObject>();
  json->Add("Amount", Amount);
  // IsSelected may clear a stale flag, so saving can change the record.
  json->Add("Selected", IsSelected());
  json->Add("New", IsNew);
  json->Add("CostCount", CostCount);
  if (RestoreAmount) json->Merge(RestoreAmount->ToJson());
  if (TimingAmount) json->Merge(TimingAmount->ToJson());
  return json;
}

}  // namespace Kestrune::GameClient
