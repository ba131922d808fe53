// TextMesh: world-space text at its object's transform, in English and Chinese. fontSize is in font pixels
// and pixelsPerUnit of them make one world unit (100, like sprites and the 1080 x 1920 UI reference).
// The block is aligned around the object's origin; a width (world units) wraps it and aligns it inside
// that width. The layout is redone only when the text or its style changed.
#pragma once

#include <string>

#include "engine/components/RenderList.h"
#include "engine/components/SortingLayers.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Component.h"

namespace Kestrune::Engine {

class TextMesh : public Copyable<TextMesh> {
 public:
  ~TextMesh() override;
  TextMesh() = default;
  explicit TextMesh(std::string text) : text(std::move(text)) {}

  std::string text;
  float fontSize = 48.0f;
  Color color{0.0f, 0.0f, 0.0f, 1.0f};
  TextAlign alignment = TextAlign::Center;
  TextVerticalAlign anchor = TextVerticalAlign::Middle;
  float width = 0.0f;  // world units; 0: one line per line break, no wrapping
  float lineSpacing = 1.0f;
  bool richText = true;
  float outlineWidth = 0.0f;  // font pixels
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool shadow = false;
  glm::vec2 shadowOffset{3.0f, -3.0f};
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.3f};
  float pixelsPerUnit = 100.0f;
  int sortingLayer = SortingLayers::kDefault;
  int sortingOrder = 0;
  Font* font = nullptr;  // null: the default font

  // The style the fields above make.
  TextStyle Style() const;
  // The text laid out as it will be drawn (with the default font, which needs the GL context).
  const TextLayout& Layout();
  // Maps the layout's pixels into the world.
  glm::mat4 Model() const;
  // What the renderer gets this frame; lays out first when something changed.
  TextDraw MakeDraw();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::RenderList<TextMesh>;
  detail::ListSlot slot_;
  TextLayout layout_;
};

}  // namespace Kestrune::Engine
