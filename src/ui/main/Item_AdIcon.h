// The video badge on whatever starts a rewarded video (a locked toy's card). Under the configuration's ad
// policy switch it shows its alternative picture instead of its own, each time it appears.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"

namespace Kestrune::GameUI {

class Item_AdIcon : public Engine::Copyable<Item_AdIcon> {
 public:
  Engine::Ref<Engine::UI::Image> image;  // found on its own object when not set
  std::shared_ptr<const Engine::Sprite> altSprite;

 protected:
  void Awake() override;
  void OnEnable() override;
  void RemapClonedRefs(const Engine::CloneMap& map) override;
};

}  // namespace Kestrune::GameUI
