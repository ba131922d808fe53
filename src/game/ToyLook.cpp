/*
 * Builds the pieces a toy is drawn with, either images and text added to an existing canvas rect
 * or sprites and labels placed in world units. The SpriteWorld methods share its view size, pixels
 * per unit and scale, so art and labels made from one value match each other and the camera
 * CreateScene sets up. Sprites get their image from Art, which turns those settings into load
 * options. The new components belong to their game objects, and callers get references for further
 * changes.
 */
#include "game/ToyLook.h"

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

Engine::UI::Image& Picture(Engine::UI::RectTransform& rect, const std::string& path, Engine::Color color) {
  Engine::UI::Image& image = GameUI::Theme::AddImage(rect, path.c_str(), color);
  image.raycastTarget = false;
  return image;
}

Engine::UI::Text& Caption(Engine::UI::RectTransform& rect, const std::string& value, float size, Engine::Color color,
                          Engine::UI::TextAnchor alignment) {
  auto* text = rect.gameObject().AddComponent<Engine::UI::Text>(value);
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetAlignment(alignment);
  text->SetWrap(false);
  text->raycastTarget = false;
  return *text;
}

ToyScene SpriteWorld::CreateScene(const ToyLook& look) const {
  ToyScene toy = CreateToyScene("Canvas", look);
  // Both settings are applied after CreateToyScene, which supplies the camera and canvas they
  // change. The size is half the visible height, so a viewSize of 5 shows 10 units.
  toy.camera->camera.orthographicSize = viewSize;
  toy.canvas->sortingLayer = Engine::SortingLayers::kBackground;
  return toy;
}

std::shared_ptr<const Engine::Sprite> SpriteWorld::Art(const std::string& path, std::optional<glm::vec2> pivot) const {
  Engine::SpriteLoadOptions options;
  // Reference(5) gives 1920 / 10 = 192 pixels to a unit, so a picture 192 SVG pixels wide covers
  // one unit.
  options.pixelsPerUnit = pixelsPerUnit;
  options.scale = scale;
  options.pivot = pivot;
  return Engine::RenderResources::Art().LoadSprite(path, options);
}

Engine::SpriteRenderer& SpriteWorld::AddSprite(Engine::Transform* parent, std::string name, const std::string& path,
                                               glm::vec3 at, int order, std::optional<glm::vec2> pivot) const {
  Engine::GameObject* object = Engine::GameObject::Create(std::move(name), parent);
  // The position is local, so a moved or scaled parent carries the sprite with it.
  object->transform().SetLocalPosition(at);
  auto* renderer = object->AddComponent<Engine::SpriteRenderer>(Art(path, pivot));
  renderer->sortingOrder = order;
  return *renderer;
}

Engine::SpriteRenderer& SpriteWorld::AddSprite(Engine::Transform* parent, std::string name, const std::string& path,
                                               glm::vec2 at, int order, std::optional<glm::vec2> pivot) const {
  return AddSprite(parent, std::move(name), path, glm::vec3(at, 0.0f), order, pivot);
}

Engine::SpriteRenderer& SpriteWorld::AddSprite(Engine::GameObject& object, const std::string& path, int order) const {
  auto* renderer = object.AddComponent<Engine::SpriteRenderer>(Art(path));
  renderer->sortingOrder = order;
  return *renderer;
}

Engine::TextMesh& SpriteWorld::AddLabel(Engine::Transform* parent, std::string name, std::string text, glm::vec2 at,
                                        float fontSize, Engine::Color color, int order) const {
  Engine::GameObject* object = Engine::GameObject::Create(std::move(name), parent);
  object->transform().SetLocalPosition({at, 0.0f});
  auto* label = object->AddComponent<Engine::TextMesh>(std::move(text));
  label->fontSize = fontSize;
  // Uses the same ratio as Art: at 192 pixels to a unit, a font size of 96 is half a unit.
  label->pixelsPerUnit = pixelsPerUnit;
  label->color = color;
  label->sortingOrder = order;
  return *label;
}

}  // namespace Kestrune::Game
