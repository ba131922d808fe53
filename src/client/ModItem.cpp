/*
 * Fills a map of item rows from the table in InitData and answers lookups with pointers into that
 * map, so callers share the rows instead of copying them.
 */
#include "client/ModItem.h"

#include "framework/TableReader.h"

namespace Kestrune::GameClient {

std::string ItemEnumName(ItemEnum id) {
  switch (id) {
    case ItemEnum::Coin:
      return "Coin";
    case ItemEnum::NoAd:
      return "NoAd";
  }
  return std::to_string(int32_t(id));
}

const ItemData* ModItem::GetItem(ItemEnum id) const {
  const auto found = ItemDatas.find(id);
  return found == ItemDatas.end() ? nullptr : &found->second;
}

std::vector<const ItemData*> ModItem::GetItems(ItemType type) const {
  std::vector<const ItemData*> items;
  // The map iterates by ascending id, which therefore is the order of the result.
  for (const auto& [id, row] : ItemDatas)
    if (row.ItemType == int32_t(type) && !row.IsHide) items.push_back(&row);
  return items;
}

void ModItem::InitData(Done onDone) {
  for (ItemData& row : Framework::TableReader::ReadAll<ItemData>()) ItemDatas.emplace(ItemEnum(row.Id), std::move(row));
  IModBase::InitData(std::move(onDone));
}

}  // namespace Kestrune::GameClient
