// The item table: coins, the remove-ads entitlement and whatever further kinds the table defines. Amounts
// of an item and their rules are ItemInfo's (ItemInfo.h); this module only answers rows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/IModBase.h"
#include "client/data/ItemData.h"

namespace Kestrune::GameClient {

// Further ids of the table are handled the same way by number.
enum class ItemEnum : int32_t {
  Coin = 1001,
  NoAd = 5001,
};
// "Coin", "NoAd", or the decimal number of an id without a name.
std::string ItemEnumName(ItemEnum id);

// Only AutoRestore, AutoTiming and Prop change behaviour; the others are categories for lists.
enum class ItemType : int32_t {
  Currency = 1000,
  AutoRestore = 2000,
  Prop = 3000,
  AutoTiming = 4000,
  Ad = 5000,
  Theme = 6000,
  PiggyBank = 7000,
};

class ModItem : public IModBase {
 public:
  std::map<ItemEnum, ItemData> ItemDatas;

  // Null when the id is not in the table.
  const ItemData* GetItem(ItemEnum id) const;
  const ItemData* operator[](ItemEnum id) const { return GetItem(id); }
  // The rows of that type that are not hidden, in table order.
  std::vector<const ItemData*> GetItems(ItemType type) const;

  void InitData(Done onDone) override;
};

}  // namespace Kestrune::GameClient
