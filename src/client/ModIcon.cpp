/*
 * Resolves icon ids to sprites through the icon table, which is read into memory once in InitData
 * and only looked up afterwards.
 */
#include "client/ModIcon.h"

#include <string>

#include "framework/TableReader.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {

std::shared_ptr<const Engine::Sprite> ModIcon::GetIcon(int32_t iconId) const {
  const auto found = IconDatas.find(iconId);
  if (found == IconDatas.end()) {
    LogError("Not exist icon: " + std::to_string(iconId));
    return nullptr;
  }
  const IconData& icon = found->second;
  if (icon.IsAtlas) return Plugin::Util::Utility::GetSprite(icon.AtlasName, icon.SpriteName);
  // With AtlasName "Toys" and SpriteName "Ball" this asks for "Image/Toys/Ball".
  return Plugin::Util::Utility::GetSprite("Image/" + icon.AtlasName + "/" + icon.SpriteName);
}

void ModIcon::InitData(Done onDone) {
  // emplace keeps the first row when an id occurs twice.
  for (IconData& row : Framework::TableReader::ReadAll<IconData>()) IconDatas.emplace(row.Id, std::move(row));
  IModBase::InitData(std::move(onDone));
}

}  // namespace Kestrune::GameClient
