// The home of the game: one scrolling list of every toy, the everyday ones first and the quiet pack in a
// section of its own, two cards a row; a random-toy button and a settings button. The rows are made on
// the first open and refreshed on every later one, so coming back from a toy shows the list as it was.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/UIWindow.h"
#include "ui/main/Component_LevelCell.h"

namespace Kestrune::GameClient {
enum class LevelType : int32_t;
class LevelInfo;
}

namespace Kestrune::GameUI {

struct Props_Window_Main {};

class Window_Main : public Framework::UIWindow {
 public:
  static constexpr const char* TemplatePath = "Windows/Window_Main";
  // Where the handle's icon rests, slid in and slid out (local X).
  static constexpr float HandleShownX = 0.0f;
  static constexpr float HandleHiddenX = 100.0f;
  static constexpr float HandleSlideSeconds = 0.5f;
  static constexpr float HandleHideDelay = 1.0f;
  // Cards on the list's first screen (five rows, the last one peeking under the banner).
  static constexpr size_t FirstViewCards = 10;

  // The pictures the list's first screen draws, for the start window to rasterise while it waits: the
  // window's own (it must be loaded) and the first cards'.
  static std::vector<std::shared_ptr<const Engine::Sprite>> FirstViewArt();
  // Every toy the list shows, in its order: the everyday ones, then the quiet pack.
  static std::vector<GameClient::LevelInfo*> ListedLevels();

  Engine::Ref<Engine::Transform> trmNomals;  // "Content/Levels/Viewport/Content/Nomals"
  Engine::Ref<Engine::Transform> trmQuiets;  // "Content/Levels/Viewport/Content/Quiets"
  Engine::Ref<Engine::UI::Scrollbar> barLevels;  // "Content/Levels/Scrollbar"
  Engine::Ref<Engine::Transform> trmHandle;      // "Content/Levels/Scrollbar/Handle/Icon"
  std::vector<Engine::Ref<Component_LevelCell>> comNormalCells;
  std::vector<Engine::Ref<Component_LevelCell>> comQuietCells;
  bool isInitHandle = true;
  bool isHandleShowing = false;
  Engine::Tween twnHideHandle;
  Props_Window_Main props;

  void ShowLevels(GameClient::LevelType type, std::vector<Engine::Ref<Component_LevelCell>>& coms,
                  Engine::Transform* parent);
  void OnBarChange(float value);
  void ShowHandle(bool isShow);
  void BtnRandom();
  void BtnSetting();

 protected:
  void OnInit() override;
  void OnOpen(const Framework::WindowMessage& message) override;
  void OnClose() override;
  void LateUpdate() override;

 private:
  void slideHandle(float x);
  void unhookBar();

  Engine::Ref<Engine::UI::Text> txtTitle_;
  Engine::Ref<Engine::UI::Text> txtQuietTitle_;
  Engine::Ref<Engine::GameObject> objQuietTitle_;
  Engine::Ref<Engine::UI::Image> imgBarTrack_;
  Engine::Ref<Engine::UI::Image> imgBarHandle_;
  bool barShown_ = true;
  Engine::UI::UIEvent<float>::Handle barHook_ = 0;
};

}  // namespace Kestrune::GameUI
