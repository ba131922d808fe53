/*
 * Turns the component's text fields into a pixel layout and a matrix that scales it into the
 * world. MakeDraw refreshes the layout before handing out its address, so the draw stays tied to
 * this component and to its latest layout.
 */
#include "engine/components/TextMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/components/RenderResources.h"

namespace Kestrune::Engine {

TextStyle TextMesh::Style() const {
  // Width 3 at 100 pixels per unit makes a 300 pixel box from -150 to 150, centred on the origin.
  // Zero or negative width turns wrapping off.
  const float boxWidth = width > 0.0f ? width * pixelsPerUnit : 0.0f;
  return {.fontSize = fontSize,
          .color = color,
          .align = alignment,
          .verticalAlign = anchor,
          .box = {-boxWidth * 0.5f, 0.0f, boxWidth, 0.0f},
          .wrap = boxWidth > 0.0f,
          .lineSpacing = lineSpacing,
          .richText = richText,
          .outlineWidth = outlineWidth,
          .outlineColor = outlineColor,
          .shadow = shadow,
          .shadowOffset = shadowOffset,
          .shadowColor = shadowColor};
}

const TextLayout& TextMesh::Layout() {
  layout_.Set(font ? *font : RenderResources::DefaultFont(), text, Style());
  return layout_;
}

glm::mat4 TextMesh::Model() const {
  // Falls back to the scale of 100 pixels per unit, which avoids dividing by zero.
  const float scale = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 0.01f;
  return glm::scale(transform().LocalToWorldMatrix(), glm::vec3(scale, scale, 1.0f));
}

TextDraw TextMesh::MakeDraw() {
  Layout();
  return {.text = &layout_,
          .model = Model(),
          .sortingLayer = sortingLayer,
          .sortingOrder = sortingOrder,
          .layer = gameObject().Layer()};
}

TextMesh::~TextMesh() {
  // Only a tree freed without being destroyed gets here while still listed.
  if (slot_.index >= 0) detail::Texts().Remove(this);
}

void TextMesh::OnEnable() { detail::Texts().Add(this); }
void TextMesh::OnDisable() { detail::Texts().Remove(this); }

}  // namespace Kestrune::Engine
