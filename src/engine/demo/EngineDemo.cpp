// The "EngineDemo" scene: the platform layer's parts working together on one phone screen. Starter art as
// sprites (a sliced panel, icons, a button), text in English, Simplified and Traditional Chinese, a lit
// cube turning in front of a second camera that draws into a texture shown inside the panel, tweens, and
// a button that counts taps through the pointer events. The objects are named so tests can find them.
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/Picking.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"

namespace Kestrune::Engine {
namespace {

constexpr Color kBackground{0.99f, 0.93f, 0.89f, 1.0f};  // soft peach
constexpr Color kPlum{0.42f, 0.33f, 0.52f, 1.0f};
constexpr Color kInk{0.36f, 0.32f, 0.42f, 1.0f};
constexpr Color kMint{0.78f, 0.92f, 0.87f, 1.0f};
// Used as a bit position in both cameras' culling masks, so the cube's layer and the two masks
// must keep using the same constant.
constexpr int kPropLayer = 8;           // only the cube camera sees it
constexpr glm::vec3 kPropStage{100.0f, 0.0f, 0.0f};  // far from the screen's objects
constexpr int kCubeViewPixels = 420;

// Turns its object steadily, degrees per second about each axis.
class Spinner : public Copyable<Spinner> {
 public:
  explicit Spinner(glm::vec3 speed = {25.0f, 60.0f, 0.0f}) : speed_(speed) {}

 protected:
  // Scaling by the frame time keeps the speed independent of the frame rate: at 60 degrees per
  // second, a frame of 0.02 s turns 1.2 degrees.
  void Update() override { transform().Rotate(speed_ * Time::DeltaTime()); }

 private:
  glm::vec3 speed_;
};

// Squashes a little while pressed and counts the taps on its label.
class TapCounter : public Copyable<TapCounter>, public IPointerHandler {
 public:
  int taps = 0;

  // Sets an absolute scale, and release sets exactly 1, so this suits only an object whose resting
  // scale is 1. Child objects, such as the label, shrink with it.
  void OnPointerDown(const PointerEvent&) override { transform().SetLocalScale(glm::vec3(0.94f, 0.94f, 1.0f)); }
  void OnPointerUp(const PointerEvent&) override { transform().SetLocalScale(glm::vec3(1.0f)); }
  void OnPointerClick(const PointerEvent&) override {
    ++taps;
    // The label is looked up on each click; without one the tap is still counted.
    if (auto* label = gameObject().GetComponentInChildren<TextMesh>()) label->text = Format("Taps: {0}", taps);
  }
};

// Places the object relative to its parent, if it has one, and returns the sprite component so
// that callers can adjust its draw mode, size or tint afterwards.
SpriteRenderer* addSprite(const std::string& name, const char* art, glm::vec3 at, int order,
                          Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetLocalPosition(at);
  auto* sprite = object->AddComponent<SpriteRenderer>(RenderResources::Art().LoadSprite(art));
  sprite->sortingOrder = order;
  return sprite;
}

TextMesh* addText(const std::string& name, std::string text, glm::vec3 at, float fontSize, Color color,
                  Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetLocalPosition(at);
  auto* label = object->AddComponent<TextMesh>(std::move(text));
  label->fontSize = fontSize;
  label->color = color;
  // Above the orders 0 to 3 given to the demo's sprites, so text is drawn over them.
  label->sortingOrder = 5;
  return label;
}

// Sets up a small stage of its own, where a second camera films the cube into a texture, then
// shows that texture on the main screen as an ordinary sprite over a frame.
void buildCubeView() {
  // Shared because the target must outlive this function: the camera draws into it and the view
  // sprite shows it.
  auto target = std::make_shared<RenderTarget>(kCubeViewPixels, kCubeViewPixels);

  GameObject* cube = CreatePrimitive(PrimitiveShape::Cube, "Cube");
  cube->SetLayer(kPropLayer);
  cube->transform().SetPosition(kPropStage);
  cube->transform().SetLocalScale(glm::vec3(1.15f));
  // Only the starting pose; the Spinner added below turns the cube on from here.
  cube->transform().SetLocalEulerAngles({20.0f, 30.0f, 0.0f});
  cube->GetComponent<MeshRenderer>()->material->color = {1.0f, 0.8f, 0.7f, 1.0f};
  cube->AddComponent<Spinner>();

  GameObject* eye = GameObject::Create("CubeCamera");
  // Four units from the cube on the negative z side, the same side from which the main camera
  // looks at its own objects.
  eye->transform().SetPosition(kPropStage + glm::vec3(0.0f, 0.0f, -4.0f));
  auto* camera = eye->AddComponent<CameraComponent>();
  camera->camera.projection = CameraProjection::Perspective;
  // At the cube's distance of 4 units this shows about 2 * 4 * tan(20°) = 2.9 units, which leaves
  // room around the cube as it turns.
  camera->camera.fieldOfView = 40.0f;
  camera->camera.backgroundColor = kMint;
  // Only bit 8 is set (256), so this camera skips the screen's sprites, including the one that
  // shows its own picture.
  camera->camera.cullingMask = 1u << kPropLayer;
  camera->targetTexture = target;

  // Order 1 puts the frame over the main panel at 0 and under the camera picture at 2.
  SpriteRenderer* frame = addSprite("CubeFrame", "Image/Common/Panel", {0.0f, 1.4f, 0.0f}, 1);
  frame->drawMode = SpriteDrawMode::Sliced;
  frame->size = {5.6f, 5.6f};
  frame->color = {0.97f, 0.94f, 1.0f, 1.0f};

  GameObject* view = GameObject::Create("CubeView");
  // The same centre as CubeFrame; the two are separate objects, so moving one means moving the
  // other.
  view->transform().SetLocalPosition({0.0f, 1.4f, 0.0f});
  view->AddComponent<SpriteRenderer>(RenderTargetSprite(*target, 100.0f))->sortingOrder = 2;
}

void BuildEngineDemo(Scene&) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag(CameraComponent::kMainCameraTag);
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = eye->AddComponent<CameraComponent>();
  // This is half the visible height, 1920 / 100 / 2 = 9.6: y runs from -9.6 to 9.6 and, at that
  // aspect, x from -5.4 to 5.4.
  camera->camera.orthographicSize = 9.6f;  // the 1080 x 1920 reference at 100 pixels per unit
  camera->camera.backgroundColor = kBackground;
  // The complement of the cube camera's mask: every layer except 8, so no object is drawn by both
  // cameras.
  camera->camera.cullingMask = ~(1u << kPropLayer);

  // Soft bokeh behind everything.
  const struct {
    glm::vec3 at;
    float scale;
    Color tint;
  } bubbles[] = {{{-4.3f, 8.4f, 0.0f}, 2.4f, {1.0f, 1.0f, 1.0f, 0.45f}},
                 {{4.5f, 6.6f, 0.0f}, 1.3f, {0.85f, 0.9f, 1.0f, 0.5f}},
                 {{4.4f, -8.7f, 0.0f}, 2.2f, {1.0f, 1.0f, 1.0f, 0.45f}},
                 {{-4.6f, -6.9f, 0.0f}, 1.0f, {0.9f, 1.0f, 0.95f, 0.55f}}};
  for (const auto& b : bubbles) {
    // The four circles share one name, so a lookup by name can't tell them apart.
    SpriteRenderer* s = addSprite("Bokeh", "Image/Common/Circle", b.at, 0);
    s->transform().SetLocalScale(glm::vec3(b.scale, b.scale, 1.0f));
    s->color = b.tint;
    // The circles and the panel both have order 0; this layer is what puts the circles behind it.
    s->sortingLayer = SortingLayers::kBackground;
  }

  TextMesh* title = addText("Title", "Engine Demo", {0.0f, 8.0f, 0.0f}, 100.0f, kPlum);
  title->shadow = true;
  title->shadowColor = {0.55f, 0.45f, 0.7f, 0.35f};

  SpriteRenderer* panel = addSprite("Panel", "Image/Common/Panel", {0.0f, -0.3f, 0.0f}, 0);
  panel->drawMode = SpriteDrawMode::Sliced;
  // Centred at y -0.3, the panel spans from -7.1 to 6.5, so the title at 8.0 and the footer at
  // -8.6 lie outside it.
  panel->size = {9.6f, 13.6f};

  addText("Languages", "Relax · 放松一下 · 放鬆一下", {0.0f, 5.2f, 0.0f}, 60.0f, kInk);
  buildCubeView();

  // Three stars breathing one after another.
  for (int i = 0; i < 3; ++i) {
    // Names count from 1 while positions count from 0: Star1, Star2 and Star3 stand at x -2.3, 0
    // and 2.3.
    SpriteRenderer* star = addSprite(Format("Star{0}", i + 1), "Image/Common/IconStar",
                                     {-2.3f + 2.3f * float(i), -2.1f, 0.0f}, 3);
    // Each star grows for 0.7 s and shrinks back for as long, without end. The delays of 0, 0.25
    // and 0.5 s keep the three out of step.
    DOScale(star->transform(), 1.15f, 0.7f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(0.25f * float(i));
  }

  SpriteRenderer* bubble = addSprite("Bubble", "Image/Common/Circle", {-3.2f, -3.9f, 0.0f}, 3);
  bubble->transform().SetLocalScale(glm::vec3(0.55f, 0.55f, 1.0f));
  bubble->color = {0.78f, 0.86f, 1.0f, 1.0f};
  // The target is an absolute local x, so the swing runs between the starting -3.2 and 3.2, taking
  // 2 s each way.
  DOLocalMoveX(bubble->transform(), 3.2f, 2.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  SpriteRenderer* button = addSprite("Button", "Image/Common/Button", {0.0f, -5.7f, 0.0f}, 3);
  button->drawMode = SpriteDrawMode::Sliced;
  button->size = {4.8f, 1.7f};
  // Sits on the button object itself, so its scale changes squash the sprite and the label
  // together.
  button->gameObject().AddComponent<TapCounter>();
  // Must be a child of the button: the tap counter searches there for the text to update. The
  // position is an offset, which puts the label at y -5.65.
  TextMesh* label =
      addText("Label", "Tap me", {0.0f, 0.05f, 0.0f}, 64.0f, {1.0f, 1.0f, 1.0f, 1.0f}, &button->transform());
  label->outlineWidth = 4.0f;
  label->outlineColor = {0.30f, 0.58f, 0.50f, 1.0f};

  addText("Footer", "sprites · text · 3D · tweens", {0.0f, -8.6f, 0.0f}, 40.0f, {0.55f, 0.5f, 0.6f, 1.0f});
}

}  // namespace

// Initialising this constant registers the scene by name during static initialisation, so no other
// code has to call the builder directly.
static const bool registered = SceneRegistry::Add("EngineDemo", &BuildEngineDemo);

}  // namespace Kestrune::Engine
