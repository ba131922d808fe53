/*
 * The creating helpers all start from CreateElement, which makes the object, gives it the parent's
 * layer and adds the RectTransform; the others then stretch it, place it or add a Canvas.
 */
#include "engine/ui/UIBuild.h"

namespace Kestrune::Engine::UI {

RectTransform& CreateElement(std::string name, Transform* parent) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  object->SetLayer(parent ? parent->gameObject().Layer() : Layers::kUI);
  return *object->AddComponent<RectTransform>();
}

Canvas& CreateCanvas(std::string name, int sortingOrder, Transform* parent) {
  RectTransform& rect = CreateElement(std::move(name), parent);
  auto* canvas = rect.gameObject().AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  return *canvas;
}

RectTransform& CreateLayer(Transform& parent, std::string name) {
  RectTransform& rect = CreateElement(std::move(name), &parent);
  rect.Stretch();
  return rect;
}

RectTransform& Place(RectTransform& rect, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
  // With both anchors on one point, the size delta is the element's own size: {300, 80} stays 300
  // by 80 however large the parent is.
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

RectTransform& PlaceNew(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                        glm::vec2 pivot) {
  return Place(CreateElement(std::move(name), &parent), anchor, position, size, pivot);
}

}  // namespace Kestrune::Engine::UI
