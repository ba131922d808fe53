// The X-ray toy: the picture chosen on the tool-set bar (XrayContentManager), the scanner bar dragged up
// over it with its mask window showing the still X-ray image (MaskMove_Xray), and the controller with
// the start and continue buttons, the scan loop on the music player and the finish chime.
#pragma once

#include <string>

#include "engine/components/Picking.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/LoopingSound.h"
#include "game/ToyInstance.h"

namespace Kestrune::Game {

class ToolSetBar;

class XrayContentManager : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> mask;  // second child: the window onto the X-ray image
  Engine::Ref<Engine::GameObject> move;  // third child: the scanner bar

  void SetScanParts(bool on);

 protected:
  void Awake() override;
};

class MaskMove_Xray : public Engine::Component, public Engine::IPointerHandler {
 public:
  static constexpr float kBottom = -600.0f;
  static constexpr float kTop = 600.0f;
  Engine::Ref<Engine::UI::RectTransform> rect_Mask;
  Engine::Ref<Engine::UI::RectTransform> rect_Xray;
  Engine::Ref<Engine::Transform> recc_effect;  // the glow that bobs on the bar
  Engine::Ref<Engine::UI::Image> img_effect;
  float matOffsetX = 0.0f;

  // The bar to a local y, as a drag puts it: held between the ends; the top finishes the scan.
  void MoveTo(float localY);
  float LocalY() const;

  void OnBeginDrag(const Engine::PointerEvent& event) override;
  void OnDrag(const Engine::PointerEvent& event) override;
  bool TakesDrag() const override { return true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void follow(glm::vec2 screenPoint);
  void place(float localY);
  std::shared_ptr<Engine::Material> material_;
  Engine::Sequence bob_;
};

class ScrollrectContentManager_Xray : public ToyInstance<ScrollrectContentManager_Xray> {
 public:
  Engine::Ref<ToolSetBar> adContent;
  Engine::Ref<Engine::Transform> content;  // parent of the pictures
  Engine::Ref<Engine::GameObject> startScanning;
  Engine::Ref<Engine::GameObject> continueScanning;
  std::string ac_Win;
  std::string ac_Xray;
  Engine::Ref<XrayContentManager> currentContent;
  Engine::Ref<LoopingSound> music;
  int finishes = 0;  // this visit

  void RefreshContent(int index);
  void SetActiveMove();
  void Finish();

 protected:
  void OnDisable() override;

 private:
  void pauseMusic();
};

}  // namespace Kestrune::Game
