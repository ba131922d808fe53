// The look every window, overlay and toy shares: a soft pastel palette on a warm cream-and-peach
// background, white rounded cards with gentle shadows, one friendly accent, dark-slate text; the type
// sizes; and builders for the pieces windows are made of. Builders show texts as given: pass shown texts
// through Kit_Local first.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Kestrune::GameUI::Theme {

// ---- [Palette] ----
inline constexpr Engine::Color Background{1.0f, 0.965f, 0.925f, 1.0f};     // warm cream, the lower screen
inline constexpr Engine::Color BackgroundTop{1.0f, 0.886f, 0.827f, 1.0f};  // soft peach, the top
inline constexpr Engine::Color Card{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color CardShadow{0.55f, 0.35f, 0.29f, 0.2f};
inline constexpr Engine::Color CardSoft{1.0f, 0.976f, 0.957f, 1.0f};  // an inset or second card
inline constexpr Engine::Color Accent{0.29f, 0.72f, 0.63f, 1.0f};     // friendly teal: buttons, switches
inline constexpr Engine::Color AccentDark{0.18f, 0.55f, 0.48f, 1.0f};
inline constexpr Engine::Color AccentSoft{0.84f, 0.95f, 0.92f, 1.0f};
inline constexpr Engine::Color Text{0.21f, 0.25f, 0.31f, 1.0f};  // dark slate
inline constexpr Engine::Color TextSoft{0.47f, 0.51f, 0.58f, 1.0f};
inline constexpr Engine::Color TextOnAccent{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Badge{1.0f, 0.48f, 0.54f, 1.0f};  // a soft coral: video and new badges
inline constexpr Engine::Color Tip{0.2f, 0.23f, 0.29f, 0.92f};   // the dark pill of a short message
inline constexpr Engine::Color Dim{0.0f, 0.0f, 0.0f, 0.6f};      // behind pop-ups
inline constexpr Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};

// ---- [Type sizes] ----
// Canvas units of the 1080 x 1920 reference.
inline constexpr float FontTitle = 72.0f;
inline constexpr float FontHeading = 56.0f;
inline constexpr float FontButton = 46.0f;
inline constexpr float FontBody = 42.0f;
inline constexpr float FontSmall = 34.0f;

// ---- [Art] ----
// SVG paths below the asset folder.
inline constexpr const char* ArtCard = "Image/UI/Card";      // 9-slice white card with its shadow
inline constexpr const char* ArtPill = "Image/UI/Pill";      // 9-slice white pill with its shadow
inline constexpr const char* ArtRound = "Image/UI/Round";    // white disc with its shadow
inline constexpr const char* ArtSpinner = "Image/UI/Spinner";
inline constexpr const char* ArtFinger = "Image/UI/Finger";

// A vertical two-colour gradient filling its element; tinted by the graphic's colour.
class Gradient : public Engine::Copyable<Gradient, Engine::UI::MeshGraphic> {
 public:
  Engine::Color top = BackgroundTop;
  Engine::Color bottom = Background;
  void SetColors(Engine::Color topColor, Engine::Color bottomColor);

 protected:
  void OnPopulateMesh(Engine::UI::UIMeshBuilder& mesh) override;
};

// The full-screen background: the cream-and-peach gradient over the whole parent.
Gradient& Backdrop(Engine::Transform& parent, std::string name = "Backdrop");

// A rounded card of `size` centred in its parent (re-place it with Engine::UI::Place); its soft shadow
// lies inside the rectangle's lower edge.
Engine::UI::RectTransform& Panel(Engine::Transform& parent, std::string name, glm::vec2 size, Engine::Color color);
// An accent pill with a white label (child "Label"), centred in its parent, with press feedback.
Engine::UI::Button& TextButton(Engine::Transform& parent, std::string name, std::string label, glm::vec2 size);
// A white round button with a picture (child "Icon", aspect kept), centred in its parent, with press feedback.
Engine::UI::Button& IconButton(Engine::Transform& parent, std::string name, std::string iconPath, glm::vec2 size);
// A text spread over its parent, centred, one line, not catching touches.
Engine::UI::Text& Label(Engine::Transform& parent, std::string name, std::string text, float size, Engine::Color color);
// The button shrinks gently to 0.92 while pressed and springs back (out-back) when let go, on unscaled
// time, and taps with a sound and a short vibration (Audio::AudioButton).
void AddPressFeedback(Engine::UI::Button& button);

// The sprite of an art path, null (logged) when it is missing.
std::shared_ptr<const Engine::Sprite> Art(const std::string& path);
// An image of `path` (null: a plain rectangle) on the element, in `color`; 9-slice when the art has borders.
Engine::UI::Image& AddImage(Engine::UI::RectTransform& rect, const char* path, Engine::Color color = White);

}  // namespace Kestrune::GameUI::Theme
