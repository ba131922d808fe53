// One piggy-bank tier: its coin limit and the product that breaks the bank. Table BankData.
#pragma once

#include <cstdint>

#include "framework/TableReader.h"

namespace Kestrune::GameClient {

struct BankData {
  int32_t Id = 0;
  int32_t Limit = 0;
  int32_t IAPId = 0;
};

inline void Describe(Framework::TableColumns<BankData>& table) {
  table.Name("BankData");
  table.Column("Id", &BankData::Id);
  table.Column("Limit", &BankData::Limit);
  table.Column("IAPId", &BankData::IAPId);
}

}  // namespace Kestrune::GameClient
