// One shop entry: its contents, price channel and limits. Table ShopItemData.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/TableReader.h"

namespace Kestrune::GameClient {

struct ShopItemData {
  int32_t Id = 0;
  int32_t OrderIndex = 0;
  std::string Name;  // "short|rest": the part before the first "|" is the short name
  std::string Desc;
  std::string Recommend;  // any text marks the entry as recommended
  int32_t IconId = 0;
  int32_t Type = 0;  // ShopItemType
  std::vector<int32_t> Goods;  // pairs: item id, amount, ...
  int32_t UnlockLevel = 0;
  int32_t RestoreTime = 0;
  int32_t LimitCount = 0;  // negative: without limit
  int32_t LimitTime = 0;
  int32_t IAPId = 0;
};

inline void Describe(Framework::TableColumns<ShopItemData>& table) {
  table.Name("ShopItemData");
  table.Column("Id", &ShopItemData::Id);
  table.Column("OrderIndex", &ShopItemData::OrderIndex);
  table.Column("Name", &ShopItemData::Name);
  table.Column("Desc", &ShopItemData::Desc);
  table.Column("Recommend", &ShopItemData::Recommend);
  table.Column("IconId", &ShopItemData::IconId);
  table.Column("Type", &ShopItemData::Type);
  table.Column("Goods", &ShopItemData::Goods);
  table.Column("UnlockLevel", &ShopItemData::UnlockLevel);
  table.Column("RestoreTime", &ShopItemData::RestoreTime);
  table.Column("LimitCount", &ShopItemData::LimitCount);
  table.Column("LimitTime", &ShopItemData::LimitTime);
  table.Column("IAPId", &ShopItemData::IAPId);
}

}  // namespace Kestrune::GameClient
