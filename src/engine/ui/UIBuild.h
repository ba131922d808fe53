// Building UI in code, for window templates and scenes: an element is a GameObject with a RectTransform,
// on its parent's layer ("UI" at the root). Windows sit on full-size layers of a canvas ("Bottom",
// "Center", "Top"), and code finds their parts by path as the templates name them ("LoadTip/Ing").
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::Engine::UI {

// Under parent (a detached template's part when the parent is one), or a root of the active scene.
RectTransform& CreateElement(std::string name, Transform* parent = nullptr);
// An overlay canvas scaled from the 1080 x 1920 reference, matching its width.
Canvas& CreateCanvas(std::string name, int sortingOrder = 0, Transform* parent = nullptr);
// A child as large as its parent, drawn after the children already there.
RectTransform& CreateLayer(Transform& parent, std::string name);
// Makes an element under parent and places it: `size`, its pivot `position` from a point anchor (fractions
// of the parent). The one way code builds a placed element:
//   PlaceNew(card, "Score", {0.5f, 1.0f}, {0.0f, -60.0f}, {300.0f, 80.0f});
RectTransform& PlaceNew(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                        glm::vec2 pivot = glm::vec2(0.5f));
// Places an element that exists already, as PlaceNew does.
RectTransform& Place(RectTransform& rect, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     glm::vec2 pivot = glm::vec2(0.5f));

// The component of the element at `path` below root; nullptr when the element or the component is missing.
template <typename T>
T* FindComponent(const Transform& root, std::string_view path) {
  const Transform* found = path.empty() ? &root : root.Find(path);
  return found ? found->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace Kestrune::Engine::UI
