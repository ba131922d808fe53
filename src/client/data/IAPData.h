// One purchasable store product: table IAPData.
#pragma once

#include <cstdint>
#include <string>

#include "framework/TableReader.h"

namespace Kestrune::GameClient {

struct IAPData {
  int32_t Id = 0;
  std::string Name;
  std::string Desc;
  int32_t Type = 0;  // IAPType: 0 consumable, 1 non-consumable, 2 subscription
  double CNPrice = 0.0;
  double USPrice = 0.0;
  std::string GPStoreID;  // the store's product id; restored purchases are matched by it
  std::string APStoreID;
};

inline void Describe(Framework::TableColumns<IAPData>& table) {
  table.Name("IAPData");
  table.Column("Id", &IAPData::Id);
  table.Column("Name", &IAPData::Name);
  table.Column("Desc", &IAPData::Desc);
  table.Column("Type", &IAPData::Type);
  table.Column("CNPrice", &IAPData::CNPrice);
  table.Column("USPrice", &IAPData::USPrice);
  table.Column("GPStoreID", &IAPData::GPStoreID);
  table.Column("APStoreID", &IAPData::APStoreID);
}

}  // namespace Kestrune::GameClient
