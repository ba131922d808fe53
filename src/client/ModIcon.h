// Pictures by icon id: levels, items, shop entries and tasks name their icon in the icon table, and this
// module turns the id into a sprite from an atlas or a single image under "Image/".
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "client/IModBase.h"
#include "client/data/IconData.h"

namespace Kestrune::Engine {
struct Sprite;
}

namespace Kestrune::GameClient {

class ModIcon : public IModBase {
 public:
  std::map<int32_t, IconData> IconDatas;

  // Null, with the error "Not exist icon: <id>", for an id that is not in the table.
  std::shared_ptr<const Engine::Sprite> GetIcon(int32_t iconId) const;
  std::shared_ptr<const Engine::Sprite> operator[](int32_t iconId) const { return GetIcon(iconId); }

  void InitData(Done onDone) override;
};

}  // namespace Kestrune::GameClient
