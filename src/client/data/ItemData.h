// One item kind (coins, the remove-ads entitlement, ...): table ItemData.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/TableReader.h"

namespace Kestrune::GameClient {

struct ItemData {
  int32_t Id = 0;  // the ItemEnum value
  std::string Name;  // English name, also its localisation key
  std::string Desc;
  int32_t ItemType = 0;
  int32_t InitAmount = 0;
  int32_t MaxAmount = 0;  // 0 or less: no bound
  int32_t RestoreTime = 0;
  bool CanOverflow = false;
  int32_t IconId = 0;
  int32_t UnlockLevel = 0;
  std::vector<int32_t> Cost;  // [currency item id, amount]
  bool IsHide = false;
  std::string Effect;
};

inline void Describe(Framework::TableColumns<ItemData>& table) {
  table.Name("ItemData");
  table.Column("Id", &ItemData::Id);
  table.Column("Name", &ItemData::Name);
  table.Column("Desc", &ItemData::Desc);
  table.Column("ItemType", &ItemData::ItemType);
  table.Column("InitAmount", &ItemData::InitAmount);
  table.Column("MaxAmount", &ItemData::MaxAmount);
  table.Column("RestoreTime", &ItemData::RestoreTime);
  table.Column("CanOverflow", &ItemData::CanOverflow);
  table.Column("IconId", &ItemData::IconId);
  table.Column("UnlockLevel", &ItemData::UnlockLevel);
  table.Column("Cost", &ItemData::Cost);
  table.Column("IsHide", &ItemData::IsHide);
  table.Column("Effect", &ItemData::Effect);
}

}  // namespace Kestrune::GameClient
