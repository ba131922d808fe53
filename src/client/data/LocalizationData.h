// One player-facing text in English with its Simplified and Traditional Chinese forms: table
// LocalizationData, looked up by the English text.
#pragma once

#include <cstdint>
#include <string>

#include "framework/TableReader.h"

namespace Kestrune::GameClient {

struct LocalizationData {
  int32_t Id = 0;
  std::string EN;
  std::string ZH;
  std::string ZHT;
};

inline void Describe(Framework::TableColumns<LocalizationData>& table) {
  table.Name("LocalizationData");
  table.Column("Id", &LocalizationData::Id);
  table.Column("EN", &LocalizationData::EN);
  table.Column("ZH", &LocalizationData::ZH);
  table.Column("ZHT", &LocalizationData::ZHT);
}

}  // namespace Kestrune::GameClient
