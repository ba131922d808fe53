/*
 * Plays scripted taps and drags into small scenes and compares the pointer events that objects
 * receive with an expected list. Each run starts a new App from a script file, and Recorder
 * components append to one shared journal, which is returned when the run ends. Sprites are tested
 * by position, overlap, parent and enabled state, a mesh by its turned bounding box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestKit.h"
#include "engine/app/App.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/Picking.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Kestrune::Engine {
namespace {

using namespace AppTesting;

// Shared by all recorders so that the order of events across objects is kept. It is cleared at the
// start of each run.
std::vector<std::string> journal;

// Writes every pointer event its object gets into the journal, as "Object.Event".
class Recorder : public Copyable<Recorder>, public IPointerHandler {
 public:
  explicit Recorder(bool drags = false) : drags_(drags) {}
  void OnPointerEnter(const PointerEvent&) override { note("Enter"); }
  void OnPointerExit(const PointerEvent&) override { note("Exit"); }
  void OnPointerDown(const PointerEvent&) override { note("Down"); }
  void OnPointerUp(const PointerEvent&) override { note("Up"); }
  void OnPointerClick(const PointerEvent&) override { note("Click"); }
  void OnBeginDrag(const PointerEvent&) override { note("BeginDrag"); }
  void OnDrag(const PointerEvent&) override {
    // Consecutive drag events of one object are noted once, so the expected list does not depend
    // on how many frames the drag lasts.
    if (journal.empty() || journal.back() != gameObject().Name() + ".Drag") note("Drag");
  }
  void OnEndDrag(const PointerEvent&) override { note("EndDrag"); }
  // Decides what a moving press becomes: the one recorder built with true is expected to get drag
  // events and no Click.
  bool TakesDrag() const override { return drags_; }

 private:
  void note(const char* event) { journal.push_back(gameObject().Name() + "." + event); }
  bool drags_;
};

SpriteRenderer* dot(const std::string& name, glm::vec2 at, int order = 0, Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetPosition({at, 0.0f});
  auto* sprite = object->AddComponent<SpriteRenderer>(RenderResources::Art().LoadSprite("Image/Common/Circle"));
  sprite->sortingOrder = order;
  return sprite;
}

// Circles 2.4 units wide under an orthographic camera, 100 reference pixels per unit.
void buildSprites(Scene&) {
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  // Half of the 1920-pixel reference height at 100 pixels per unit, which is the scale ScriptPoint
  // assumes.
  eye->AddComponent<CameraComponent>()->camera.orthographicSize = 9.6f;

  dot("Target", {2.0f, 3.0f})->gameObject().AddComponent<Recorder>();
  dot("Below", {-2.0f, 3.0f}, 0)->gameObject().AddComponent<Recorder>();
  dot("Plain", {-2.0f, 3.0f}, 1);  // drawn on top, but without a handler it lets the finger through
  // Low covers x from -1.2 to 1.2 and High from -0.7 to 1.7, so a tap at 0.25 lies on both and
  // only the sorting order can decide.
  dot("Low", {0.0f, -2.0f}, 1)->gameObject().AddComponent<Recorder>();
  dot("High", {0.5f, -2.0f}, 2)->gameObject().AddComponent<Recorder>();
  GameObject* parent = GameObject::Create("Parent");
  parent->AddComponent<Recorder>();
  // The child has the sprite and the parent has the recorder, so the event has to travel up the
  // hierarchy to be noted.
  dot("Child", {-2.0f, -5.0f}, 0, &parent->transform());
  dot("Dragger", {2.0f, -5.0f})->gameObject().AddComponent<Recorder>(true);
  auto* off = dot("Off", {-3.0f, 7.0f});
  // Only the recorder is disabled. The sprite stays under the finger, so an empty journal shows
  // that the handler was passed over.
  off->gameObject().AddComponent<Recorder>()->SetEnabled(false);
}

// A cube 2 units wide, 6 units in front of a perspective camera.
void buildCube(Scene&) {
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetPosition({0.0f, 0.0f, -6.0f});
  auto* camera = eye->AddComponent<CameraComponent>();
  camera->camera.projection = CameraProjection::Perspective;
  GameObject* cube = CreatePrimitive(PrimitiveShape::Cube, "Cube");
  cube->transform().SetLocalScale(glm::vec3(2.0f));
  // Turned by 45°, the cube reaches √2 ≈ 1.41 units to each side instead of 1, which sets its own
  // box apart from an upright one.
  cube->transform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
  cube->AddComponent<Recorder>();
}

const bool registered = SceneRegistry::Add("AppTest.PickSprites", &buildSprites) &&
                        SceneRegistry::Add("AppTest.PickCube", &buildCube);

// Turns a world point into the two numbers a script command expects: (2, 3) becomes 740 and 660.
std::string at(glm::vec2 world) {
  const glm::vec2 p = ScriptPoint(world);
  return Format("{0} {1}", p.x, p.y);
}

std::vector<std::string> play(const std::string& scene, const std::string& script) {
  journal.clear();
  // Declared before the App, so the script file outlives it. Later runs in the same test reuse the
  // folder name, which is free again once this function returns.
  TempDir dir;
  LaunchOptions options = Headless(scene);
  // The scene wakes at the end of the first frame: the script waits for it.
  options.input = dir.Write("input.txt", "frames 1\n" + script + "\n").string();
  App app(options);
  EXPECT_EQ(app.Run(), 0);
  return journal;
}

using Events = std::vector<std::string>;

TEST(PickingTest, ATapReachesTheNearestObjectWithAHandler) {
  ASSERT_TRUE(registered);
  struct Case {
    const char* what;
    std::string script;
    Events expected;
  };
  // Sprites reach 1.2 units from their centre. The tap at (3.1, 4.1) is about 1.56 from Target's
  // centre, outside the circle but inside its rectangle, and still counts. At x = 3.3 it is past
  // the edge at 3.2.
  const Case cases[] = {
      {"a sprite with a handler", "tap " + at({2.0f, 3.0f}),
       {"Target.Enter", "Target.Down", "Target.Up", "Target.Click", "Target.Exit"}},
      {"near the rim, inside the sprite's rectangle", "tap " + at({3.1f, 4.1f}),
       {"Target.Enter", "Target.Down", "Target.Up", "Target.Click", "Target.Exit"}},
      {"just outside it", "tap " + at({3.3f, 3.0f}), {}},
      {"through a sprite without a handler", "tap " + at({-2.0f, 3.0f}),
       {"Below.Enter", "Below.Down", "Below.Up", "Below.Click", "Below.Exit"}},
      {"the higher sorting order of two overlapping", "tap " + at({0.25f, -2.0f}),
       {"High.Enter", "High.Down", "High.Up", "High.Click", "High.Exit"}},
      {"a child sprite, handled by its parent", "tap " + at({-2.0f, -5.0f}),
       {"Parent.Enter", "Parent.Down", "Parent.Up", "Parent.Click", "Parent.Exit"}},
      {"a disabled handler", "tap " + at({-3.0f, 7.0f}), {}},
      {"a drag instead of a click", "drag " + at({2.0f, -5.0f}) + " " + at({2.5f, -4.0f}) + " 0.2",
       {"Dragger.Enter", "Dragger.Down", "Dragger.BeginDrag", "Dragger.Drag", "Dragger.Up", "Dragger.EndDrag",
        "Dragger.Exit"}},
  };
  for (const Case& c : cases) EXPECT_EQ(play("AppTest.PickSprites", c.script), c.expected) << c.what;
}

TEST(PickingTest, ATapOnAMeshHitsItsBoundingBoxSeenInPerspective) {
  const Events click{"Cube.Enter", "Cube.Down", "Cube.Up", "Cube.Click", "Cube.Exit"};
  // The centre of the 1080 x 1920 reference, straight at the cube. The next two taps move right by
  // 360 and 460 pixels, to either side of the turned box's edge.
  EXPECT_EQ(play("AppTest.PickCube", "tap 540 960"), click);
  // The cube is turned 45°: its front edge reaches further out than an upright cube would...
  EXPECT_EQ(play("AppTest.PickCube", "tap 900 960"), click);
  // ...and a ray that crosses only the corner of its upright world box misses it.
  EXPECT_EQ(play("AppTest.PickCube", "tap 1000 960"), Events{});
}

}  // namespace
}  // namespace Kestrune::Engine
