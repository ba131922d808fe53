// One row of the level list: one or two toy cards side by side. Its entries are made on the first open and
// reused on every later one.
#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/UIWindow.h"
#include "ui/main/Component_LevelItem.h"

namespace Kestrune::GameUI {

struct Msg_Component_LevelCell {
  std::vector<GameClient::LevelInfo*> levels;  // one or two
};

struct Props_Component_LevelCell {};

class Component_LevelCell : public Framework::UIComponent {
 public:
  static constexpr const char* TemplatePath = "Windows/Component_LevelCell";

  Engine::Ref<Engine::Transform> trmLevelsContent;  // "Content"
  Msg_Component_LevelCell Msg;
  std::vector<Engine::Ref<Component_LevelItem>> comLevels;
  Props_Component_LevelCell props;

  void RefreshUI();

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;
};

}  // namespace Kestrune::GameUI
