// Mandala colouring: the controller (Mandala) shows one drawing, keeps the chosen colour, paints the petal
// a finger selects and takes the last step back; swatches (MandalaColorItem), petals (MandalaItem) and the
// undo button (MandalaUndo) are selectables; the zoom thumb (MandalaScale) scales the drawing.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/components/CameraComponent.h"
#include "engine/components/Picking.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/ToyInstance.h"
#include "game/UndoHistory.h"

namespace Kestrune::Game {

class MandalaColorItem;
class MandalaItem;

class Mandala : public ToyInstance<Mandala> {
 public:
  Engine::Ref<Engine::CameraComponent> GameCamera;
  std::vector<Engine::Ref<Engine::GameObject>> Flowers;
  std::vector<Engine::Ref<MandalaColorItem>> Colors;
  Engine::Ref<MandalaColorItem> CurrentColor;
  Engine::Ref<Engine::GameObject> goFlower;
  Engine::Ref<Engine::GameObject> goUndo;
  glm::vec2 MousePos{0.0f};
  bool CanMove = true;

  void SelectColor(MandalaColorItem& swatch);
  void Paint(MandalaItem& petal);
  void Undo();
  // The petal painted last and its colour before, while that step can still be taken back.
  MandalaItem* CurrentItem() const;
  std::optional<Engine::Color> LastColor() const;
  int ShownFlower() const { return shown_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Step {
    Engine::Ref<MandalaItem> petal;
    Engine::Color color;
  };
  std::optional<glm::vec2> pointerWorld() const;
  void showUndo();

  UndoHistory<Step> history_{1};  // only the last painting step can be taken back
  int shown_ = -1;
};

// Selectables tell the controller through these small components on the same object.
class MandalaColorItem : public Engine::Copyable<MandalaColorItem> {
 public:
  Engine::Ref<Engine::SpriteRenderer> srColor;
  Engine::Ref<Engine::GameObject> goSelect;

 protected:
  void Awake() override;
};

class MandalaItem : public Engine::Copyable<MandalaItem> {
 public:
  Engine::Ref<Engine::SpriteRenderer> srColor;

 protected:
  void Awake() override;
};

class MandalaUndo : public Engine::Copyable<MandalaUndo> {
 protected:
  void Awake() override;
};

class MandalaScale : public Engine::Copyable<MandalaScale>, public Engine::IPointerHandler {
 public:
  static constexpr float kSmallest = 0.7f;

  Engine::Ref<Engine::CameraComponent> GameCamera;
  float MinX = -2.0f;
  float MaxX = 2.0f;
  Engine::Ref<Engine::Transform> trmThumb;
  float FreezeY = 0.0f;
  bool isMouseDown = false;

  // The drawing's scale with the thumb at world x: 0.7 at the left end, 1.7 at the right.
  float ScaleAt(float x) const;

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Kestrune::Game
