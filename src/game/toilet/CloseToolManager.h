// The toilet's tool bar: one button per tool, the first free and each other unlocked for good by a
// rewarded video ("Toilet"), kept in ModGame's closeToolInfo. One tool's scene plays at a time (isPlay).
#pragma once

#include <vector>

#include "client/ModGame.h"
#include "engine/scene/Component.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class Closetool_ToiletManager;

class AdToiletItem : public Engine::Component {
 public:
  int index = 0;
  bool isClick = false;  // unlocked
  Engine::Ref<Engine::GameObject> objAd;  // the video badge: the button's first child

  void Init(int state, int index);
  void PlayVideo();

 protected:
  void Awake() override;
  void Start() override;
};

class CloseToolManager : public ToyInstance<CloseToolManager> {
 public:
  static constexpr const char* kVideoPlacement = "Toilet";
  static CloseToolManager* Instance() { return Inst(); }

  std::vector<Engine::Ref<Engine::GameObject>> objList;  // the tool buttons, in tool order
  bool isPlay = false;
  Engine::Ref<Closetool_ToiletManager> closetoolToiletManager;

  // ModGame's closeToolInfo, or the kit's stand-in when the game runs without its client.
  static GameClient::ToolSetInfo& Record();

  void Play(int idx);
  void Init() { RefreshAdContent(); }
  void RefreshAdContent();
  AdToiletItem* Item(int idx) const;

 protected:
  void Start() override;
};

}  // namespace Kestrune::Game
