// What the toys share in how they look: colours in 0-255 channels, pictures and captions on a toy's canvas
// that let touches through, and for toys drawn as sprites under their own camera the frame, art at the toy's
// scale, sprites and labels.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"
#include "game/ToyScene.h"

namespace Kestrune::Engine {
class GameObject;
struct Sprite;
class SpriteRenderer;
class TextMesh;
class Transform;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

// A colour from a design tool's 0-255 channels.
constexpr Engine::Color rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// ---- [Canvas pieces] ----

// A picture that lets touches through to what lies below it.
Engine::UI::Image& Picture(Engine::UI::RectTransform& rect, const std::string& path,
                           Engine::Color color = GameUI::Theme::White);
// One line of text, unwrapped, that lets touches through.
Engine::UI::Text& Caption(Engine::UI::RectTransform& rect, const std::string& value, float size, Engine::Color color,
                          Engine::UI::TextAnchor alignment);

// ---- [Sprite world] ----

// A toy drawn as sprites in world units: its camera sees `viewSize` units above and below the centre, and
// its art is rasterised `scale` times the SVG's size with `pixelsPerUnit` SVG pixels to a unit.
struct SpriteWorld {
  float viewSize = 5.0f;
  float pixelsPerUnit = 100.0f;
  float scale = 1.0f;

  // Art drawn in reference pixels: one SVG pixel is one pixel of the 1920-high reference screen.
  static constexpr SpriteWorld Reference(float viewSize) { return {viewSize, 1920.0f / (2.0f * viewSize), 1.0f}; }

  // The toy frame with the camera on this view and the canvas (backdrop, bar space) behind the sprites.
  ToyScene CreateScene(const ToyLook& look) const;
  // Without a pivot, the file's own or else the centre.
  std::shared_ptr<const Engine::Sprite> Art(const std::string& path, std::optional<glm::vec2> pivot = {}) const;
  // A new object under `parent` (the scene's root when null) at `at` in the parent's frame.
  Engine::SpriteRenderer& AddSprite(Engine::Transform* parent, std::string name, const std::string& path, glm::vec3 at,
                                    int order, std::optional<glm::vec2> pivot = {}) const;
  Engine::SpriteRenderer& AddSprite(Engine::Transform* parent, std::string name, const std::string& path, glm::vec2 at,
                                    int order, std::optional<glm::vec2> pivot = {}) const;
  // On an object that exists already.
  Engine::SpriteRenderer& AddSprite(Engine::GameObject& object, const std::string& path, int order) const;
  // A text in the world whose font pixels are the art's pixels.
  Engine::TextMesh& AddLabel(Engine::Transform* parent, std::string name, std::string text, glm::vec2 at,
                             float fontSize, Engine::Color color, int order) const;
};

}  // namespace Kestrune::Game
