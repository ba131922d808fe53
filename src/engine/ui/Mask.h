// Masks clip everything below them to their rectangle. RectMask2D clips to its own rectangle, shrunk by
// padding; Mask clips to the rectangle of the graphic on its object and can hide that graphic itself.
// Both may round the corners (a rounded panel). The clip is a rectangle on the canvas, worked out per
// pixel: a mask that is turned on the canvas clips to the box around it, and a sprite's own shape is not
// followed. Nested masks clip to where they overlap; graphics wholly outside are not drawn at all, and
// pointers do not reach what a mask hides.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::Engine::UI {

class Mask : public Copyable<Mask> {
 public:
  bool showMaskGraphic = true;
  float cornerRadius = 0.0f;  // canvas units

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<RectTransform> rect_;
};

class RectMask2D : public Copyable<RectMask2D> {
 public:
  glm::vec4 padding{0.0f};  // left, bottom, right, top, inward
  float cornerRadius = 0.0f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<RectTransform> rect_;
};

}  // namespace Kestrune::Engine::UI
