/*
 * Plays written input scripts through the finger and gesture code and checks what comes out:
 * selections, taps, swipes, pinches, and bodies and tools dragged about a scene. A frame opens the
 * input, lets the script player put touches into it, then steps the runtime; a hook on the module
 * update turns those touches into pointer events for the scene's objects. Input, fingers and 2D
 * gravity are process-wide, so the fixture resets the first two around a test, and the tests that
 * change gravity put it back. Script positions lie on a 1080 x 1920 sheet with y down, twice the
 * pixels of the screen set here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/components/CameraComponent.h"
#include "engine/components/Picking.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/gestures/FingerDragBody2D.h"
#include "engine/gestures/Fingers.h"
#include "engine/gestures/FollowFinger.h"
#include "engine/gestures/Selectable.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/FixedStepTestKit.h"

namespace Kestrune::Engine {
namespace {

using Testing::kStep;

// A 540 x 960 screen seen by an orthographic camera ten units tall: 96 pixels a unit, the world origin at
// script point (540, 960). Pointer events reach scene objects as the program's loop delivers them.
class GesturesTest : public Testing::FixedStepTest {
 protected:
  // The hook refers to this fixture, so the destructor has to take it off again. The camera
  // carries the main-camera tag because the tests' conversions from finger to world name no
  // camera. It looks from z = -10 towards +z, with the art lying at z = 0.
  GesturesTest() {
    Input::SetScreenSize(540, 960);
    Input::Reset();
    Fingers::Reset();
    pointers.AddRaycaster(raycaster);
    hook = FrameHooks::OnModuleUpdate().Add([this] { DispatchPointerEvents(pointers.Process(Input::Touches())); });
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag(CameraComponent::kMainCameraTag);
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<CameraComponent>();
  }
  // Undoes what Listen and the constructor hooked up. Left in place, those callbacks would run in
  // a later test with references to locals and members that are gone. The resets keep a finger
  // still down here from showing up there.
  ~GesturesTest() override {
    for (const auto& forget : listeners) forget();
    FrameHooks::OnModuleUpdate().Remove(hook);
    Input::Reset();
    Fingers::Reset();
  }

  // Finger listeners are process-wide: each test's go when it ends.
  template <typename... Args, typename F>
  void Listen(HookList<Args...>& hooks, F f) {
    // The closure keeps the list by reference and the handle by value, so the list must outlive
    // it. The lists passed in come from static functions of Fingers, not from a test's own
    // objects.
    const auto handle = hooks.Add(std::move(f));
    listeners.push_back([&hooks, handle] { hooks.Remove(handle); });
  }

  // Runs a script to its end, then one frame more so its last release is seen.
  void Run(std::string_view script) {
    Start(script);
    while (!player->Finished()) Frame();
    Frame();
  }
  // Replaces the player, so the new script counts from its own beginning and whatever was left of
  // the former one is dropped. Nothing is played yet: the first action comes with the next Frame.
  void Start(std::string_view script) {
    InputScriptParse parsed = ParseInputScript(script);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    player = std::make_unique<InputScriptPlayer>(std::move(parsed.script));
  }
  void Frame() {
    // The order matters: the input frame is opened first, the script's touches go into it next,
    // and the runtime steps last so that the objects react to them in the same frame.
    Input::BeginFrame(kStep);
    // Null until the first Start, so tests that drag from code can use Frame without a script.
    if (player) player->Update(kStep);
    runtime.Step(0.0f);
  }

  // A one-unit square piece of art at a world point.
  static GameObject* Piece(const std::string& name, glm::vec2 at) {
    // Built on the first call and shared by later pieces. A 100 x 100 rectangle gives the one-unit
    // square, at 100 sprite pixels to a unit. It has no texture, as the tests touch the pieces and
    // do not look at their picture.
    static const auto square = [] {
      auto sprite = std::make_shared<Sprite>();
      sprite->rect = {0, 0, 100, 100};
      return sprite;
    }();
    GameObject* piece = GameObject::Create(name);
    piece->transform().SetPosition({at, 0.0f});
    piece->AddComponent<SpriteRenderer>(square);
    return piece;
  }

  // Held by the fixture and declared before the pointer system, so it is destroyed after it.
  std::shared_ptr<SceneRaycaster> raycaster = std::make_shared<SceneRaycaster>();
  PointerEventSystem pointers;
  // Kept only so that the destructor can remove the module update hook.
  HookList<>::Handle hook = 0;
  std::unique_ptr<InputScriptPlayer> player;
  // One undo step for each Listen call. Whoever runs them early must also clear the list, or the
  // destructor removes the same handles again.
  std::vector<std::function<void()>> listeners;
};

// The script's unnumbered finger is finger 1 there but has index 0 here, hence "selected by 0".
// The second piece, two units to the right, shows that a touch selects just what lies under it.
TEST_F(GesturesTest, ATouchingFingerSelectsAndLiftingItDeselects) {
  Selectable* petal = Piece("Petal", {0.0f, 0.0f})->AddComponent<Selectable>();
  Selectable* other = Piece("Other", {2.0f, 0.0f})->AddComponent<Selectable>();
  std::vector<std::string> journal;
  // The finger may be null, so the journal keeps a selection without one apart from a selection by
  // touch.
  petal->OnSelected().Add([&](Finger* f) { journal.push_back(f ? "selected by " + std::to_string(f->index) : "selected"); });
  petal->OnDeselected().Add([&] { journal.push_back("deselected"); });

  // The petal at the world origin lies under (540, 960). The first frame plays the press, and the
  // 0.1 s wait leaves the finger down while the checks look at it.
  Start("down 540 960\nwait 0.1\nup\n");
  Frame();
  EXPECT_TRUE(petal->IsSelected());
  ASSERT_NE(petal->SelectingFinger(), nullptr);
  EXPECT_TRUE(petal->SelectingFinger()->set);
  while (!player->Finished()) Frame();
  Frame();
  EXPECT_FALSE(petal->IsSelected());
  EXPECT_FALSE(other->IsSelected());
  EXPECT_EQ(journal, (std::vector<std::string>{"selected by 0", "deselected"}));

  // A finger that goes down elsewhere and slides onto it does not select it; a touch on nothing selects nothing.
  journal.clear();
  // (300, 300) is world (-1.25, 3.44), well off the petal, so the finger arrives there already
  // pressed. (100, 1800) is about (-2.3, -4.4), where no piece lies.
  Run("down 300 300\nmove 540 960 0.1\nup\ntap 100 1800\n");
  EXPECT_TRUE(journal.empty());

  // Kept after the finger lifts when asked; code can let it go.
  petal->deselectOnUp = false;
  // The selection now outlives its finger, so there is no selecting finger left to name. Letting
  // go from code is still told to the listeners, which gives the same two journal entries as a
  // touch and a lift.
  Run("tap 540 960\n");
  EXPECT_TRUE(petal->IsSelected());
  EXPECT_EQ(petal->SelectingFinger(), nullptr);
  petal->Deselect();
  EXPECT_EQ(journal, (std::vector<std::string>{"selected by 0", "deselected"}));
}

// The swatches keep their selection when the finger lifts, so only the group can take it away. The
// limit drops the older choice and not the new one, and the dropped swatch hears of it once.
TEST_F(GesturesTest, AGroupOfOneKeepsOnlyTheLatestSelection) {
  GameObject* palette = GameObject::Create("Palette");
  SelectionGroup* group = palette->AddComponent<SelectionGroup>();
  group->maxSelected = 1;
  std::vector<Selectable*> swatches;
  for (int i = 0; i < 3; ++i) {
    // Centres at x = -2, 0 and 2: for i = 2, 2 * 2 - 2 = 2. The gaps between the squares are a
    // unit wide, so a tap can hit only one.
    Selectable* s = Piece("Swatch" + std::to_string(i), {float(i) * 2.0f - 2.0f, 0.0f})->AddComponent<Selectable>();
    s->group = group;
    s->deselectOnUp = false;
    swatches.push_back(s);
  }
  int letGo = 0;
  swatches[0]->OnDeselected().Add([&] { ++letGo; });

  Run("tap 156 960\n");  // the first swatch, at x = -2
  EXPECT_EQ(group->Selected(), std::vector<Selectable*>{swatches[0]});
  Run("tap 924 960\n");  // the last, at x = 2
  EXPECT_EQ(group->Selected(), std::vector<Selectable*>{swatches[2]});
  EXPECT_FALSE(swatches[0]->IsSelected());
  EXPECT_EQ(letGo, 1);
  group->DeselectAll();
  EXPECT_TRUE(group->Selected().empty());
}

// The cases vary one thing at a time. 20 script points are 10 pixels and still count as a tap; 400
// points in 0.2 s are a swipe, but in 1 s they are not; a finger that stays put for 0.5 s is no
// tap either.
TEST_F(GesturesTest, ReleasesAreToldApartAsTapsSwipesOrNeither) {
  struct Case {
    const char* script;
    int taps;
    int swipes;
  };
  const Case cases[] = {
      {"tap 540 960\n", 1, 0},
      {"drag 540 960 560 960 0.1\n", 1, 0},  // a wobble is still a tap
      {"drag 540 960 940 960 0.2\n", 0, 1},
      {"drag 540 960 940 960 1.0\n", 0, 0},  // too slow for a swipe
      {"down 540 960\nwait 0.5\nup\n", 0, 0},  // a long press
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    int taps = 0, swipes = 0;
    // The counters are locals of this pass of the loop and the callbacks hold references to them,
    // so the listeners must be gone before the pass ends.
    Listen(Fingers::OnFingerTap(), [&](Finger&) { ++taps; });
    Listen(Fingers::OnFingerSwipe(), [&](Finger&) { ++swipes; });
    Run(c.script);
    EXPECT_EQ(taps, c.taps);
    EXPECT_EQ(swipes, c.swipes);
    // Removing and then clearing keeps the next case from calling into the old counters, and the
    // destructor from removing the handles twice.
    for (const auto& forget : listeners) forget();
    listeners.clear();
  }
}

// The optionals stay empty until their event comes, so the one assertion below proves that both
// the press and the swipe were reported and had a point on the plane.
TEST_F(GesturesTest, FingerEventsCarryWorldPointsThroughTheCamera) {
  std::optional<glm::vec3> down, swipeStart, swipeEnd;
  int updates = 0, ups = 0;
  Listen(Fingers::OnFingerDown(), [&](Finger& f) { down = f.WorldOnPlane(); });
  Listen(Fingers::OnFingerUpdate(), [&](Finger&) { ++updates; });
  Listen(Fingers::OnFingerUp(), [&](Finger&) { ++ups; });
  Listen(Fingers::OnFingerSwipe(), [&](Finger& f) {
    // The start is kept as a screen position, so it is projected here on the plane z = 0, the same
    // one that WorldOnPlane gives for the end.
    swipeStart = ScreenToPlane(f.startScreenPosition, glm::vec3(0.0f), {0.0f, 0.0f, 1.0f});
    swipeEnd = f.WorldOnPlane();
  });

  // (156 - 540) / 192 = -2 and (960 - 1344) / 192 = -2, as script y runs down and world y up. The
  // drag covers 384 points, or 2 units.
  Run("drag 156 1344 540 1344 0.2\n");  // from (-2, -2), two units to the right
  ASSERT_TRUE(down && swipeStart && swipeEnd);
  EXPECT_NEAR(down->x, -2.0f, 1e-3f);
  EXPECT_NEAR(down->y, -2.0f, 1e-3f);
  EXPECT_NEAR(down->z, 0.0f, 1e-4f);
  EXPECT_NEAR(swipeEnd->x - swipeStart->x, 2.0f, 1e-3f);
  EXPECT_NEAR(swipeEnd->y - swipeStart->y, 0.0f, 1e-3f);
  EXPECT_EQ(ups, 1);
  EXPECT_GE(updates, 12);  // every held frame of the 0.2 s drag
  // 5 units in front of a camera at z = -10 is the z = -5 plane.
  const auto held = Finger{.screenPosition = {270.0f, 480.0f}}.WorldPosition(5.0f);
  // The finger is at the middle of the 540 x 960 screen and is made by hand, as the conversion
  // needs only its screen position.
  ASSERT_TRUE(held);
  EXPECT_NEAR(held->z, -5.0f, 1e-4f);
}

// The gesture event gives one frame's change, so ratios are multiplied and angles added up to get
// the whole gesture.
TEST_F(GesturesTest, TwoFingersPinchByTheRatioOfTheirSpreadAndTwistAboutTheirCentre) {
  float scale = 1.0f, twist = 0.0f;
  Listen(Fingers::OnGesture(), [&](const std::vector<Finger*>& fingers) {
    scale *= Gestures::PinchScale(fingers);
    twist += Gestures::TwistDegrees(fingers);
  });
  // The spread grows from 200 to 400 script points. Whatever the steps in between, their ratios
  // multiply to 400 / 200 = 2, and the line between the fingers keeps its direction.
  Run("finger 1 down 440 960; finger 2 down 640 960\n"
      "finger 1 move 340 960 0.5; finger 2 move 740 960 0.5\n"
      "wait 0.1\n"
      "finger 1 up; finger 2 up\n");
  EXPECT_NEAR(scale, 2.0f, 1e-3f);
  EXPECT_NEAR(twist, 0.0f, 1e-3f);

  // A quarter turn, clockwise as the screen shows it.
  scale = 1.0f;
  // The line from finger 1 to finger 2 turns from pointing right to pointing down, which is -90
  // degrees with y up. On straight paths the spread shrinks to about 141 points half way and
  // returns to 200, so the ratios still multiply to 1. The twist needs no reset, being about zero
  // after the first part.
  Run("finger 1 down 440 960; finger 2 down 640 960\n"
      "finger 1 move 540 860 0.5; finger 2 move 540 1060 0.5\n"
      "wait 0.1\n"
      "finger 1 up; finger 2 up\n");
  EXPECT_NEAR(twist, -90.0f, 0.01f);
  EXPECT_NEAR(scale, 1.0f, 1e-3f);

  // One finger has no spread and no direction, so the answers are the neutral ones: a factor of 1
  // and a turn of 0.
  Finger alone{.screenPosition = {10.0f, 10.0f}};
  Finger* one[] = {&alone};
  EXPECT_EQ(Gestures::PinchScale(one), 1.0f);
  EXPECT_EQ(Gestures::TwistDegrees(one), 0.0f);
}

// One script is played against three kinds of ball. The tolerance is wider for the dynamic one,
// since a joint pulls it towards the finger while the others are put in place.
TEST_F(GesturesTest, AFingerDragsTheBodyItTouchesWhateverKindOfBodyItHas) {
  struct Case {
    const char* what;
    std::optional<RigidbodyType2D> body;
    float tolerance;
  };
  const Case cases[] = {
      {"dynamic: pulled by a joint", RigidbodyType2D::Dynamic, 0.05f},
      {"kinematic: moved", RigidbodyType2D::Kinematic, 1e-3f},
      {"no body: placed", std::nullopt, 1e-3f},
  };
  const glm::vec2 gravity = Physics2D::Gravity();
  // Without gravity the dynamic ball stays where it was made until the finger takes it, and does
  // not sag while held.
  Physics2D::SetGravity({0.0f, 0.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0.25f, 0.0f, 0.0f});
    if (c.body) ball->AddComponent<Rigidbody2D>()->SetBodyType(*c.body);
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    FingerDragBody2D* drag = ball->AddComponent<FingerDragBody2D>();
    Frames(2);

    // (540, 1500) is 2.8 units below the origin, outside the ball's radius of 0.5.
    Run("tap 540 1500\n");  // beside it: nothing happens
    EXPECT_FALSE(drag->Dragging());

    // Touch it 0.25 left of its centre and carry the finger one unit right and one up.
    Start("down 540 960\nmove 732 768 0.25\nwait 1\nup\n");
    // At about 64 frames a second, 80 frames come just short of the 1.25 s at which the finger
    // lifts, so the drag has had nearly a second to settle and is still held.
    for (int i = 0; i < 80; ++i) Frame();
    EXPECT_TRUE(drag->Dragging());
    EXPECT_NE(drag->DraggingFinger(), nullptr);
    // The touched point has followed the finger (a dynamic body may have swung round it).
    const glm::vec3 touched = ball->transform().TransformPoint({-0.25f, 0.0f, 0.0f});
    EXPECT_NEAR(touched.x, 1.0f, c.tolerance);
    EXPECT_NEAR(touched.y, 1.0f, c.tolerance);
    while (!player->Finished()) Frame();
    Frame();
    EXPECT_FALSE(drag->Dragging());
    // The next case makes its own ball, and this one must not be left to be touched or bumped.
    DestroyImmediate(ball);
  }
  Physics2D::SetGravity(gravity);
}

// The box lies outside the camera's view and no script is started: the drag is driven through
// BeginDrag, DragTo and EndDrag alone, so there is no dragging finger to report.
TEST_F(GesturesTest, ADragFromCodeLetsGoWhenEndedOrSwitchedOffAndKeepsOneJoint) {
  const glm::vec2 gravity = Physics2D::Gravity();
  Physics2D::SetGravity({0.0f, 0.0f});
  GameObject* box = GameObject::Create("Box");
  box->transform().SetPosition({5.0f, 9.0f, 0.0f});
  auto* body = box->AddComponent<Rigidbody2D>();
  box->AddComponent<BoxCollider2D>();
  auto* drag = box->AddComponent<FingerDragBody2D>();
  Frames(1);

  EXPECT_FALSE(drag->BeginDrag({2.0f, 2.0f})) << "beside the box";
  // The grip is 0.25 right of and above the centre. It is the grip that is brought to the target,
  // so the box's centre ends up somewhere beside (7.25, 8.25).
  ASSERT_TRUE(drag->BeginDrag({5.25f, 9.25f}));  // off its centre
  EXPECT_FALSE(drag->BeginDrag({5.25f, 9.25f})) << "already held";
  EXPECT_EQ(drag->DraggingFinger(), nullptr);
  drag->DragTo({7.25f, 8.25f});
  for (int i = 0; i < 130; ++i) Frame();
  const glm::vec3 pressed = box->transform().TransformPoint({0.25f, 0.25f, 0.0f});
  EXPECT_NEAR(pressed.x, 7.25f, 0.05f) << "the point pressed follows";
  EXPECT_NEAR(pressed.y, 8.25f, 0.05f);

  drag->EndDrag();
  EXPECT_FALSE(drag->Dragging());
  EXPECT_FALSE(box->GetComponent<TargetJoint2D>()->IsActive());
  // Set outright, so that speed left over from the drag does not count. With no gravity, 64 frames
  // at one unit a second then move it about one unit, provided the joint no longer pulls.
  body->SetVelocity({1.0f, 0.0f});
  body->SetAngularVelocity(0.0f);
  const glm::vec3 letGo = box->transform().Position();
  for (int i = 0; i < 64; ++i) Frame();
  EXPECT_NEAR(box->transform().Position().x, letGo.x + 1.0f, 0.02f) << "let go, it moves on its own";

  ASSERT_TRUE(drag->BeginDrag(glm::vec2(box->transform().Position())));
  drag->SetEnabled(false);  // as the cup toss does when the ball crosses its line
  EXPECT_FALSE(drag->Dragging());
  // The target lies to the left of the box, and the drag is over. Had the call still worked, the
  // box would have turned back instead of drifting on to the right, which the next check looks
  // for.
  drag->DragTo({3.0f, 3.0f});
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_GT(box->transform().Position().x, letGo.x + 1.0f);
  EXPECT_FALSE(drag->BeginDrag(glm::vec2(box->transform().Position()))) << "switched off";
  // Two drags were begun by now. The joint is switched off when a drag ends and stays on the
  // object for the next one.
  EXPECT_EQ(box->GetComponents<TargetJoint2D>().size(), 1u) << "one joint, reused";
  DestroyImmediate(box);
  Physics2D::SetGravity(gravity);
}

// Script points: the world origin is (540, 960) and a world unit 192 points; the view is 2.8125 units either
// side of the centre and 5 above and below.
TEST_F(GesturesTest, AToolFollowsItsFingerAlongItsAxisInsideTheView) {
  struct Case {
    const char* what;
    FollowFinger::Axis axis;
    FollowFinger::Grab grab;
    const char* down;  // where the finger goes down, then it moves to `to` and lifts
    const char* to;
    bool taken;
    glm::vec2 expected;  // where the tool is while still held
  };
  const Case cases[] = {
      {"both axes, offset", FollowFinger::Axis::Both, FollowFinger::Grab::OnCollider,
       "540 960", "732 768", true, {1.5f, 1.0f}},
      {"along x only (the chainsaw)", FollowFinger::Axis::X, FollowFinger::Grab::OnCollider,
       "540 960", "732 768", true, {1.5f, 0.0f}},
      {"along y only (the drill)", FollowFinger::Axis::Y, FollowFinger::Grab::OnCollider,
       "540 960", "732 768", true, {0.0f, 1.0f}},
      {"down beside it", FollowFinger::Axis::Both, FollowFinger::Grab::OnCollider,
       "540 1500", "732 768", false, {0.0f, 0.0f}},
      {"any finger (the chalk hand)", FollowFinger::Axis::Both, FollowFinger::Grab::Anywhere,
       "540 1500", "732 768", true, {1.5f, 1.0f}},
      {"kept inside the view, less the margin", FollowFinger::Axis::Both, FollowFinger::Grab::OnCollider,
       "540 960", "1080 0", true, {2.8125f - 0.25f, 5.0f - 0.25f}},
  };
  // The finger ends at world (1, 1), and the offset of (0.5, 0) makes that (1.5, 1). An axis left
  // out keeps its starting value, offset included: along y only, x stays 0. For the corner,
  // (2.8125, 5) plus the offset is cut back to (2.5625, 4.75).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* tool = GameObject::Create("Tool");
    tool->AddComponent<BoxCollider2D>();
    auto* follow = tool->AddComponent<FollowFinger>();
    follow->axis = c.axis;
    follow->grab = c.grab;
    follow->offset = {0.5f, 0.0f};
    follow->viewMargin = {0.25f, 0.25f};
    follow->returnOnRelease = true;
    int begun = 0, ended = 0;
    follow->onBegin = [&] { ++begun; };
    follow->onEnd = [&] { ++ended; };
    Frames(1);

    Start(std::string("down ") + c.down + "\nwait 0.1\nmove " + c.to + "\nwait 0.2\nup\n");
    // Twelve frames are a little under 0.2 s: past the first wait and the move, but before the
    // lift, which comes after 0.3 s of waiting.
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(follow->Following(), c.taken);
    EXPECT_EQ(begun, c.taken ? 1 : 0);
    EXPECT_NEAR(tool->transform().Position().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(tool->transform().Position().y, c.expected.y, 1e-3f);
    EXPECT_EQ(tool->transform().Position().z, 0.0f);

    while (!player->Finished()) Frame();
    // One more frame lets the tool see the lift. A tool that was never taken has to end in the
    // same place with neither callback called.
    Frame();
    EXPECT_FALSE(follow->Following());
    EXPECT_EQ(ended, c.taken ? 1 : 0);
    EXPECT_EQ(tool->transform().Position(), glm::vec3(0.0f)) << "back where it started";
    DestroyImmediate(tool);
  }
}

// The hand has no collider, which is enough for a grab from anywhere. The finger rests at x = (732
// - 540) / 192 = 1, and the hand nears it a share at a time.
TEST_F(GesturesTest, AnEasedToolCatchesUpAndSwitchingItOffLetsGo) {
  GameObject* hand = GameObject::Create("Hand");
  auto* follow = hand->AddComponent<FollowFinger>();
  follow->grab = FollowFinger::Grab::Anywhere;
  follow->followRate = 10.0f;
  int ended = 0;
  follow->onEnd = [&] { ++ended; };
  Frames(1);

  Start("down 732 960\nwait 2\nmove 900 960\nup\n");
  Frame();
  const float first = hand->transform().Position().x;
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 0.3f) << "eased: a share of the way in a frame";
  for (int i = 0; i < 64; ++i) Frame();
  EXPECT_NEAR(hand->transform().Position().x, 1.0f, 1e-3f);

  // The script is still in its 2 s wait, so the finger is down when the component is switched off.
  // The later move to x = 1.875 and the lift must neither shift the hand nor call onEnd a second
  // time.
  follow->SetEnabled(false);
  EXPECT_FALSE(follow->Following());
  EXPECT_EQ(ended, 1);
  EXPECT_NEAR(hand->transform().Position().x, 1.0f, 1e-3f) << "stays where it was let go";
  while (!player->Finished()) Frame();
  Frame();
  EXPECT_NEAR(hand->transform().Position().x, 1.0f, 1e-3f);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace Kestrune::Engine
