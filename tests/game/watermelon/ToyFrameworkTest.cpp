// The shared toy classes on a bare runtime: the callback component and the toy button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/gestures/Selectable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/ButtonClick.h"
#include "game/IMonoBehavior.h"
#include "game/ToyKit.h"

namespace Kestrune::Game::Testing {
namespace {

using Engine::GameObject;
using Engine::PointerEvent;
using Engine::PointerEventType;

// The fixture owns a runtime that moves on only when Step is called, and it notes the sounds and
// vibrations that the hooks report. GoogleTest builds a new fixture for each test, so both lists
// start empty.
class ToyFrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.SetFixedTimeStep(1.0f / 60.0f);
    soundHook_ = OnSound().Add([this](const std::string& path) { sounds.push_back(path); });
    vibrateHook_ = OnVibrate().Add([this](int ms) { vibrations.push_back(ms); });
  }
  // The hooks capture this. They have to go before the fixture is destroyed, or a later sound or
  // vibration would write into lists that no longer exist.
  void TearDown() override {
    OnSound().Remove(soundHook_);
    OnVibrate().Remove(vibrateHook_);
  }

  static PointerEvent event(PointerEventType type) {
    PointerEvent e;
    e.type = type;
    // Press and release share one pointer id, so they read as the same finger.
    e.pointerId = 1;
    return e;
  }

  // A button whose animator has a "Down" and an "Up" state.
  ButtonClick& button(bool isUpEnable, Engine::AudioClipPtr down = nullptr, Engine::AudioClipPtr up = nullptr) {
    // The states exist before ButtonClick is added and its names are set. The step at the end runs
    // one frame, so the caller gets a button that has already been through an update. Clips left
    // at null stand for a button without sounds.
    GameObject* object = GameObject::Create("Button");
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->AddState("Idle");
    animator->AddState("Down");
    animator->AddState("Up");
    auto* click = object->AddComponent<ButtonClick>();
    click->isUpEnable = isUpEnable;
    click->anDownName = "Down";
    click->anUpName = "Up";
    click->acDown = std::move(down);
    click->acUp = std::move(up);
    runtime.Step(1.0f / 60.0f);
    return *click;
  }
  // The events go to the Selectable on the same object. The button helper adds none itself, so
  // press and release rely on one coming with ButtonClick.
  static void press(ButtonClick& b) { b.GetComponent<Engine::Selectable>()->OnPointerDown(event(PointerEventType::Down)); }
  static void release(ButtonClick& b) { b.GetComponent<Engine::Selectable>()->OnPointerUp(event(PointerEventType::Up)); }
  static std::string state(const ButtonClick& b) { return b.GetComponent<Engine::Animator>()->CurrentStateName(); }

  Engine::Runtime runtime;
  std::vector<std::string> sounds;
  std::vector<int> vibrations;

 private:
  // Remove needs the handles that Add returned, so they are kept from SetUp until TearDown.
  Engine::HookList<const std::string&>::Handle soundHook_ = 0;
  Engine::HookList<int>::Handle vibrateHook_ = 0;
};

TEST_F(ToyFrameworkTest, GetAddsTheCallbackComponentOnlyOnce) {
  GameObject* object = GameObject::Create("Cursor");
  // The first Get attaches the component and the second must find it again. Comparing pointers
  // shows that it is the same one, and the count shows that no second copy was attached.
  IMonoBehavior* first = IMonoBehavior::Get(*object);
  EXPECT_EQ(IMonoBehavior::Get(*object), first);
  EXPECT_EQ(object->GetComponents<IMonoBehavior>().size(), 1u);
}

TEST_F(ToyFrameworkTest, CallbacksRunForTheirEventsAndEmptyOnesDoNothing) {
  IMonoBehavior& mono = *IMonoBehavior::Get(*GameObject::Create("Toy"));
  const std::vector<PointerEventType> events{PointerEventType::Enter, PointerEventType::Down,
                                             PointerEventType::Up, PointerEventType::Exit};
  // Delivers one event and then runs one frame, so the per-frame callbacks show up after each
  // event in the list.
  const auto send = [&](PointerEventType type) {
    switch (type) {
      case PointerEventType::Enter: mono.OnPointerEnter(event(type)); break;
      case PointerEventType::Down: mono.OnPointerDown(event(type)); break;
      case PointerEventType::Up: mono.OnPointerUp(event(type)); break;
      default: mono.OnPointerExit(event(type)); break;
    }
    runtime.Step(1.0f / 60.0f);
  };
  for (PointerEventType type : events) send(type);  // nothing assigned: nothing happens, nothing breaks

  std::vector<std::string> heard;
  mono.OnUpdateHandler = [&] { heard.push_back("update"); };
  mono.OnMouseDonwHandler = [&] { heard.push_back("down"); };
  mono.OnMouseUpHandler = [&] { heard.push_back("up"); };
  mono.OnMouseOverHandler = [&] { heard.push_back("over"); };
  mono.OnMouseExitHandler = [&] { heard.push_back("exit"); };
  for (PointerEventType type : events) send(type);
  // The over callback comes from the frame, not from the Enter event: entering adds nothing
  // itself, and the step after it adds "update" and "over". It repeats for each frame until Exit,
  // after which "update" stands alone.
  EXPECT_EQ(heard, (std::vector<std::string>{"update", "over", "down", "update", "over", "up", "update", "over",
                                             "exit", "update"}));
}

TEST_F(ToyFrameworkTest, AToggleButtonAlternatesOnPressesAndIgnoresReleases) {
  const auto clip = std::make_shared<Engine::AudioClip>("Audio/Click", 1, 44100, std::vector<float>(10, 0.0f));
  // With isUpEnable false, the presses switch between the two states. Both clips are the same one,
  // so it is the count of three sounds for three presses and three releases that shows the
  // releases to be silent.
  ButtonClick& toggle = button(false, clip, clip);
  std::vector<std::string> states;
  for (int i = 0; i < 3; ++i) {
    press(toggle);
    release(toggle);
    // Read after the release, so a release that changed the state would break the Down, Up, Down
    // sequence.
    states.push_back(state(toggle));
  }
  EXPECT_EQ(states, (std::vector<std::string>{"Down", "Up", "Down"}));
  EXPECT_EQ(sounds, (std::vector<std::string>(3, "Audio/Click"))) << "the press sound only";
  EXPECT_EQ(vibrations, (std::vector<int>{15, 15, 15}));
}

TEST_F(ToyFrameworkTest, AButtonWithoutSoundsStillAnimatesAndVibrates) {
  // With isUpEnable true the release itself leads to "Up". It adds no vibration: the single 15
  // belongs to the press.
  ButtonClick& click = button(true);
  press(click);
  EXPECT_EQ(state(click), "Down");
  release(click);
  EXPECT_EQ(state(click), "Up");
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(vibrations, std::vector<int>{15});
}

}  // namespace
}  // namespace Kestrune::Game::Testing
