// The look of start-up: the first scene "Launch" with its loading screen (the pastel backdrop, soft glows,
// the logo and the game's title), and the start window's template, whose loading dots sit under the title.
// Both share the layout numbers below (canvas units of the 1080 x 1920 reference, from the centre, y up).
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/UIBuild.h"
#include "plugin/util/Utility.h"
#include "ui/common/Theme.h"
#include "ui/startup/LaunchScene.h"
#include "ui/startup/Window_Loading.h"
#include "ui/startup/Window_Start.h"

namespace Kestrune::GameUI {

using namespace Engine;
using namespace Engine::UI;

namespace {

// Above the bottom and centre window layers (0, 100), below the top one (200) that holds the start window:
// the main window opens underneath and shows through as the loading screen fades.
constexpr int kLoadingOrder = 150;

constexpr glm::vec2 kLogoAt{0.0f, 250.0f};
constexpr float kLogoSize = 460.0f;
constexpr glm::vec2 kTitleAt{0.0f, -90.0f};
constexpr float kTitleSize = 118.0f;
constexpr glm::vec2 kDotsAt{-8.0f, -205.0f};
constexpr float kDotsSize = 168.0f;
// Wide enough for "..." alone: the dots type from its left edge, so the first ones do not wander.
constexpr glm::vec2 kDotsBox{118.0f, 150.0f};

constexpr float kBreathSeconds = 1.8f;
constexpr float kBreathScale = 1.035f;

// A round glow: solid to 60 % of its radius, fading to nothing at the rim.
class SoftGlow : public Copyable<SoftGlow, MeshGraphic> {
 protected:
  void OnPopulateMesh(UIMeshBuilder& mesh) override {
    constexpr int kSegments = 64;
    const Rect r = rectTransform().rect();
    const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f), radius(r.width * 0.5f, r.height * 0.5f);
    const Color solid = color();
    const Color clear{solid.r, solid.g, solid.b, 0.0f};
    const uint32_t hub = mesh.AddVertex(centre, {0.5f, 0.5f}, solid);
    uint32_t inner = 0, outer = 0;
    for (int i = 0; i <= kSegments; ++i) {
      const float a = float(i) / float(kSegments) * glm::two_pi<float>();
      const glm::vec2 d(std::cos(a), std::sin(a));
      const uint32_t in = mesh.AddVertex(centre + d * radius * 0.6f, glm::vec2(0.5f) + d * 0.3f, solid);
      const uint32_t out = mesh.AddVertex(centre + d * radius, glm::vec2(0.5f) + d * 0.5f, clear);
      if (i > 0) {
        mesh.AddTriangle(hub, inner, in);
        mesh.AddTriangle(inner, outer, out);
        mesh.AddTriangle(inner, out, in);
      }
      inner = in;
      outer = out;
    }
  }
};

void glow(Transform& parent, const std::string& name, glm::vec2 position, float size, Color tint) {
  auto* g = PlaceNew(parent, name, {0.5f, 0.5f}, position, {size, size}).gameObject().AddComponent<SoftGlow>();
  g->SetColor(tint);
  g->raycastTarget = false;
}

void BuildLaunchScene(Scene&) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag(CameraComponent::kMainCameraTag);
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = eye->AddComponent<CameraComponent>();
  camera->camera.orthographicSize = 9.6f;
  camera->camera.backgroundColor = Theme::Background;

  Canvas& canvas = CreateCanvas("Window_Loading", kLoadingOrder);
  Transform& screen = canvas.transform();
  canvas.gameObject().AddComponent<CanvasGroup>();
  Theme::Backdrop(screen);

  // Light falling in from the top, and a few soft pastel bubbles around the edges.
  glow(screen, "Glow", {-300.0f, 760.0f}, 900.0f, {1.0f, 1.0f, 1.0f, 0.45f});
  glow(screen, "BubbleMint", {420.0f, 560.0f}, 300.0f, {0.78f, 0.94f, 0.88f, 0.7f});
  glow(screen, "BubblePink", {-430.0f, -520.0f}, 380.0f, {1.0f, 0.84f, 0.86f, 0.7f});
  glow(screen, "BubbleButter", {400.0f, -820.0f}, 340.0f, {1.0f, 0.93f, 0.74f, 0.7f});
  glow(screen, "BubbleLilac", {-360.0f, 120.0f}, 200.0f, {0.89f, 0.85f, 0.98f, 0.6f});
  glow(screen, "Halo", kLogoAt, kLogoSize * 1.45f, {1.0f, 1.0f, 1.0f, 0.75f});

  RectTransform& logo = PlaceNew(screen, "Logo", {0.5f, 0.5f}, kLogoAt, {kLogoSize, kLogoSize});
  UI::Image& picture = Theme::AddImage(logo, LogoArt);
  // The first frame's one big raster: made beside the rest of the frame's work (the font, the layout).
  if (const auto& sprite = picture.sprite(); sprite && sprite->texture) sprite->texture->Prefetch();
  picture.SetPreserveAspect(true);
  picture.raycastTarget = false;
  // The logo breathes slowly while the player waits; real time, so a paused game does not stop it.
  DOScale(logo.transform(), kBreathScale, kBreathSeconds)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetUpdate(true);

  RectTransform& title = PlaceNew(screen, "Title", {0.5f, 0.5f}, kTitleAt, {1000.0f, 170.0f});
  Text& name = Theme::Label(title.transform(), "Text", Plugin::Util::Utility::Kit_Local(GameTitle), kTitleSize,
                            Theme::Text);
  name.SetOutline(4.0f, Theme::Text);  // a rounder, heavier face than the regular weight alone
  name.SetShadow(true, {0.0f, -8.0f}, {Theme::CardShadow.r, Theme::CardShadow.g, Theme::CardShadow.b, 0.35f});

  canvas.gameObject().AddComponent<Window_Loading>()->txtTitle = &name;
}

void BuildWindowStart(GameObject& root) {
  root.AddComponent<RectTransform>()->Stretch();
  root.AddComponent<CanvasGroup>();
  RectTransform& tip = PlaceNew(root.transform(), "LoadTip", {0.5f, 0.5f}, kDotsAt, kDotsBox);
  Text& dots = Theme::Label(tip.transform(), "Ing", "", kDotsSize, Theme::Accent);
  dots.SetAlignment(TextAnchor::MiddleLeft);
}

const bool registered = SceneRegistry::Add(LaunchSceneName, &BuildLaunchScene) &&
                        Templates::Register(Window_Start::TemplatePath, &BuildWindowStart);

}  // namespace
}  // namespace Kestrune::GameUI
