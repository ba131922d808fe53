#include "ui/common/Theme.h"

#include <algorithm>

#include "audio/AudioButton.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIBuild.h"
#include "plugin/util/SceneUtility.h"

namespace Kestrune::GameUI::Theme {

using Engine::Color;
using Engine::Copyable;
using Engine::Ease;
using Engine::GameObject;
using Engine::Rect;
using Engine::Ref;
using Engine::Sprite;
using Engine::Transform;
using Engine::Tween;
using Engine::UI::Button;
using Engine::UI::CreateElement;
using Engine::UI::CreateLayer;
using Engine::UI::Image;
using Engine::UI::ImageType;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Engine::UI::UIMeshBuilder;
namespace UI = Engine::UI;

namespace {

// The art's own heights: slicing scales the borders by height / these so pills stay fully round.
constexpr float kPillArtHeight = 150.0f;
constexpr float kPillFaceTop = 14.0f;     // transparent margin above the pill's face
constexpr float kPillFaceBottom = 26.0f;  // the lip and shadow below it
constexpr float kCardArtCorner = 144.0f;  // the card's top and bottom borders together

constexpr float kPressedScale = 0.92f;
constexpr float kPressSeconds = 0.08f;
constexpr float kReleaseSeconds = 0.3f;

// Watches its button's pressed state each frame and eases the scale to follow it. Polling the state the
// button already keeps means a finger sliding off and back behaves exactly as the button does.
class PressFeedback : public Copyable<PressFeedback> {
 public:
  PressFeedback() = default;
  // A copy starts at rest with tweens of its own.
  PressFeedback(const PressFeedback& other) : Copyable(other) {}

 protected:
  void Awake() override { button_ = GetComponent<Button>(); }

  void Update() override {
    Button* button = button_.get();
    const bool down = button && button->IsPressed() && button->IsInteractable();
    if (down == pressed_) return;
    pressed_ = down;
    tween_.Kill();
    if (down) {
      rest_ = transform().LocalScale();
      tween_ = DOScale(transform(), rest_ * glm::vec3(kPressedScale, kPressedScale, 1.0f), kPressSeconds)
                   .SetEase(Ease::OutQuad)
                   .SetUpdate(true);
    } else {
      tween_ = DOScale(transform(), rest_, kReleaseSeconds).SetEase(Ease::OutBack).SetUpdate(true);
    }
  }

  void OnDisable() override {
    // A window closed mid-press comes back at its own size.
    tween_.Kill();
    if (pressed_) transform().SetLocalScale(rest_);
    pressed_ = false;
  }

 private:
  Ref<Button> button_;
  bool pressed_ = false;
  glm::vec3 rest_{1.0f};
  Tween tween_;
};

}  // namespace

// ---- [Gradient] ----

void Gradient::SetColors(Color topColor, Color bottomColor) {
  top = topColor;
  bottom = bottomColor;
  SetVerticesDirty();
}

void Gradient::OnPopulateMesh(UIMeshBuilder& mesh) {
  const Rect r = rectTransform().rect();
  const Color lower = bottom * color(), upper = top * color();
  const uint32_t a = mesh.AddVertex({r.x, r.y}, {0.0f, 0.0f}, lower);
  const uint32_t b = mesh.AddVertex({r.x, r.y + r.height}, {0.0f, 1.0f}, upper);
  const uint32_t c = mesh.AddVertex({r.x + r.width, r.y + r.height}, {1.0f, 1.0f}, upper);
  const uint32_t d = mesh.AddVertex({r.x + r.width, r.y}, {1.0f, 0.0f}, lower);
  mesh.AddTriangle(a, b, c);
  mesh.AddTriangle(c, d, a);
}

// ---- [Builders] ----

std::shared_ptr<const Sprite> Art(const std::string& path) { return Plugin::Util::Utility::GetSprite(path); }

Image& AddImage(RectTransform& rect, const char* path, Color color) {
  auto* image = rect.gameObject().AddComponent<Image>(path ? Art(path) : nullptr);
  const auto& sprite = image->sprite();
  if (sprite && sprite->border != glm::vec4(0.0f)) image->SetType(ImageType::Sliced);
  image->SetColor(color);
  return *image;
}

Gradient& Backdrop(Transform& parent, std::string name) {
  RectTransform& rect = CreateLayer(parent, std::move(name));
  return *rect.gameObject().AddComponent<Gradient>();
}

RectTransform& Panel(Transform& parent, std::string name, glm::vec2 size, Color color) {
  RectTransform& rect = PlaceNew(parent, std::move(name), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  Image& image = AddImage(rect, ArtCard, color);
  // A card lower than its art's corners keeps them round by drawing them smaller.
  const float shortest = std::min(size.x, size.y);
  if (shortest < kCardArtCorner) image.SetPixelsPerUnitMultiplier(kCardArtCorner / std::max(shortest, 1.0f));
  return rect;
}

Button& TextButton(Transform& parent, std::string name, std::string label, glm::vec2 size) {
  RectTransform& rect = PlaceNew(parent, std::move(name), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  Image& face = AddImage(rect, ArtPill, Accent);
  const float k = size.y / kPillArtHeight;
  face.SetPixelsPerUnitMultiplier(1.0f / std::max(k, 0.01f));
  auto* button = rect.gameObject().AddComponent<Button>();
  button->targetGraphic = &face;
  button->colors.pressedColor = {0.9f, 0.9f, 0.9f, 1.0f};

  RectTransform& caption = CreateElement("Label", &rect.transform());
  caption.Stretch({28.0f * k, kPillFaceBottom * k, 28.0f * k, kPillFaceTop * k});
  const float fontSize = std::min(FontButton, size.y * 0.42f);
  auto* text = caption.gameObject().AddComponent<UI::Text>(std::move(label));
  text->SetFontSize(fontSize);
  text->SetBestFit(true, std::min(24.0f, fontSize), fontSize);
  text->SetColor(TextOnAccent);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetWrap(false);
  text->SetShadow(true, {0.0f, -3.0f}, {AccentDark.r, AccentDark.g, AccentDark.b, 0.55f});
  text->raycastTarget = false;
  AddPressFeedback(*button);
  return *button;
}

Button& IconButton(Transform& parent, std::string name, std::string iconPath, glm::vec2 size) {
  RectTransform& rect = PlaceNew(parent, std::move(name), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  Image& face = AddImage(rect, ArtRound, Card);
  auto* button = rect.gameObject().AddComponent<Button>();
  button->targetGraphic = &face;
  button->colors.pressedColor = {0.92f, 0.92f, 0.92f, 1.0f};

  // The disc's face sits a little above the middle of its art, over its lip.
  RectTransform& icon = PlaceNew(rect.transform(), "Icon", {0.5f, 0.5f},
                              {0.0f, size.y * 0.01f}, size * 0.52f);
  Image& picture = AddImage(icon, iconPath.c_str());
  picture.SetPreserveAspect(true);
  picture.raycastTarget = false;
  AddPressFeedback(*button);
  return *button;
}

UI::Text& Label(Transform& parent, std::string name, std::string text, float size, Color color) {
  RectTransform& rect = CreateLayer(parent, std::move(name));
  auto* label = rect.gameObject().AddComponent<UI::Text>(std::move(text));
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetWrap(false);
  label->raycastTarget = false;
  return *label;
}

void AddPressFeedback(Button& button) {
  GameObject& object = button.gameObject();
  if (!object.GetComponent<PressFeedback>()) object.AddComponent<PressFeedback>();
  // Its empty clip paths mean the shared tap and decline sounds.
  if (!object.GetComponent<Audio::AudioButton>()) object.AddComponent<Audio::AudioButton>();
}

}  // namespace Kestrune::GameUI::Theme
