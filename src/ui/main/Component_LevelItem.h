// One toy in the level list: a white card with the toy's icon, its name and, while it is locked, a video
// badge. A tap starts an open toy, offers a video for a locked one, and says "Coming Soon" for a toy whose
// scene is not in this build.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "framework/UIWindow.h"

namespace Kestrune::GameClient {
class LevelInfo;
}

namespace Kestrune::GameUI {

struct Msg_Component_LevelItem {
  GameClient::LevelInfo* info = nullptr;
};

struct Props_Component_LevelItem {
  bool actAdIcon = false;                         // "AdIcon": the video badge of a locked toy
  std::shared_ptr<const Engine::Sprite> sprIcon;  // "Icon"
  std::function<void()> btnClick;                 // the button on "Icon"
  std::string txtName;                            // "Name"
};

class Component_LevelItem : public Framework::UIComponent {
 public:
  static constexpr const char* TemplatePath = "Windows/Component_LevelItem";
  // Shown for a toy that has no picture.
  static constexpr const char* ComingSoonIcon = "Image/Level/ComingSoon";
  static constexpr const char* VideoBadge = "Image/Common/IconVideo";

  // What a card of this toy draws: its face, its icon and the video badge.
  static std::vector<std::shared_ptr<const Engine::Sprite>> Art(const GameClient::LevelInfo& info);

  Msg_Component_LevelItem Msg;
  Props_Component_LevelItem props;

  void RefreshUI();
  void OnClick();
  // The toy this entry shows, looked up again by id: a reload of the archive replaces the records.
  GameClient::LevelInfo* Info() const;

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;

 private:
  int32_t levelId_ = 0;
};

}  // namespace Kestrune::GameUI
