// One picture, from a sprite atlas or a single image under "Image/": table IconData.
#pragma once

#include <cstdint>
#include <string>

#include "framework/TableReader.h"

namespace Kestrune::GameClient {

struct IconData {
  int32_t Id = 0;
  std::string AtlasName;  // the atlas, or the folder under "Image/" when IsAtlas is false
  std::string SpriteName;
  bool IsAtlas = false;
};

inline void Describe(Framework::TableColumns<IconData>& table) {
  table.Name("IconData");
  table.Column("Id", &IconData::Id);
  table.Column("AtlasName", &IconData::AtlasName);
  table.Column("SpriteName", &IconData::SpriteName);
  table.Column("IsAtlas", &IconData::IsAtlas);
}

}  // namespace Kestrune::GameClient
